/*
 * Checks which pictures a creature wears and how deep its parts lie. changeSkin takes the damage,
 * health and speed levels, turns each into a picture index and dresses the given object according
 * to its tag: the player and the menu's monster as the selected monster, a bot as any of the
 * three. The SkinController keeps the indices and the renderers of the creature dressed last.
 * ChangeSkin and a monster selection work on that creature, so the order of the calls decides who
 * is repainted.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "core/pref_keys.h"
#include "core_fixture.h"
#include "meta/MenuMonsterController.h"
#include "meta/MonstersManager.h"
#include "meta/SkinController.h"
#include "meta/skin_rules.h"

namespace ma {
namespace {

using test::CoreGame;

TEST(SkinRules, OnePicturePerThreeLevelsAndTheNearestEndOutsideTheList) {
  // The index is the level divided by 3 without the remainder: 2 gives 0, 3 gives 1 and 17 gives
  // 5.
  const std::pair<std::int32_t, std::int32_t> levels[] = {{0, 0}, {2, 0}, {3, 1}, {5, 1}, {9, 3}, {15, 5}, {17, 5}};
  for (const auto& [level, index] : levels) EXPECT_EQ(SkinPictureIndex(level), index) << level;
  // The second argument is the number of pictures. With 6 of them the last index is 5, so 6
  // becomes 5 and -1 becomes 0; an empty list has no nearest end and gives no index.
  EXPECT_EQ(ClampPictureIndex(3, 6), std::optional<std::size_t>{3});
  EXPECT_EQ(ClampPictureIndex(-1, 6), std::optional<std::size_t>{0});
  EXPECT_EQ(ClampPictureIndex(6, 6), std::optional<std::size_t>{5});
  EXPECT_EQ(ClampPictureIndex(1000, 2), std::optional<std::size_t>{1});
  EXPECT_EQ(ClampPictureIndex(0, 0), std::nullopt);
}

std::string Pic(const SpriteRenderer* r) { return r->sprite.name; }
float Depth(const SpriteRenderer* r) { return r->gameObject().localPosition().z; }

class Skins : public ::testing::Test {
 protected:
  // Best level 52 and both opened keys make any stored monster usable, and FirstStart keeps the
  // record from being wiped. A test that needs further preferences has to set them before this
  // call.
  void Start(std::int64_t lastMonster = 0) {
    game.prefs().SetInt(pref_keys::kFirstStart, 1);
    game.prefs().SetInt(pref_keys::kLastMonster, lastMonster);
    game.prefs().SetInt(pref_keys::kLevel, 52);
    game.prefs().SetInt(pref_keys::kOpenedSecMonster, 1);
    game.prefs().SetInt(pref_keys::kOpenedThirdMonster, 1);
    game.Start();
    skins = game.scene.skinController;
  }
  CoreGame game;
  SkinController* skins = nullptr;
};

TEST_F(Skins, ThePlayerWearsThePictureOfEachLevelAtItsPlaceAndDepth) {
  Start(0);
  // Damage 5 gives picture 1, health 9 gives body 3 and speed 17 gives 5. The tail has no level of
  // its own and follows the speed.
  skins->changeSkin(*game.scene.player, 5, 9, 17);
  const PlayerController& p = game.player();
  EXPECT_EQ(skins->elem_dmg_index, 1);
  EXPECT_EQ(skins->elem_body_index, 3);
  EXPECT_EQ(skins->elem_speed_index, 5);
  EXPECT_EQ(Pic(p.sprDamageLeft), "monster/0/damageLeft/1");
  // The right side wears the left picture, mirrored by flipX.
  EXPECT_EQ(Pic(p.sprDamageRight), "monster/0/damageLeft/1");
  EXPECT_TRUE(p.sprDamageRight->flipX);
  EXPECT_EQ(Pic(p.sprBody), "monster/0/body/3");
  EXPECT_EQ(Pic(p.sprSpeedLeft), "monster/0/speedLeft/5");
  EXPECT_EQ(Pic(p.sprSpeedRight), "monster/0/speedLeft/5");
  EXPECT_EQ(Pic(p.sprTail), "monster/0/tail/5");
  EXPECT_EQ(p.sprDamageLeft->gameObject().localPosition(), (Vec3{-0.398f, 0.133f, 0.1f}));
  EXPECT_EQ(p.sprDamageRight->gameObject().localPosition(), (Vec3{0.398f, 0.133f, 0.1f}));
  EXPECT_EQ(p.sprSpeedLeft->gameObject().localPosition(), (Vec3{-0.199f, -0.405f, 0.1f}));
  EXPECT_EQ(p.sprSpeedRight->gameObject().localPosition(), (Vec3{0.199f, -0.406f, 0.1f}));
  EXPECT_EQ(p.sprTail->gameObject().localPosition(), (Vec3{-0.002f, -0.598f, 0.1f}));
  EXPECT_EQ(skins->objSprBody, p.sprBody);
}

struct DepthCase {
  std::int64_t lastMonster;
  // The menu and the player use opposite signs: the parts lie at -0.1 on the menu's monster and at
  // 0.1 on the player. The tail shares the depth of the parts, except for the second monster,
  // where its sign is reversed.
  float menuParts, menuTail, playerParts, playerTail;
};

// WithParamInterface adds the parameter to the existing fixture; TestWithParam would bring in a
// second Test base.
class SkinDepths : public Skins, public ::testing::WithParamInterface<DepthCase> {};

TEST_P(SkinDepths, TheTailDepthFollowsTheMonsterSelectedLast) {
  const DepthCase& c = GetParam();
  Start(c.lastMonster);
  const MenuMonsterController& menu = *game.scene.menuMonsterController;
  skins->changeSkin(*game.scene.objMenuMonster, 0, 0, 0);
  for (const SpriteRenderer* r : {menu.sprDamageLeft, menu.sprDamageRight, menu.sprSpeedLeft, menu.sprSpeedRight})
    EXPECT_FLOAT_EQ(Depth(r), c.menuParts);
  EXPECT_FLOAT_EQ(Depth(menu.sprTail), c.menuTail);
  skins->changeSkin(*game.scene.player, 0, 0, 0);
  EXPECT_FLOAT_EQ(Depth(game.player().sprDamageLeft), c.playerParts);
  EXPECT_FLOAT_EQ(Depth(game.player().sprTail), c.playerTail);
  EXPECT_EQ(Pic(game.player().sprBody), "monster/" + std::to_string(c.lastMonster) + "/body/0");
}

INSTANTIATE_TEST_SUITE_P(ByLastMonster, SkinDepths,
                         ::testing::Values(DepthCase{0, -0.1f, -0.1f, 0.1f, 0.1f}, DepthCase{1, -0.1f, 0.1f, 0.1f, -0.1f},
                                           DepthCase{2, -0.1f, -0.1f, 0.1f, 0.1f}));

TEST_F(Skins, BotsWearAnyMonsterAndThePlayerStillWearsTheSelectedOne) {
  Start(1);
  std::set<std::string> bodies;
  EnemyController& bot = *game.scene.enemies[0];
  // The bot is dressed many times because one dressing shows a single monster, and the set must
  // end with all three.
  for (int i = 0; i < 60; ++i) {
    skins->changeSkin(bot.gameObject(), 0, 0, 0);
    bodies.insert(Pic(bot.sprBody));
  }
  EXPECT_EQ(bodies, (std::set<std::string>{"monster/0/body/0", "monster/1/body/0", "monster/2/body/0"}));
  skins->changeSkin(*game.scene.player, 0, 3, 0);
  EXPECT_EQ(Pic(game.player().sprBody), "monster/1/body/1");
  // The bots left other picture sets in the controller, so dressing the player has to put the
  // selected monster's set back.
  EXPECT_EQ(skins->sprBody, skins->monsterSkins[1].sprBody);
}

TEST_F(Skins, EveryBotIsDressedWhenARoundIsPopulated) {
  Start(0);
  std::set<std::string> bodies;
  for (int round = 0; round < 4; ++round) {
    game.logic().startNewGame();
    for (const EnemyController* bot : game.scene.enemies) {
      EXPECT_EQ(Pic(bot->sprBody).rfind("monster/", 0), 0u);
      EXPECT_EQ(Depth(bot->sprDamageLeft), 0.1f);
      // Nine characters are "monster/" and the digit, so the set counts monsters and not pictures.
      bodies.insert(Pic(bot->sprBody).substr(0, 9));
    }
  }
  EXPECT_EQ(bodies.size(), 3u);  // all three monsters among the bots
}

TEST_F(Skins, AnyOtherTagOnlyChangesTheIndicesAndOutOfRangeLevelsWearTheEnds) {
  Start(0);
  GameObject& food = *game.scene.food[0];
  const std::string before = food.GetComponent<SpriteRenderer>()->sprite.name;
  const Vec3 at = food.localPosition();
  skins->changeSkin(food, 9, 9, 9);
  // 9 / 3 = 3 is stored even though the food's picture and place stay as they were.
  EXPECT_EQ(skins->elem_dmg_index, 3);
  EXPECT_EQ(food.GetComponent<SpriteRenderer>()->sprite.name, before);
  EXPECT_EQ(food.localPosition(), at);

  // -4 gives a negative index and wears picture 0; 40 / 3 = 13 is past the six bodies and wears
  // the last, 5.
  skins->changeSkin(*game.scene.player, -4, 40, 17);
  EXPECT_EQ(Pic(game.player().sprDamageLeft), "monster/0/damageLeft/0");
  EXPECT_EQ(Pic(game.player().sprBody), "monster/0/body/5");
}

TEST_F(Skins, ChangeSkinRepicturesTheCreatureDressedLastWithItsIndices) {
  Start(0);
  // Levels 6, 3 and 12 give the indices 2, 1 and 4. ChangeSkin gets no levels and uses these again
  // with another monster's pictures.
  skins->changeSkin(*game.scene.objMenuMonster, 6, 3, 12);
  skins->ChangeSkin(2);
  const MenuMonsterController& menu = *game.scene.menuMonsterController;
  EXPECT_EQ(Pic(menu.sprDamageLeft), "monster/2/damageLeft/2");
  EXPECT_EQ(Pic(menu.sprBody), "monster/2/body/1");
  EXPECT_EQ(Pic(menu.sprTail), "monster/2/tail/4");
  skins->ChangeSkin(7);  // no such monster: the first one's sets
  EXPECT_EQ(Pic(menu.sprBody), "monster/0/body/1");
}

TEST_F(Skins, SelectingTheSecondMonsterPutsTheLastDressedTailAboveTheBody) {
  Start(0);
  const MenuMonsterController& menu = *game.scene.menuMonsterController;
  EXPECT_FLOAT_EQ(Depth(menu.sprTail), -0.1f);
  game.scene.monstersManager->ButtonRight();
  // The controller must still point at the menu's monster, because the tail moved is that of the
  // creature dressed last.
  EXPECT_EQ(skins->objSprTail, menu.sprTail);
  EXPECT_FLOAT_EQ(Depth(menu.sprTail), 0.1f);
  EXPECT_FLOAT_EQ(Depth(menu.sprDamageLeft), -0.1f);
  // The second monster starts with health 6, and 6 / 3 = 2.
  EXPECT_EQ(Pic(menu.sprBody), "monster/1/body/2");
  game.scene.monstersManager->ButtonRight();
  EXPECT_FLOAT_EQ(Depth(menu.sprTail), -0.1f);
}

TEST_F(Skins, AtStartUpTheMenuMonsterAndThePlayerWearTheStoredMonster) {
  // Set before Start, which loads them for the stored third monster. Health 12 gives body 4 on
  // both the menu's monster and the player.
  game.prefs().SetInt(pref_keys::kImproHealth3, 12);
  game.prefs().SetInt(pref_keys::kImproDamage3, 1);
  Start(2);
  EXPECT_EQ(game.scene.monstersManager->currentMonster, 2);
  EXPECT_EQ(Pic(game.scene.menuMonsterController->sprBody), "monster/2/body/4");
  EXPECT_EQ(Pic(game.player().sprBody), "monster/2/body/4");
}

}  // namespace
}  // namespace ma
