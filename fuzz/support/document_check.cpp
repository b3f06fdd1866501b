/*
 * Checks that a running game stays sound after a tuning document has reached it.
 * CheckTuningReaders looks at the values the readers now hold and at their subscriptions,
 * PlayAndCheck steers the game through more frames, and SharedGame supplies the one game that is
 * kept from input to input.
 */
#include "support/document_check.h"

#include <algorithm>
#include <cmath>

#include "core/All_Variables.h"
#include "core/GameLogic.h"
#include "core/RemoteSettingHelper.h"
#include "creatures/EnemyController.h"
#include "creatures/MonstersBattle.h"
#include "hazards/DeadZoneController.h"
#include "meta/GameManager.h"
#include "platform/runtime/game_object.h"
#include "platform/runtime/world.h"
#include "scene/game_scene.h"

namespace ma::fuzz {

void CheckTuningReaders(GameHost& host, const std::string& when) {
  const RemoteSettingHelper* r = host.scene().remoteSettings;
  MA_FUZZ_CHECK(r != nullptr, when + ": no RemoteSettingHelper");
  auto finite = [&](float v, const char* name) {
    MA_FUZZ_CHECK(std::isfinite(v), when + ": " + name + " is not finite");
  };
  finite(r->GetBiteButtonTimer(), "biteButtonTimer");
  finite(r->GetCoefToCriticBiteDamage(), "coefToCriticBiteDamage");
  finite(r->GetDelayShowEndGameButtons(), "delayShowEndGameButtons");
  finite(r->GetFoodMultiply(), "foodMultiply");
  // The ids start below zero, so the getters are also asked for an index no list can hold.
  for (int id = -1; id <= 3; ++id) {
    finite(r->GetBaseCostsMaxHealth(id), "baseCostMaxHealth");
    finite(r->GetBaseCostDamage(id), "baseCostDamage");
    finite(r->GetBaseCostSpeed(id), "baseCostSpeed");
    finite(r->GetCoefficientsGrowthMaxHealth(id), "coefficientsGrowthMaxHealth");
    finite(r->GetCoefficientsGrowthDamage(id), "coefficientsGrowthDamage");
    finite(r->GetCoefficientsGrowthSpeed(id), "coefficientsGrowthSpeed");
  }
  if (const MonstersBattle* b = MonstersBattle::Link) finite(b->coefToBiteDamage, "coefToBiteDamage");
  if (const GameManager* m = GameManager::Link) finite(m->coeficientOfBotDamage, "coeficientOfBotDamage");
  for (const EnemyController* bot : host.scene().enemies)
    if (bot) finite(bot->delayDamageTimer, "delayDamageTimer");
  // The readers subscribe to the updated notification once, when they start, and a dead
  // zone for as long as it lives: documents applied and rounds played never leave a
  // listener behind.
  std::size_t zones = 0;
  host.world().ForEachObject([&zones](const GameObject& o) { zones += o.GetComponent<DeadZoneController>() ? 1 : 0; });
  // The min keeps the unsigned subtraction from wrapping: 3 listeners and 5 zones give 0, and the
  // check below then fails on the zones.
  const std::size_t readers = host.remote().listenerCount() - std::min(zones, host.remote().listenerCount());
  // Set by the first call in the process and kept. If that call sees 12 listeners and 4 zones, the
  // baseline is 8, and a later call with 6 zones must find 14.
  static const std::size_t firstReaders = readers;
  MA_FUZZ_CHECK(readers == firstReaders && host.remote().listenerCount() >= zones,
                when + ": the tuning has " + std::to_string(host.remote().listenerCount()) + " listeners for " +
                    std::to_string(zones) + " dead zones, not " + std::to_string(firstReaders) + " besides them");
  const MonsterParameters& mp = All_Variables::Monster(host.world());
  finite(mp.improDamageCoef, "improDamageCoef");
  finite(mp.improHealthCoef, "improHealthCoef");
  finite(mp.improSpeedCoef, "improSpeedCoef");
  finite(mp.standartSpeed, "standartSpeed");
}

void PlayAndCheck(FuzzGame& game, int frames, const std::string& when) {
  GameHost& host = game.host();
  for (int i = 0; i < frames; ++i) {
    // One degree a frame, in radians, so the stick turns full circle in 360 frames. It follows the
    // host's frame count, not i, so the heading carries on from one call to the next.
    const float angle = static_cast<float>(host.frames() % 360) * 0.0174533f;
    host.world().input().SetAxis("Horizontal", std::cos(angle));
    host.world().input().SetAxis("Vertical", std::sin(angle));
    // Bites and boosts, so the battle's and the boost's tuning is exercised too.
    if (i % 3 == 0) host.world().input().ReleaseKey("Z");
    if (i % 50 == 0) host.world().input().ReleaseKey("Space");
    game.Step(1);
    if (i % 10 == 9) CheckGame(host, when);
    const int status = host.scene().gameLogic->getGameStatus();
    // A finished round is left and a new one started, so the remaining frames are still spent in
    // play. The extra step here is not counted in i.
    if (status == GameLogic::INTERFACE_END_GAME) {
      game.Step(1);
      game.Click("ExitToMenu");
      game.StartRound();
    }
  }
  // Covers the frames since the last check in the loop, which comes only at every tenth.
  CheckGame(host, when);
}

// Built at the first call and never deleted, so later inputs skip the start-up but begin in
// whatever state the previous one left.
FuzzGame& SharedGame() {
  static FuzzGame* game = [] {
    auto* g = new FuzzGame();
    g->StartRound();
    return g;
  }();
  return *game;
}

}  // namespace ma::fuzz
