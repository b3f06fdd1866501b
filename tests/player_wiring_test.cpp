// The player's side of the scene: the exit control back to the menu, rounds played
// back to back, the widgets' places, and the state the automation protocol reads.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "player_fixture.h"
#include "app/reports/player_state.h"

namespace ma {
namespace {

using test::PlayerGame;

// Leaving the end screen switches the menus but not the status, which stays INTERFACE_END_GAME, so
// the status alone does not tell which screen is open.
TEST(PlayerWiring, ExitLeadsBackToTheMenuWithTheStatusKept) {
  PlayerGame g;
  g.Play();
  g.player().OnPlayerDeath();
  ASSERT_TRUE(g.ClickWhenShown("ExitToMenu"));
  EXPECT_TRUE(g.scene().objMainMenu->activeSelf());
  EXPECT_FALSE(g.scene().objEndGameMenu->activeSelf());
  EXPECT_FALSE(g.scene().objGamePlay->activeSelf());
  EXPECT_EQ(g.logic().getGameStatus(), GameLogic::INTERFACE_END_GAME);
}

// The first round starts from a fresh scene, the next three from the INTERFACE_END_GAME status
// that the exit leaves behind, so the start button has to work from both.
TEST(PlayerWiring, RoundsPlayBackToBack) {
  PlayerGame g;
  g.Play();
  for (int round = 0; round < 3; ++round) {
    g.world().input().SetAxis("Horizontal", 1.0f);
    g.Frames(5);
    g.logic().setPlayerHealth(0.0f);
    ASSERT_EQ(g.logic().getGameStatus(), GameLogic::INTERFACE_END_GAME);
    ASSERT_TRUE(g.ClickWhenShown("ExitToMenu"));
    ASSERT_TRUE(g.Click("butStartGame"));
    ASSERT_EQ(g.logic().getGameStatus(), GameLogic::INTERFACE_GAME);
    EXPECT_FLOAT_EQ(g.player().pHealth, g.player().pMaxHealth);
    EXPECT_TRUE(g.scene().player->position() == (Vec3{0.0f, 0.0f, 0.0f}));
  }
}

TEST(PlayerWiring, ControlsSitOnTheLandscapeCanvas) {
  PlayerGame g;
  g.Play();
  const RectTransform::Box canvas{0.0f, 0.0f, 1280.0f, 720.0f};
  // Measures a control by name. The second lookup argument lets it reach ExitToMenu too, which is
  // not shown while a round runs. A missing control gives an empty box, so the remaining checks
  // still run and report.
  auto box = [&](const char* name) {
    GameObject* o = g.world().FindByName(name, true);
    EXPECT_NE(o, nullptr) << name;
    const auto* rt = o ? o->GetComponent<RectTransform>() : nullptr;
    EXPECT_NE(rt, nullptr) << name;
    return rt ? rt->Resolve(canvas) : RectTransform::Box{};
  };
  // On this canvas y grows upward: the bar is centred at 1280 / 2 = 640 and lies within the top
  // 120 units.
  const auto bar = box("progressBar");
  EXPECT_NEAR((bar.left + bar.right) / 2, 640.0f, 1.0f);
  EXPECT_GT(bar.bottom, 600.0f);
  EXPECT_LE(bar.top, 720.0f);
  const auto boost = box("btnTempSpeed");
  const auto bite = box("BiteEnemy");
  EXPECT_GT(boost.left, 640.0f);
  EXPECT_LT(boost.top, 360.0f);
  EXPECT_LT(bite.right, boost.left);
  EXPECT_GT(bite.left, 640.0f);
  EXPECT_LT(bite.top, 360.0f);
  const auto exit = box("ExitToMenu");
  EXPECT_GE(exit.left, 0.0f);
  EXPECT_LE(exit.right, 1280.0f);
}

TEST(PlayerWiring, StateReportsTheCreatureFoodAndDna) {
  PlayerGame g;
  g.Play();
  // No frame runs before the report is built, so both clocks still hold their full 6 and 40
  // seconds.
  g.player().useTempSpeed();
  g.scene().monsterFood[1]->SetActive(true);
  g.player().eatFood(*g.scene().food[0]);
  const nlohmann::json s = PlayerStateJson(g.scene());

  const auto& p = s.at("playerCreature");
  EXPECT_EQ(p.at("position").size(), 2u);
  EXPECT_DOUBLE_EQ(p.at("heading").get<double>(), 0.0);
  EXPECT_DOUBLE_EQ(p.at("TempSpeedCoef").get<double>(), 1.5);
  EXPECT_DOUBLE_EQ(p.at("TempSpeedTimer").get<double>(), 6.0);
  EXPECT_DOUBLE_EQ(p.at("TempSpeedCoolDown").get<double>(), 40.0);
  EXPECT_FALSE(p.at("boostInteractable").get<bool>());

  EXPECT_EQ(s.at("foods").size(), g.scene().food.size());
  // Just the piece switched on above is listed, and its index is its slot in the scene's list, not
  // its place in the report.
  ASSERT_EQ(s.at("monsterFoods").size(), 1u);
  EXPECT_EQ(s.at("monsterFoods")[0].at("index"), 1);
  const Vec3 meat = g.scene().monsterFood[1]->position();
  // Floats are reported as the shortest decimal that reads back as the same float.
  EXPECT_EQ(static_cast<float>(s.at("monsterFoods")[0].at("position")[0].get<double>()), meat.x);

  const auto& dna = s.at("dnaRound");
  EXPECT_EQ(dna.at("amountOfFood"), 1);
  EXPECT_EQ(dna.at("dnaPerRaund"), 1);
  // Matching the double 0.05 depends on the shortest-decimal reporting: the nearest float, widened
  // as it is, would read about 0.0500000007 and fail.
  EXPECT_DOUBLE_EQ(dna.at("bar").get<double>(), 0.05);
  EXPECT_EQ(dna.at("dnaTxt"), "+1");
  EXPECT_EQ(s.at("battle").at("GameMode"), "AddBites");
  EXPECT_EQ(s.at("battle").at("enemies"), g.scene().bots.size());
}

}  // namespace
}  // namespace ma
