// The shop and the roster on the real binary: a player with a saved record buys an
// improvement through the shop, switches monsters, and finds everything again after a
// restart.

#include <gtest/gtest.h>

#include "support/game_process.h"
#include "support/record_file.h"

namespace ma::test {
namespace {

using nlohmann::json;

TEST(ShopEndToEnd, BuyThroughTheShopSwitchMonstersRestartAndTheRecordIsKept) {
  TempDir data;
  const auto db = data.path() / "prefs.sqlite3";
  const std::vector<std::string> args{"--headless", "--automation", "--seed", "4", "--data-dir",
                                      data.path().string(), "--log-level", "warn", "--editor"};
  {
    // The first start writes a fresh record.
    GameProcess game(args);
    game.Send(R"({"cmd":"step","frames":1})");
    game.Send(R"({"cmd":"quit"})");
    ASSERT_EQ(game.Finish(), 0);
  }
  // A player who has saved 618 DNA, damage level 2 and a best level of 26.
  StoreInt(db, "Data_Exp", 618);
  StoreInt(db, "Impro_Damage", 2);
  StoreInt(db, "level", 26);
  {
    GameProcess game(args);
    game.Send(R"({"cmd":"step","frames":1})");
    json state = game.Send(R"({"cmd":"state"})");
    EXPECT_EQ(state["currentMonster"], 0);
    EXPECT_EQ(state["mainLevel"], 26);
    EXPECT_EQ(state["prices"]["damage"], 144);
    EXPECT_EQ(state["prices"]["health"], 100);
    EXPECT_EQ(game.Find("txtPlayerExp")["text"], "618");
    EXPECT_EQ(game.Find("txtPlayerLevel")["text"], "Level: 3");
    EXPECT_EQ(game.Find("txtImproDamage")["text"], "3");
    EXPECT_EQ(game.Find("buyImpro1")["picture"], "ui/plusActive");

    // Buy the third damage level.
    EXPECT_EQ(game.Send(R"({"cmd":"click","target":"buyImpro1"})")["ok"], true);
    EXPECT_EQ(game.Find("subConfirmMenuBuy")["activeSelf"], true);
    EXPECT_EQ(game.Find("subConfirmCost")["text"], "144");
    EXPECT_EQ(game.Send(R"({"cmd":"prefs"})")["prefs"]["Shop_BuyImpro"], 1);
    EXPECT_EQ(game.Send(R"({"cmd":"click","target":"confirmMenuAccept"})")["ok"], true);
    state = game.Send(R"({"cmd":"state"})");
    EXPECT_EQ(state["player"]["pExp"], 474);
    EXPECT_EQ(state["player"]["pImprDamage"], 3);
    EXPECT_EQ(state["prices"]["damage"], 172);
    EXPECT_EQ(game.Find("subConfirmMenuBuy")["activeSelf"], false);
    EXPECT_EQ(game.Find("txtImproDamage")["text"], "4");

    // The second monster: ready to unlock at best level 26, unlocked by its video (the
    // editor pays at once), and it brings its own levels and base values.
    EXPECT_EQ(game.Send(R"({"cmd":"click","target":"ButtonRight"})")["ok"], true);
    state = game.Send(R"({"cmd":"state"})");
    EXPECT_EQ(state["currentMonster"], 1);
    EXPECT_EQ(state["roster"]["unlockSecondMonster"], true);
    EXPECT_EQ(state["roster"]["ButtonPlay"], false);
    EXPECT_EQ(game.Send(R"({"cmd":"click","target":"buyImpro1"})").contains("error"), true);  // hidden
    EXPECT_EQ(game.Send(R"({"cmd":"click","target":"WatchVideoToUnlockSec"})")["ok"], true);
    state = game.Send(R"({"cmd":"state"})");
    EXPECT_EQ(state["roster"]["unlockSecondMonster"], false);
    EXPECT_EQ(state["roster"]["ButtonPlay"], true);
    EXPECT_EQ(state["player"]["pImprDamage"], 6);
    EXPECT_EQ(state["All_Variables"]["standartPlayerDamage"], 20);
    EXPECT_EQ(state["skins"]["menuMonster"]["sprBody"]["picture"], "monster/1/body/2");
    // A health level for the second monster.
    EXPECT_EQ(game.Send(R"({"cmd":"click","target":"buyImpro2"})")["ok"], true);
    EXPECT_EQ(game.Send(R"({"cmd":"click","target":"confirmMenuAccept"})")["ok"], true);
    state = game.Send(R"({"cmd":"state"})");
    EXPECT_EQ(state["player"]["pImprHealth"], 7);
    EXPECT_EQ(state["player"]["pExp"], 474 - 346);  // 150 × 1.15^6
    game.Send(R"({"cmd":"quit"})");
    ASSERT_EQ(game.Finish(), 0);
  }
  {
    // After a restart: the second monster is still selected, unlocked, with its levels.
    GameProcess game(args);
    game.Send(R"({"cmd":"step","frames":1})");
    json state = game.Send(R"({"cmd":"state"})");
    EXPECT_EQ(state["currentMonster"], 1);
    EXPECT_EQ(state["roster"]["Monsters"], true);
    EXPECT_EQ(state["player"]["pImprHealth"], 7);
    EXPECT_EQ(state["player"]["pExp"], 128);
    const json prefs = game.Send(R"({"cmd":"prefs"})")["prefs"];
    EXPECT_EQ(prefs["lastMonster"], 1);
    EXPECT_EQ(prefs["OpenedSecMonster"], 1);
    EXPECT_EQ(prefs["Impro_Health2"], 7);
    EXPECT_EQ(prefs["Impro_Damage"], 3);
    EXPECT_EQ(prefs["Data_Exp"], 128);
    EXPECT_FALSE(prefs.contains("Shop_BuyImpro"));
    // Back to the first monster: its own levels again.
    EXPECT_EQ(game.Send(R"({"cmd":"click","target":"ButtonLeft"})")["ok"], true);
    state = game.Send(R"({"cmd":"state"})");
    EXPECT_EQ(state["currentMonster"], 0);
    EXPECT_EQ(state["player"]["pImprDamage"], 3);
    EXPECT_EQ(state["player"]["plLevel"], 4);
    game.Send(R"({"cmd":"quit"})");
    ASSERT_EQ(game.Finish(), 0);
  }
}

TEST(ShopEndToEnd, TheThirdMonsterIsUnlockedByAWatchedRewardVideo) {
  TempDir data;
  const std::vector<std::string> args{"--headless", "--automation", "--seed", "4", "--data-dir",
                                      data.path().string(), "--log-level", "warn"};
  {
    GameProcess game(args);
    game.Send(R"({"cmd":"step","frames":1})");
    game.Send(R"({"cmd":"quit"})");
    ASSERT_EQ(game.Finish(), 0);
  }
  StoreInt(data.path() / "prefs.sqlite3", "level", 51);
  GameProcess game(args);
  game.Send(R"({"cmd":"step","frames":1})");
  EXPECT_EQ(game.Send(R"({"cmd":"click","target":"ButtonLeft"})")["ok"], true);
  EXPECT_EQ(game.Send(R"({"cmd":"state"})")["roster"]["unlockThirdMonster"], true);
  EXPECT_EQ(game.Send(R"({"cmd":"click","target":"WatchVideoToUnlockThird"})")["ok"], true);
  game.Send(R"({"cmd":"step","frames":5})");
  EXPECT_FALSE(game.Send(R"({"cmd":"prefs"})")["prefs"].contains("OpenedThirdMonster"));  // still playing
  game.Send(R"({"cmd":"step","frames":900})");
  const json state = game.Send(R"({"cmd":"state"})");
  EXPECT_EQ(state["roster"]["unlockThirdMonster"], false);
  EXPECT_EQ(state["roster"]["Monsters"], true);
  EXPECT_EQ(game.Send(R"({"cmd":"prefs"})")["prefs"]["OpenedThirdMonster"], 1);
  game.Send(R"({"cmd":"quit"})");
  EXPECT_EQ(game.Finish(), 0);
}

}  // namespace
}  // namespace ma::test
