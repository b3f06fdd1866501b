/*
 * Checks the upgrade shop from the price formula to the finished purchase, on a running game scene
 * driven mostly through its buttons. An affordable buy button stores the wanted kind in the prefs
 * and opens a question; accepting it charges the price, raises the level and saves, while
 * cancelling drops the stored kind. That prefs key is the state shared by the two clicks, and
 * without it an accept buys nothing. The tests set levels and balance first, then click, then
 * compare player, labels, pictures and prefs.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/pref_keys.h"
#include "core_fixture.h"
#include "meta/MonstersManager.h"
#include "meta/ShopController.h"
#include "meta/shop_rules.h"
#include "platform/runtime/widgets.h"

namespace ma {
namespace {

using test::CoreGame;

// ---------------------------------------------------------------- the price rule

struct PriceCase {
  // Floats on purpose: the expected prices depend on single precision, as 1.17f lies just under
  // 1.17 and 100 x 1.17f truncates to 116.
  float base;
  float growth;
  // Upgrades already bought, so level 0 pays the bare base and level 3 pays 100 x 1.728 = 172.8,
  // cut to 172.
  std::int32_t level;
  std::int32_t price;
};

class ShopPrice : public ::testing::TestWithParam<PriceCase> {};

TEST_P(ShopPrice, BaseTimesGrowthToTheLevelInSinglePrecisionTruncated) {
  const PriceCase& c = GetParam();
  EXPECT_EQ(ImprovePrice(c.base, c.growth, c.level), c.price)
      << c.base << " x " << c.growth << "^" << c.level;
}

INSTANTIATE_TEST_SUITE_P(
    Defaults, ShopPrice,
    ::testing::Values(
        // The first monster's damage, levels 0 to 5 and 16.
        PriceCase{100.0f, 1.2f, 0, 100}, PriceCase{100.0f, 1.2f, 1, 120}, PriceCase{100.0f, 1.2f, 2, 144},
        PriceCase{100.0f, 1.2f, 3, 172}, PriceCase{100.0f, 1.2f, 4, 207}, PriceCase{100.0f, 1.2f, 5, 248},
        PriceCase{100.0f, 1.2f, 16, 1848},
        // Health and speed at level 1: double precision or a decimal 1.17 give 115 / 117.
        PriceCase{100.0f, 1.15f, 1, 115}, PriceCase{100.0f, 1.17f, 1, 116},
        // The third monster's damage at 16.
        PriceCase{200.0f, 1.2f, 16, 3697},
        // A price that comes out at or below 0 costs 100: buying never adds DNA.
        PriceCase{0.0f, 1.2f, 3, 100}, PriceCase{-50.0f, 1.2f, 1, 100}, PriceCase{100.0f, -1.0f, 1, 100},
        PriceCase{100.0f, 0.0f, 2, 100}, PriceCase{0.5f, 1.2f, 0, 100},
        // A price beyond the 32-bit range saturates.
        PriceCase{1e30f, 10.0f, 17, 2147483647}));

// ---------------------------------------------------------------- buying

class Shop : public ::testing::Test {
 protected:
  // The shop pointer exists only after Start. A failed ASSERT here makes gtest skip the test body,
  // so no test runs with a null shop.
  void SetUp() override {
    game.Start();
    shop = game.scene.shopController;
    ASSERT_NE(shop, nullptr);
  }
  // Writes the three levels straight into the player, so the overall level has to be recounted by
  // hand. The tests that use this set the balance afterwards.
  void Levels(std::int32_t damage, std::int32_t health, std::int32_t speed) {
    PlayerController& p = game.player();
    p.pImprDamage = damage;
    p.pImprHealth = health;
    p.pImprSpeed = speed;
    game.logic().countedPlayerLevel();
  }
  // Also fetches the confirm menu's buttons. The true argument lets the lookup find inactive
  // objects, which the test of the hidden button at level 17 relies on.
  Button& BuyButton(const char* name) {
    GameObject* o = game.world().FindByName(name, true);
    EXPECT_NE(o, nullptr) << name;
    return *o->GetComponent<Button>();
  }
  std::string Picture(const char* name) { return game.world().FindByName(name, true)->GetComponent<Image>()->picture; }

  CoreGame game;
  ShopController* shop = nullptr;
};

// The price at level 2 is 100 x 1.2^2 = 144, so 143 is one short. The button still takes the click
// despite its inactive picture; it is the shop that declines, storing no kind and leaving balance
// and level alone.
TEST_F(Shop, At143DnaTheThirdDamageLevelIsNotAffordableAndOpensNoConfirmation) {
  Levels(2, 0, 0);
  game.logic().setPlayerExp(143);
  EXPECT_EQ(shop->getCostImpro(GameLogic::IMPROVE_DAMAGE), 144);
  EXPECT_EQ(Picture("buyImpro1"), "ui/plusInactive");
  EXPECT_EQ(Picture("buyImpro2"), "ui/plusActive");  // health at level 0 costs 100
  EXPECT_TRUE(BuyButton("buyImpro1").Click());
  EXPECT_FALSE(game.scene.subConfirmMenuBuy->activeSelf());
  EXPECT_FALSE(game.prefs().HasKey(pref_keys::kShopBuyImpro));
  EXPECT_EQ(game.player().pExp, 143);
  EXPECT_EQ(game.player().pImprDamage, 2);
}

// A balance equal to the price is enough: 144 - 144 leaves 0. The monster panel gives way to the
// question and returns after the accept.
TEST_F(Shop, At144DnaTheConfirmationAsksAndAcceptingPaysRaisesAndSaves) {
  Levels(2, 0, 0);
  game.logic().setPlayerExp(144);
  EXPECT_EQ(Picture("buyImpro1"), "ui/plusActive");
  ASSERT_TRUE(BuyButton("buyImpro1").Click());
  EXPECT_TRUE(game.scene.subConfirmMenuBuy->activeSelf());
  EXPECT_FALSE(game.scene.objUIMonster->activeSelf());
  EXPECT_EQ(shop->subConfirmText->text(), "Do you really want to improve your <color=green>damage</color>?");
  EXPECT_EQ(shop->subConfirmCost->text(), "144");
  EXPECT_EQ(game.prefs().GetInt(pref_keys::kShopBuyImpro), GameLogic::IMPROVE_DAMAGE);

  ASSERT_TRUE(BuyButton("confirmMenuAccept").Click());
  EXPECT_EQ(game.player().pExp, 0);
  EXPECT_EQ(game.player().pImprDamage, 3);
  // The overall level starts at 1 and counts the upgrades: 3 + 0 + 0 + 1 = 4. The damage label
  // likewise shows the stored level plus one.
  EXPECT_EQ(game.player().plLevel, 4);
  EXPECT_EQ(shop->txtImproDamage->text(), "4");
  EXPECT_EQ(shop->txtPlayerLevel->text(), "Level: 4");
  EXPECT_EQ(shop->txtPlayerExp->text(), "0");
  EXPECT_EQ(shop->txtGameExp->text(), "0");
  EXPECT_EQ(shop->getCostImpro(GameLogic::IMPROVE_DAMAGE), 172);
  EXPECT_EQ(game.prefs().GetInt(pref_keys::kImproDamage), 3);
  EXPECT_EQ(game.prefs().GetInt(pref_keys::kDataExp), 0);
  EXPECT_FALSE(game.prefs().HasKey(pref_keys::kShopBuyImpro));
  EXPECT_FALSE(game.scene.subConfirmMenuBuy->activeSelf());
  EXPECT_TRUE(game.scene.objUIMonster->activeSelf());
}

TEST_F(Shop, TheThreeQuestionsAndCancelKeepsEverything) {
  game.logic().setPlayerExp(1000);
  const std::pair<const char*, const char*> cases[] = {
      {"buyImpro1", "Do you really want to improve your <color=green>damage</color>?"},
      {"buyImpro2", "Do you really want to improve your max <color=green>health</color>?"},
      {"buyImpro3", "Do you really want to improve your <color=green>speed</color>?"},
  };
  // One game serves all three passes, so each cancel must clean up fully or the next question
  // would start from leftover state.
  for (const auto& [button, question] : cases) {
    ASSERT_TRUE(BuyButton(button).Click()) << button;
    EXPECT_EQ(shop->subConfirmText->text(), question);
    EXPECT_EQ(shop->subConfirmCost->text(), "100");
    ASSERT_TRUE(BuyButton("confirmMenuCancel").Click());
    EXPECT_FALSE(game.prefs().HasKey(pref_keys::kShopBuyImpro));
    EXPECT_FALSE(game.scene.subConfirmMenuBuy->activeSelf());
  }
  EXPECT_EQ(game.player().pExp, 1000);
  EXPECT_EQ(game.player().plLevel, 1);
  EXPECT_EQ(shop->getCostImpro(GameLogic::IMPROVE_FREQUENCY), 100);
}

// The last purchase is made at level 16 and gives 17, the top. At 100 x 1.15^16, about 935, the
// million DNA covers it easily, so only the level can stop a further one.
TEST_F(Shop, LevelSixteenCanBeBoughtOnceMoreAndSeventeenHidesTheButton) {
  Levels(0, 16, 0);
  game.logic().setPlayerExp(1'000'000);
  EXPECT_TRUE(BuyButton("buyImpro2").gameObject().activeSelf());
  ASSERT_TRUE(BuyButton("buyImpro2").Click());
  ASSERT_TRUE(BuyButton("confirmMenuAccept").Click());
  EXPECT_EQ(game.player().pImprHealth, 17);
  EXPECT_EQ(shop->txtImproHealth->text(), "18");
  EXPECT_FALSE(BuyButton("buyImpro2").gameObject().activeSelf());
  // Its holder stays: the roster's switching and the shop's do not undo each other.
  EXPECT_TRUE(game.world().FindByName("buyImpro2Holder", true)->activeSelf());
  const std::int32_t dna = game.player().pExp;
  // Calls the shop directly because the button is hidden now; the limit has to hold in buyImpro
  // itself, not just in the hidden button.
  shop->buyImpro(GameLogic::IMPROVE_HEALTH);
  EXPECT_FALSE(game.scene.subConfirmMenuBuy->activeSelf());
  EXPECT_EQ(game.player().pExp, dna);
}

TEST_F(Shop, AcceptWithoutAPendingKindDoesNothing) {
  game.logic().setPlayerExp(500);
  shop->confirmMenuAccept();
  EXPECT_EQ(game.player().pExp, 500);
  EXPECT_EQ(game.player().plLevel, 1);
}

TEST_F(Shop, ThePriceChargedIsThePriceShownEvenWhenARemoteUpdateArrivesInBetween) {
  game.logic().setPlayerExp(1000);
  ASSERT_TRUE(BuyButton("buyImpro1").Click());
  EXPECT_EQ(shop->subConfirmCost->text(), "100");
  game.remote.Apply({{"baseCostMaxHealth", "100,150,200"}, {"baseCostDamage", "900,900,900"}});
  EXPECT_EQ(shop->getCostImpro(GameLogic::IMPROVE_DAMAGE), 900);
  ASSERT_TRUE(BuyButton("confirmMenuAccept").Click());
  // This 900 is 1000 - 100, the price shown in the question. Charging the new price, also 900,
  // would have left 100.
  EXPECT_EQ(game.player().pExp, 900);
  EXPECT_EQ(game.player().pImprDamage, 1);
}

// Accept checks balance and level again, since both can change after the question opened. A
// refusal for lack of DNA also closes the question.
TEST_F(Shop, AKindAlreadyAtTheTopOrABalanceThatFellShortBuysNothing) {
  game.logic().setPlayerExp(150);
  ASSERT_TRUE(BuyButton("buyImpro3").Click());
  game.logic().setPlayerExp(50);  // spent elsewhere while the question was open
  shop->confirmMenuAccept();
  EXPECT_EQ(game.player().pExp, 50);
  EXPECT_EQ(game.player().pImprSpeed, 0);
  EXPECT_FALSE(game.scene.subConfirmMenuBuy->activeSelf());

  Levels(17, 0, 0);
  game.logic().setPlayerExp(5000);
  // Plants the pending kind by hand, as the button is not offered at level 17. The 5000 DNA rules
  // out a refusal for lack of money.
  game.prefs().SetInt(pref_keys::kShopBuyImpro, GameLogic::IMPROVE_DAMAGE);
  shop->confirmMenuAccept();
  EXPECT_EQ(game.player().pExp, 5000);
  EXPECT_EQ(game.player().pImprDamage, 17);
}

// Levels and base costs belong to the selected monster: 150 x 1.2^6 = 447.9, cut to 447. The
// health price is compared with the rule itself, so that line pins its inputs rather than the
// digits.
TEST_F(Shop, TheSecondMonsterHasItsOwnPricesAndLevels) {
  game.logic().setPlayerExp(10'000);
  game.scene.monstersManager->ButtonRight();
  EXPECT_EQ(game.player().pImprDamage, 6);  // its start levels
  EXPECT_EQ(shop->getCostImpro(GameLogic::IMPROVE_DAMAGE), 447);  // 150 × 1.2^6
  EXPECT_EQ(shop->getCostImpro(GameLogic::IMPROVE_HEALTH), ImprovePrice(150.0f, 1.15f, 6));
  EXPECT_EQ(shop->txtImproDamage->text(), "7");
}

// The question belongs to the screen and the monster it was asked on: a round started
// under it (Enter plays from the menu), any other screen or another monster selected
// closes it, and nothing is bought, neither then nor by a later accept.
TEST(ShopQuestion, AChangeOfScreenOrMonsterClosesItUnbought) {
  struct Case {
    const char* name;
    // Lambdas without captures convert to this plain function pointer. An ASSERT inside one leaves
    // only the lambda, not the test.
    void (*change)(CoreGame&);
  };
  const Case cases[] = {
      {"a round (Enter)",
       [](CoreGame& g) { ASSERT_TRUE(g.world().FindByName("butStartGame", true)->GetComponent<Button>()->Click()); }},
      {"the right arrow", [](CoreGame& g) { g.scene.monstersManager->ButtonRight(); }},
      {"the left arrow", [](CoreGame& g) { g.scene.monstersManager->ButtonLeft(); }},
      {"the end-of-round screen", [](CoreGame& g) { g.logic().showInterface(GameLogic::INTERFACE_END_GAME); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new game for each case, with the save written before Start so that it begins with 5000 DNA
    // and the other monsters opened.
    CoreGame g;
    g.prefs().SetInt(pref_keys::kFirstStart, 1);
    g.prefs().SetInt(pref_keys::kLevel, 52);
    g.prefs().SetInt(pref_keys::kOpenedSecMonster, 1);
    g.prefs().SetInt(pref_keys::kOpenedThirdMonster, 1);
    g.prefs().SetInt(pref_keys::kDataExp, 5000);
    g.Start();
    ShopController& s = *g.scene.shopController;
    ASSERT_TRUE(g.world().FindByName("buyImpro1", true)->GetComponent<Button>()->Click());
    ASSERT_TRUE(g.scene.subConfirmMenuBuy->activeSelf());
    ASSERT_EQ(s.subConfirmCost->text(), "100");
    c.change(g);
    // Read after the change, because the arrows may have selected a monster with other levels. The
    // later accept must leave this value as it is.
    const std::int32_t damage = g.player().pImprDamage;
    EXPECT_FALSE(g.scene.subConfirmMenuBuy->activeSelf());
    EXPECT_FALSE(g.prefs().HasKey(pref_keys::kShopBuyImpro));
    // Returns to the menu to show that the question does not reappear with it and that the monster
    // panel is visible again.
    g.logic().showInterface(GameLogic::INTERFACE_MAIN_MENU);
    EXPECT_FALSE(g.scene.subConfirmMenuBuy->activeInHierarchy());
    EXPECT_TRUE(g.scene.objUIMonster->activeSelf());
    s.confirmMenuAccept();
    EXPECT_EQ(g.player().pExp, 5000);
    EXPECT_EQ(g.player().pImprDamage, damage);
  }
}

// Needs a second game because the fixture's own has already started, and the leftover kind must be
// in the prefs before Start. The 400 DNA would show a charge if the accept still found something
// to buy.
TEST_F(Shop, AStartLeavesNoPurchaseWaiting) {
  CoreGame second;
  second.prefs().SetInt(pref_keys::kFirstStart, 1);
  second.prefs().SetInt(pref_keys::kShopBuyImpro, 2);
  second.prefs().SetInt(pref_keys::kDataExp, 400);
  second.Start();
  EXPECT_FALSE(second.prefs().HasKey(pref_keys::kShopBuyImpro));
  EXPECT_FALSE(second.scene.subConfirmMenuBuy->activeSelf());
  second.scene.shopController->confirmMenuAccept();
  EXPECT_EQ(second.player().pExp, 400);
}

// Each list holds one base per monster, and the first monster uses the first entry. With 120 DNA,
// speed at 130 falls out of reach while health at 100 stays affordable. No click or balance change
// follows the update, so the update itself must redraw the buttons.
TEST_F(Shop, NewRemotePricesChangeTheAffordableLookAtOnce) {
  game.logic().setPlayerExp(120);
  EXPECT_EQ(Picture("buyImpro3"), "ui/plusActive");
  game.remote.Apply({{"baseCostMaxHealth", "100,150,200"}, {"baseCostSpeed", "130,150,200"}});
  EXPECT_EQ(Picture("buyImpro3"), "ui/plusInactive");
  EXPECT_EQ(Picture("buyImpro2"), "ui/plusActive");
}

// DNA from food counts double, so 50 takes the balance from 0 to 100, exactly the level 0 price,
// and the picture turns active.
TEST_F(Shop, EveryDnaGainRefreshesTheLabelsAndTheLook) {
  EXPECT_EQ(Picture("buyImpro1"), "ui/plusInactive");
  game.logic().addPlayerExp(50, GameLogic::typeofReceivedExp::food);
  EXPECT_EQ(shop->txtPlayerExp->text(), "100");
  EXPECT_EQ(shop->txtGameExp->text(), "100");
  EXPECT_EQ(Picture("buyImpro1"), "ui/plusActive");
}

}  // namespace
}  // namespace ma
