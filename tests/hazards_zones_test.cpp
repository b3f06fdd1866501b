// Dead zones in the game's own scene with Box2D: waves, the two phases, wave
// replacement, zones removing each other, the player's death and the round start.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "hazards/DeadZoneController.h"
#include "hazards/SpawnerDeadZone.h"
#include "player_fixture.h"
#include "platform/runtime/sprite_renderer.h"
#include "platform/runtime/tween.h"

namespace ma {
namespace {

using nlohmann::json;

class Zones : public ::testing::Test {
 protected:
  Zones() : game(true) {}
  void Tune(const json& values) { ASSERT_TRUE(game.core.remote.Apply(values)); }
  SpawnerDeadZone& spawner() { return *game.scene().spawner; }
  std::vector<GameObject*> Live() {
    std::vector<GameObject*> out;
    for (const ObjectHandle& h : spawner().zones)
      if (GameObject* o = h.Get()) out.push_back(o);
    return out;
  }
  // A zone copied from the template at a point, as the spawner places one.
  GameObject& ZoneAt(float x, float y) {
    GameObject& z = *game.world().Instantiate(*game.scene().deadZoneTemplate, game.scene().deadZones);
    z.setPosition({x, y, 0.1f});
    spawner().zones.emplace_back(z);
    return z;
  }
  test::PlayerGame game;
};

TEST_F(Zones, WithoutTuningEveryWaveHasOneZoneAndWavesFlashBy) {
  game.Open();
  int waves = 0;
  std::uint64_t lastId = 0;
  for (int i = 0; i < 120; ++i) {
    game.Frames(1);
    const auto live = Live();
    ASSERT_LE(live.size(), 1u);
    EXPECT_EQ(spawner().amount, 1);
    // Ids tell one wave's zone from the next.
    if (!live.empty() && live[0]->id() != lastId) {
      ++waves;
      lastId = live[0]->id();
      const Vec3 p = live[0]->position();
      EXPECT_TRUE(spawner().CheckRespawnPlayer(p)) << p.x << ", " << p.y;
      EXPECT_GE(p.x, -25.0f);
      EXPECT_LE(p.x, 25.0f);
      EXPECT_FLOAT_EQ(p.z, 0.1f);
    }
  }
  EXPECT_GT(waves, 20) << "phases of 0 s: a new wave every few frames, behind the menu too";
}

TEST_F(Zones, AZoneWarnsTurnsDeadlyThenGoesAndItsWaveIsReplacedByTheFormula) {
  Tune({{"timeWarningPhase", 1.0}, {"timeDeathPhase", 2.0}, {"DeathZonesFormulaCoefficients", "0,0,0.1,1"},
        {"limitOfZones", 200}});
  game.Play();  // the round start places a wave of trunc(1 + 0) = 1
  EXPECT_FLOAT_EQ(spawner().c, 0.1f);
  EXPECT_EQ(spawner().limitOfZones, 200);
  // Zones placed when the menu opened stay listed until the next replacement.
  auto live = Live();
  // New zones are appended to the list, so the last live one belongs to the round that has just
  // started.
  ASSERT_FALSE(live.empty());
  GameObject* zone = live.back();
  auto* controller = zone->GetComponent<DeadZoneController>();
  auto* sprite = zone->GetComponent<SpriteRenderer>();
  EXPECT_EQ(zone->tag(), "WarningZone");
  EXPECT_EQ(controller->sprite, sprite);
  EXPECT_TRUE(zone->GetComponent<Tween>()->enabled());
  game.Frames(60);
  EXPECT_EQ(zone->tag(), "DeathZone") << "deadly 60 frames after the frame it was made in";
  EXPECT_FALSE(zone->GetComponent<Tween>()->enabled());
  EXPECT_EQ(sprite->color.r, 0.2f);
  EXPECT_EQ(sprite->color.g, 0.0f);
  EXPECT_EQ(sprite->color.b, 0.4f);
  EXPECT_EQ(sprite->color.a, 0.5f);
  // A handle can still be asked whether its object lives after the zone is destroyed; the raw
  // pointer could not be used then.
  const ObjectHandle first(*zone);
  game.Frames(119);
  EXPECT_TRUE(first.alive());
  game.Frames(1);
  EXPECT_FALSE(first.alive()) << "gone 120 frames after turning deadly";
  EXPECT_TRUE(spawner().respawn);
  // The ending zone only raises the flag; the spawner replaces the wave and lowers the flag in the
  // following frame.
  game.Frames(1);
  EXPECT_FALSE(spawner().respawn);
  // The replacement ran at t = 181 frames: trunc(1 + 0.1 × 3.0167) = 1.
  EXPECT_EQ(spawner().amount, 1);
  EXPECT_EQ(spawner().zones.size(), 1u);
}

TEST_F(Zones, AWaveAtTwentyFiveSecondsHasThreeZonesNeverMoreThanTheLimit) {
  Tune({{"timeWarningPhase", 5.0}, {"timeDeathPhase", 5.0}, {"DeathZonesFormulaCoefficients", "0,0,0.1,1"},
        {"limitOfZones", 200}});
  game.Open();
  // Sets the clock close to 25 s instead of running 1500 frames. The formula gives 1 + 0.1 × 25 =
  // 3.5, truncated to 3; with the limit at 2 further down, the same formula yields 2.
  spawner().timer = 25.0f - World::kFixedStep;
  spawner().respawn = true;
  game.Frames(1);
  EXPECT_EQ(spawner().amount, 3);
  EXPECT_EQ(spawner().zones.size(), 3u);
  Tune({{"timeWarningPhase", 5.0}, {"timeDeathPhase", 5.0}, {"DeathZonesFormulaCoefficients", "0,0,0.1,1"},
        {"limitOfZones", 2}});
  spawner().respawn = true;
  game.Frames(1);
  EXPECT_EQ(spawner().amount, 2);
  EXPECT_EQ(spawner().zones.size(), 2u);
}

TEST_F(Zones, AFormulaWithoutALimitPlacesNoZoneAndReplacesAnEmptyWaveEveryFrame) {
  // The coefficients alone would give at least one zone, but no limit is sent, so limitOfZones
  // stays 0 and a limit of 0 overrides the formula.
  Tune({{"DeathZonesFormulaCoefficients", "0,0,0.1,1"}});
  game.Open();
  EXPECT_EQ(spawner().limitOfZones, 0);
  for (int i = 0; i < 5; ++i) {
    game.Frames(1);
    EXPECT_EQ(spawner().amount, 0);
    EXPECT_TRUE(spawner().zones.empty());
  }
}

TEST_F(Zones, TwoOverlappingWarningZonesRemoveEachOtherAndRaiseNoNewWave) {
  Tune({{"timeWarningPhase", 3.0}, {"timeDeathPhase", 3.0}});
  game.Open();
  spawner().DeleteDeadZone();  // the wave of the start-up round goes
  // Destroyed zones are swept at the end of a frame, so one frame must pass before the scene is
  // free of them.
  game.Frames(1);
  ASSERT_TRUE(Live().empty());
  // Neither zone moves and neither is dynamic, yet both hear of the other.
  GameObject& a = ZoneAt(10.0f, 10.0f);
  // The centres are 1 apart in x and 0.5 in y, so the two zones overlap, while the third is far
  // from both.
  GameObject& b = ZoneAt(11.0f, 10.5f);
  GameObject& apart = ZoneAt(-15.0f, -15.0f);
  const ObjectHandle ha(a), hb(b), hApart(apart);
  game.Frames(2);
  EXPECT_FALSE(ha.alive());
  EXPECT_FALSE(hb.alive());
  EXPECT_TRUE(hApart.alive());
  EXPECT_EQ(spawner().zones.size(), 3u) << "zones that removed themselves stay listed";
  EXPECT_EQ(spawner().liveZones(), 1u);
  EXPECT_FALSE(spawner().respawn);
  // Behind the menu, a wave whose zones all removed themselves this way brings no
  // further wave (a running round gets one: ZonesThatRemovedEachOther below).
  GameObject& c = ZoneAt(-15.5f, -14.0f);
  const ObjectHandle hc(c);
  game.Frames(2);
  EXPECT_FALSE(hApart.alive());
  EXPECT_FALSE(hc.alive());
  // 600 frames are 10 s, well past the 3 s + 3 s that a zone lives, so a respawn raised late would
  // show up as a new wave. The list still holds the four dead handles.
  game.Frames(600);
  EXPECT_EQ(spawner().liveZones(), 0u);
  EXPECT_EQ(spawner().zones.size(), 4u);
}

TEST_F(Zones, ADeadlyZoneKillsThePlayerWhoseDeathClearsTheZonesUntilTheNextRound) {
  Tune({{"timeWarningPhase", 0.5}, {"timeDeathPhase", 20.0}});
  game.Play();
  game.ParkBots();
  ZoneAt(0.0f, 0.0f);  // on the player
  game.Frames(29);
  EXPECT_EQ(game.logic().getGameStatus(), GameLogic::INTERFACE_GAME) << "a warning zone does not hurt";
  game.Frames(3);
  EXPECT_EQ(game.logic().getGameStatus(), GameLogic::INTERFACE_END_GAME);
  EXPECT_EQ(spawner().liveZones(), 0u);
  EXPECT_TRUE(spawner().zones.empty());
  EXPECT_EQ(spawner().amount, 1);
  EXPECT_LT(spawner().timer, 0.1f);
  game.Frames(1200);
  EXPECT_TRUE(spawner().zones.empty()) << "no wave while the end-of-round screen shows";
  game.logic().startNewGame();
  EXPECT_EQ(spawner().zones.size(), 1u);
}

TEST_F(Zones, ARecoveryBringsAWaveWithinASecondCountedFromTheTimer) {
  Tune({{"timeWarningPhase", 3.0}, {"timeDeathPhase", 4.0}, {"DeathZonesFormulaCoefficients", "0,0,0.1,1"},
        {"limitOfZones", 200}});
  game.Play();
  game.ParkBots();
  game.player().OnPlayerDeath();  // the death clears the zones and the timer
  ASSERT_TRUE(spawner().zones.empty());
  game.Frames(20 * 60);            // 20 s on the end-of-round screen: still no zone
  ASSERT_TRUE(spawner().zones.empty());
  game.logic().RecoverPlayer();
  ASSERT_EQ(game.logic().getGameStatus(), GameLogic::INTERFACE_GAME);
  game.Frames(1);
  // The wave of the next step, 20 s and a frame after the death: trunc(1 + 0.1 × 20.0) = 3.
  EXPECT_EQ(spawner().amount, 3);
  EXPECT_EQ(spawner().zones.size(), 3u) << "the recovered round has dead zones again";
  game.Frames(59);
  EXPECT_FALSE(Live().empty());
}

// Two warning zones that overlap remove each other, and neither ends its deadly phase
// to ask for the next wave. While a round runs the spawner, holding no live zone,
// places one at its next step; behind the menu and on the end-of-round screen nothing
// changes until the next round start.
TEST(ZonesThatRemovedEachOther, AreReplacedAtTheNextStepOnlyWhileARoundRuns) {
  struct Case {
    const char* screen;
    std::int32_t status;  // 0: the main menu at start-up
    bool replaced;
  };
  const Case cases[] = {
      {"a round", GameLogic::INTERFACE_GAME, true},
      {"the main menu", 0, false},
      {"the end-of-round screen", GameLogic::INTERFACE_END_GAME, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.screen);
    test::PlayerGame game(true);
    // The shipped tuning: waves of two zones that warn for 3 s.
    ASSERT_TRUE(game.core.remote.Apply({{"timeWarningPhase", 3.0}, {"timeDeathPhase", 4.0},
                                        {"DeathZonesFormulaCoefficients", "0.0,0.0,0.08,2"}, {"limitOfZones", 20}}));
    if (c.status == GameLogic::INTERFACE_GAME) game.Play();
    else game.Open();
    if (c.status == GameLogic::INTERFACE_END_GAME) game.logic().setGameStatus(c.status);
    game.ParkBots();
    SpawnerDeadZone& spawner = *game.scene().spawner;
    // The wave is two zones that overlap while both warn.
    spawner.DeleteDeadZone();
    std::vector<ObjectHandle> pair;
    for (const Vec3 p : {Vec3{10.0f, 10.0f, 0.1f}, Vec3{11.0f, 10.5f, 0.1f}}) {
      GameObject& z = *game.world().Instantiate(*game.scene().deadZoneTemplate, game.scene().deadZones);
      z.setPosition(p);
      spawner.zones.emplace_back(z);
      pair.emplace_back(z);
    }
    game.Frames(2);
    ASSERT_FALSE(pair[0].alive());
    ASSERT_FALSE(pair[1].alive());
    int framesWithAWave = 0;
    for (int i = 0; i < 58; ++i) {
      game.Frames(1);
      if (spawner.liveZones() > 0) ++framesWithAWave;
    }
    if (c.replaced) {
      EXPECT_GE(framesWithAWave, 55) << "a new wave a second later";
      EXPECT_EQ(spawner.amount, 2) << "counted from the timer: trunc(2 + 0.08 × 1)";
    } else {
      EXPECT_EQ(framesWithAWave, 0);
      EXPECT_EQ(spawner.zones.size(), 2u);
    }
  }
}

TEST_F(Zones, AZoneRemovedByTheSpawnerNeverResumesNorRaisesARespawn) {
  Tune({{"timeWarningPhase", 0.1}, {"timeDeathPhase", 0.1}});
  game.Open();
  game.Frames(1);
  const auto live = Live();
  ASSERT_EQ(live.size(), 1u);
  spawner().DeleteDeadZone();
  // The zone would have ended after 0.1 s + 0.1 s, or 12 frames. Running 30 shows that nothing
  // left waiting from the deleted zone raises the flag afterwards.
  game.Frames(30);
  EXPECT_FALSE(spawner().respawn);
  EXPECT_TRUE(spawner().zones.empty());
}

TEST_F(Zones, ANewPhaseLengthAffectsOnlyPhasesNotBegun) {
  Tune({{"timeWarningPhase", 1.0}, {"timeDeathPhase", 1.0}});
  game.Open();
  spawner().DeleteDeadZone();
  game.Frames(1);
  GameObject& zone = ZoneAt(12.0f, 12.0f);
  const ObjectHandle h(zone);
  game.Frames(30);
  // Applied halfway through the warning phase, at frame 30 of 60. The zone's field takes the new 9
  // s at once, as the next check shows, but the wait in progress keeps its length.
  Tune({{"timeWarningPhase", 9.0}, {"timeDeathPhase", 0.5}});
  EXPECT_EQ(zone.GetComponent<DeadZoneController>()->timeWarningZone, 9.0f);
  game.Frames(30);
  EXPECT_EQ(zone.tag(), "DeathZone") << "the warning phase had begun: it keeps its 1 s";
  game.Frames(29);
  EXPECT_TRUE(h.alive());
  game.Frames(1);
  EXPECT_FALSE(h.alive()) << "the deadly phase began after the change: 0.5 s";
}

TEST_F(Zones, TheTemplateIsInertAndEveryZoneUnsubscribesWhenItGoes) {
  Tune({{"timeWarningPhase", 0.0}, {"timeDeathPhase", 0.0}});
  game.Open();
  GameObject& tmpl = *game.scene().deadZoneTemplate;
  EXPECT_TRUE(tmpl.isTemplate());
  EXPECT_EQ(tmpl.tag(), "WarningZone");
  // Taken as the base for a leak check. Zones alive at the moment of counting may hold a
  // subscription, hence the allowance of 2; if each ended zone left one behind, the count would be
  // far higher after 300 frames.
  const std::size_t before = game.core.remote.listenerCount();
  game.Frames(300);  // about a hundred waves come and go
  EXPECT_LE(game.core.remote.listenerCount(), before + 2);
  EXPECT_EQ(tmpl.tag(), "WarningZone") << "the template is never touched";
}

}  // namespace
}  // namespace ma
