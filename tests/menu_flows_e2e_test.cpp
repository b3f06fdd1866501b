// Every menu flow a player can take, on the real binary through the automation
// protocol: a nickname typed and pasted, the sound switch, the shop's cancel and the
// no-money sub-menu with its reward video, the roster's arrows with wrap-around and
// the locked monsters, the rating prompt on the way back after the 15th death (three
// stars: the feedback panel; four: the store page), the social page, starting over
// after a confirmation and a video, and the record after each restart. (Buying,
// unlocking and the second monster's values are in shop_e2e_test.)

#include <gtest/gtest.h>

#include <fstream>

#include "support/game_process.h"
#include "support/record_file.h"
#include "support/steer_to_food.h"

namespace ma::test {
namespace {

using nlohmann::json;

class MenuFlows : public ::testing::Test {
 protected:
  MenuFlows() {
    // No bots and food that hurts: the round ends by eating, and soon.
    std::ofstream(data.path() / "tuning.json") << R"({"foodHPfixed": -1000})";
  }
  std::vector<std::string> Args() const {
    return {"--headless",  "--automation", "--seed", "6", "--data-dir",      data.path().string(),
            "--log-level", "warn",         "--bots", "0", "--remote-config", (data.path() / "tuning.json").string()};
  }
  static bool Shown(GameProcess& game, const std::string& name) {
    return game.Find(name).value("activeInHierarchy", false);
  }
  static bool Click(GameProcess& game, const std::string& name) {
    return game.SendJson({{"cmd", "click"}, {"target", name}}).value("ok", false);
  }
  static json Text(GameProcess& game, json command) {
    command["cmd"] = "text";
    command["target"] = "txtPlayerNickNameField";
    return game.SendJson(command);
  }
  static json Prefs(GameProcess& game) { return game.Send(R"({"cmd":"prefs"})")["prefs"]; }
  static json State(GameProcess& game) { return game.Send(R"({"cmd":"state"})"); }
  // Steps until the named button can be pressed (a reward video playing, a delayed
  // button); false when it never can.
  static bool StepUntilClickable(GameProcess& game, const std::string& name, int frames = 1200) {
    for (int i = 0; i < frames / 10; ++i) {
      if (game.Find(name).value("clickable", false)) return true;
      game.Send(R"({"cmd":"step","frames":10})");
    }
    return false;
  }
  // Plays a round: steers to the nearest food, which hurts, until the round is over.
  static bool PlayUntilTheRoundEnds(GameProcess& game) {
    return Click(game, "butStartGame") && SteerToFoodUntilStatus(game, 3, 300);
  }
  void FirstStart() {
    GameProcess game(Args());
    game.Send(R"({"cmd":"step","frames":1})");
    game.Send(R"({"cmd":"quit"})");
    ASSERT_EQ(game.Finish(), 0);
  }
  TempDir data;
};

TEST_F(MenuFlows, NicknameSoundShopRosterRatingAndTheRecordAfterARestart) {
  FirstStart();
  // A player with 618 DNA saved, damage level 2, and 14 deaths toward the rating prompt.
  const auto db = data.path() / "prefs.sqlite3";
  StoreInt(db, "Data_Exp", 618);
  StoreInt(db, "Impro_Damage", 2);
  StoreInt(db, "Data_RateShowCount", 14);
  {
    GameProcess game(Args());
    game.Send(R"({"cmd":"step","frames":1})");

    // The nickname: a Cyrillic letter typed is dropped at once; a pasted name arrives
    // whole and its two Cyrillic letters go when editing ends; Ё stays.
    EXPECT_EQ(Text(game, {{"value", "AnnЖ"}})["text"], "Ann");
    EXPECT_EQ(game.Find("txtPlayerNickName")["text"], "Ann");
    json reply = Text(game, {{"clear", true}, {"paste", true}, {"value", "ЖЖBob"}, {"end", false}});
    EXPECT_EQ(reply["text"], "ЖЖBob");
    EXPECT_EQ(reply["editing"], true);
    EXPECT_EQ(game.Find("txtPlayerNickName")["text"], "Ann");  // not until editing ends
    reply = Text(game, {{"end", true}});
    EXPECT_EQ(reply["text"], "Bob");
    EXPECT_EQ(reply["editing"], false);
    EXPECT_EQ(Prefs(game)["Data_Name"], "Bob");
    EXPECT_EQ(Text(game, {{"paste", true}, {"value", "Ёж"}})["text"], "BobЁ");
    // Emptied, the name shows as "Player"; then the name the player keeps.
    Text(game, {{"clear", true}});
    EXPECT_EQ(game.Find("txtPlayerNickName")["text"], "Player");
    EXPECT_EQ(Prefs(game)["Data_Name"], "");
    EXPECT_EQ(Text(game, {{"value", "Ann"}})["text"], "Ann");

    // The sound switch: both sources muted and the sound-off picture, then on again;
    // each press clicks on the effects source.
    json sound = State(game)["sound"];
    const int clicks = sound["sourceSound"]["plays"].get<int>();
    EXPECT_EQ(sound["sourceBackground"]["clipField"], "audioBackMenu");
    EXPECT_EQ(sound["sourceBackground"]["playing"], true);
    ASSERT_TRUE(Click(game, "changeSoundSettings"));
    sound = State(game)["sound"];
    EXPECT_EQ(sound["sourceBackground"]["mute"], true);
    EXPECT_EQ(sound["sourceSound"]["mute"], true);
    EXPECT_EQ(sound["sourceSound"]["clipField"], "audioButtonClick");
    EXPECT_EQ(sound["sourceSound"]["clip"], "sfx/click");
    EXPECT_EQ(sound["sourceSound"]["plays"], clicks + 1);
    EXPECT_EQ(game.Find("changeSoundSettings")["picture"], "ui/soundOff");
    EXPECT_EQ(Prefs(game)["Settings_Sound"], 0);
    ASSERT_TRUE(Click(game, "changeSoundSettings"));
    sound = State(game)["sound"];
    EXPECT_EQ(sound["sourceBackground"]["mute"], false);
    EXPECT_EQ(sound["sourceSound"]["mute"], false);
    EXPECT_EQ(game.Find("changeSoundSettings")["picture"], "ui/soundOn");

    // The shop: a purchase cancelled changes nothing and brings the monster back.
    ASSERT_TRUE(Click(game, "buyImpro1"));
    EXPECT_TRUE(Shown(game, "subConfirmMenuBuy"));
    EXPECT_FALSE(Shown(game, "objUIMonster"));
    EXPECT_EQ(game.Find("subConfirmText")["text"], "Do you really want to improve your <color=green>damage</color>?");
    ASSERT_TRUE(Click(game, "confirmMenuCancel"));
    EXPECT_FALSE(Shown(game, "subConfirmMenuBuy"));
    EXPECT_TRUE(Shown(game, "objUIMonster"));
    json state = State(game);
    EXPECT_EQ(state["player"]["pExp"], 618);
    EXPECT_EQ(state["player"]["pImprDamage"], 2);
    EXPECT_FALSE(Prefs(game).contains("Shop_BuyImpro"));

    // Speed bought until the DNA runs short; then the no-money sub-menu tells what is
    // missing and its video pays exactly that.
    for (int i = 0; i < 17 && State(game)["player"]["pExp"] >= State(game)["prices"]["speed"]; ++i) {
      ASSERT_TRUE(Click(game, "buyImpro3"));
      ASSERT_TRUE(Click(game, "confirmMenuAccept"));
    }
    state = State(game);
    const int dna = state["player"]["pExp"].get<int>();
    const int price = state["prices"]["speed"].get<int>();
    ASSERT_LT(dna, price);
    const int speedLevel = state["player"]["pImprSpeed"].get<int>();
    EXPECT_EQ(game.Find("txtImproSpeed")["text"], std::to_string(speedLevel + 1));
    ASSERT_TRUE(Click(game, "buyImpro3"));
    EXPECT_FALSE(Shown(game, "subConfirmMenuBuy"));
    EXPECT_TRUE(Shown(game, "subMenuNoMoney"));
    EXPECT_FALSE(Shown(game, "objUIMonster"));
    const std::string missing = std::to_string(price - dna);
    EXPECT_EQ(game.Find("moneyNeedTxt")["text"], missing);
    EXPECT_EQ(game.Find("txtWatchVideo")["text"],
              "Watch video\n<size=15>(GET <color=#009000>" + missing + "</color> DNA)</size>");
    ASSERT_TRUE(Click(game, "ShowRewardAd"));
    EXPECT_FALSE(Shown(game, "subMenuNoMoney"));
    EXPECT_TRUE(Shown(game, "objUIMonster"));
    game.Send(R"({"cmd":"step","frames":900})");
    EXPECT_EQ(State(game)["player"]["pExp"], price);
    EXPECT_EQ(Prefs(game)["Ads_shows"], 1);
    // The purchase the player asked for is asked again, the DNA now there.
    EXPECT_TRUE(Shown(game, "subConfirmMenuBuy"));
    EXPECT_EQ(game.Find("subConfirmText")["text"], "Do you really want to improve your <color=green>speed</color>?");
    EXPECT_EQ(game.Find("subConfirmCost")["text"], std::to_string(price));
    ASSERT_TRUE(Click(game, "confirmMenuCancel"));

    // The roster: right to the second and third monster, both locked at this level
    // (their figure hidden, a lock instead, no play or buy buttons), wrapping round
    // both ways.
    struct Step {
      const char* arrow;
      int monster;
    };
    for (const Step& s : {Step{"ButtonRight", 1}, Step{"ButtonRight", 2}, Step{"ButtonRight", 0}, Step{"ButtonLeft", 2},
                          Step{"ButtonLeft", 1}, Step{"ButtonLeft", 0}}) {
      SCOPED_TRACE(std::string(s.arrow) + " to " + std::to_string(s.monster));
      ASSERT_TRUE(Click(game, s.arrow));
      state = State(game);
      EXPECT_EQ(state["currentMonster"], s.monster);
      EXPECT_EQ(state["roster"]["LockSecondMonster"], s.monster == 1);
      EXPECT_EQ(state["roster"]["LockThirdMonster"], s.monster == 2);
      EXPECT_EQ(state["roster"]["unlockSecondMonster"], false);
      EXPECT_EQ(state["roster"]["unlockThirdMonster"], false);
      EXPECT_EQ(Shown(game, "objMenuMonster"), s.monster == 0);
      EXPECT_EQ(Shown(game, "butStartGame"), s.monster == 0);
      EXPECT_EQ(game.Find("buyImpro1").value("clickable", false), s.monster == 0);
      EXPECT_EQ(Prefs(game)["lastMonster"], s.monster);
    }

    // The 15th death: back to the menu shows the rating prompt over it; three stars give
    // the feedback panel and no store page; closing it leaves the menu.
    ASSERT_TRUE(PlayUntilTheRoundEnds(game));
    EXPECT_EQ(Prefs(game)["Data_RateShowCount"], 15);
    ASSERT_TRUE(StepUntilClickable(game, "ExitToMenu"));
    ASSERT_TRUE(Click(game, "ExitToMenu"));
    EXPECT_TRUE(Shown(game, "subMenuMark"));
    EXPECT_TRUE(Shown(game, "subMenuGive"));
    EXPECT_TRUE(Shown(game, "objMainMenu"));
    EXPECT_FALSE(Shown(game, "objEndGameMenu"));
    EXPECT_EQ(game.Find("clickOnButMark")["interactable"], false);
    ASSERT_TRUE(Click(game, "clickOnStar2"));
    EXPECT_EQ(game.Find("clickOnStar2")["picture"], "ui/starFull");
    EXPECT_EQ(game.Find("clickOnStar3")["picture"], "ui/starEmpty");
    ASSERT_TRUE(Click(game, "clickOnButMark"));
    EXPECT_TRUE(Shown(game, "subMenuCallBack"));
    EXPECT_FALSE(Shown(game, "subMenuGive"));
    EXPECT_EQ(State(game)["openedUrls"], json::array());
    ASSERT_TRUE(Click(game, "clickOnButClose"));
    EXPECT_FALSE(Shown(game, "subMenuMark"));
    EXPECT_TRUE(Shown(game, "objMainMenu"));
    EXPECT_TRUE(Shown(game, "objMenuMonster"));
    EXPECT_EQ(State(game)["sound"]["sourceBackground"]["clipField"], "audioBackMenu");
    // Rated: never again by the count (the feedback panel's close still stores 15).
    json prefs = Prefs(game);
    EXPECT_EQ(prefs["Data_RateShowCount"], 999);
    EXPECT_EQ(prefs["Next_Show"], 15);

    // The rate-us control still opens it: four stars go to the store page, and the
    // menu's monster comes back.
    ASSERT_TRUE(Click(game, "ShowMarkMenu"));
    EXPECT_TRUE(Shown(game, "subMenuMark"));
    EXPECT_FALSE(Shown(game, "objMenuMonster"));
    ASSERT_TRUE(Click(game, "clickOnStar3"));
    ASSERT_TRUE(Click(game, "clickOnButMark"));
    EXPECT_FALSE(Shown(game, "subMenuMark"));
    EXPECT_TRUE(Shown(game, "objMenuMonster"));
    json urls = State(game)["openedUrls"];
    ASSERT_EQ(urls.size(), 1u);
    EXPECT_EQ(urls[0].get<std::string>().rfind("https://", 0), 0u) << urls[0];
    // The social page opens through the same opener.
    ASSERT_TRUE(Click(game, "ClickOnSocialButton"));
    urls = State(game)["openedUrls"];
    ASSERT_EQ(urls.size(), 2u);
    EXPECT_NE(urls[1], urls[0]);
    EXPECT_EQ(urls[1].get<std::string>().rfind("https://", 0), 0u) << urls[1];
    game.Send(R"({"cmd":"quit"})");
    ASSERT_EQ(game.Finish(), 0);
  }
  {
    // After a restart everything is as it was left.
    GameProcess game(Args());
    game.Send(R"({"cmd":"step","frames":1})");
    const json state = State(game);
    EXPECT_EQ(state["currentMonster"], 0);
    EXPECT_EQ(state["player"]["pImprDamage"], 2);
    EXPECT_GT(state["player"]["pImprSpeed"].get<int>(), 0);
    EXPECT_EQ(game.Find("txtPlayerNickName")["text"], "Ann");
    EXPECT_EQ(game.Find("txtPlayerNickNameField")["text"], "Ann");
    EXPECT_EQ(game.Find("changeSoundSettings")["picture"], "ui/soundOn");
    const json prefs = Prefs(game);
    EXPECT_EQ(prefs["Data_RateShowCount"], 999);
    EXPECT_EQ(prefs["Ads_shows"], 1);
    game.Send(R"({"cmd":"quit"})");
    ASSERT_EQ(game.Finish(), 0);
  }
}

TEST_F(MenuFlows, StartOverAfterItsConfirmationAndVideoAndTheFreshRecordIsKept) {
  FirstStart();
  const auto db = data.path() / "prefs.sqlite3";
  StoreInt(db, "Data_Exp", 618);
  StoreInt(db, "Impro_Damage", 5);
  StoreInt(db, "level", 30);
  StoreInt(db, "OpenedSecMonster", 1);
  StoreInt(db, "lastMonster", 1);
  StoreInt(db, "Settings_Sound", 0);
  {
    GameProcess game(Args());
    game.Send(R"({"cmd":"step","frames":1})");
    EXPECT_EQ(State(game)["currentMonster"], 1);
    // A name and the sound off before: the start over has both to undo.
    ASSERT_EQ(Text(game, {{"value", "Zed"}})["text"], "Zed");
    ASSERT_EQ(Prefs(game)["Data_Name"], "Zed");
    ASSERT_EQ(State(game)["sound"]["sourceBackground"]["mute"], true);
    ASSERT_EQ(game.Find("changeSoundSettings")["picture"], "ui/soundOff");
    // Kept playing: nothing changes.
    ASSERT_TRUE(Click(game, "butAgainGame"));
    EXPECT_TRUE(Shown(game, "subMenuAgainGame"));
    EXPECT_FALSE(Shown(game, "objUIMonster"));
    ASSERT_TRUE(Click(game, "newAgainGameCancel"));
    EXPECT_FALSE(Shown(game, "subMenuAgainGame"));
    EXPECT_TRUE(Shown(game, "objUIMonster"));
    EXPECT_EQ(State(game)["player"]["pExp"], 618);
    // Start over: the confirmation stays while the video plays; then the record is new,
    // the first monster is selected and shown, and the sound is on again.
    ASSERT_TRUE(Click(game, "butAgainGame"));
    ASSERT_TRUE(Click(game, "newAgainGameOk"));
    game.Send(R"({"cmd":"step","frames":5})");
    EXPECT_TRUE(Shown(game, "subMenuAgainGame"));
    EXPECT_EQ(State(game)["player"]["pExp"], 618);
    for (int i = 0; i < 90 && Shown(game, "subMenuAgainGame"); ++i) game.Send(R"({"cmd":"step","frames":10})");
    EXPECT_FALSE(Shown(game, "subMenuAgainGame"));
    EXPECT_TRUE(Shown(game, "objUIMonster"));
    EXPECT_TRUE(Shown(game, "objMenuMonster"));
    const json state = State(game);
    EXPECT_EQ(state["currentMonster"], 0);
    EXPECT_EQ(state["player"]["pExp"], 0);
    EXPECT_EQ(state["player"]["pImprDamage"], 0);
    EXPECT_EQ(state["roster"]["ButtonPlay"], true);
    EXPECT_EQ(state["sound"]["sourceBackground"]["mute"], false);
    EXPECT_EQ(game.Find("txtPlayerNickName")["text"], "Player");
    EXPECT_EQ(game.Find("txtPlayerExp")["text"], "0");
    const json prefs = Prefs(game);
    EXPECT_FALSE(prefs.contains("OpenedSecMonster"));
    EXPECT_EQ(prefs["lastMonster"], 0);
    game.Send(R"({"cmd":"quit"})");
    ASSERT_EQ(game.Finish(), 0);
  }
  {
    GameProcess game(Args());
    game.Send(R"({"cmd":"step","frames":1})");
    const json state = State(game);
    EXPECT_EQ(state["currentMonster"], 0);
    EXPECT_EQ(state["player"]["pExp"], 0);
    EXPECT_EQ(game.Find("txtPlayerNickName")["text"], "Player");
    EXPECT_EQ(game.Find("changeSoundSettings")["picture"], "ui/soundOn");
    // Sound on and menu music from the start after a start over.
    EXPECT_EQ(state["sound"]["sourceBackground"]["playing"], true);
    game.Send(R"({"cmd":"quit"})");
    ASSERT_EQ(game.Finish(), 0);
  }
}

}  // namespace
}  // namespace ma::test
