/*
 * Checks how RemoteSettingHelper turns the values of a RemoteConfig into the numbers the game
 * reads. The fixture puts the helper into a World; Wake makes it read what the service holds, and
 * a later Arrive hands it a new set through the service. A set counts only if it holds
 * baseCostMaxHealth, the switch key; then the settings are read again, and a missing number
 * becomes 0. The second half covers the six comma lists, which are read together and not one after
 * another.
 */
#include <gtest/gtest.h>

#include <array>
#include <limits>
#include <memory>
#include <string>

#include "core/RemoteSettingHelper.h"
#include "core/remote_keys.h"
#include "platform/runtime/game_object.h"
#include "platform/services/services.h"
#include "platform/runtime/world.h"

namespace ma {
namespace {

using Floats = std::array<float, 3>;

class RemoteSettings : public ::testing::Test {
 protected:
  void SetUp() override {
    services_.remote = &remote_;
    world_ = std::make_unique<World>(&services_);
    helper_ = world_->CreateObject("GameLogic").AddComponent<RemoteSettingHelper>();
  }
  // Wakes the scene: the helper reads what the service holds now.
  RemoteSettingHelper& Wake() {
    world_->FinishLoading();
    return *helper_;
  }
  // A new set of values arrives.
  void Arrive(const nlohmann::json& doc) { ASSERT_TRUE(remote_.Apply(doc)); }

  // world_ is built with a pointer to services_, which points to remote_. Members are destroyed in
  // reverse order, so the world goes before the services it uses; keep this order.
  RemoteConfig remote_;
  Services services_;
  std::unique_ptr<World> world_;
  // Not owned: the world creates the component, so this must not be used after world_.reset().
  RemoteSettingHelper* helper_ = nullptr;
};

TEST_F(RemoteSettings, BuiltInValuesWithoutAnyConfiguration) {
  const auto& r = Wake();
  EXPECT_EQ(RemoteSettingHelper::Link, &r);
  EXPECT_EQ(r.GetDNAforFoodMonster(), 30);
  EXPECT_EQ(r.GetBiteButtonTimer(), 0.01f);
  EXPECT_EQ(r.GetPercentAddDamage(), 20);
  EXPECT_EQ(r.GetChanceCriticalDamage(), 10);
  EXPECT_EQ(r.GetCoefToCriticBiteDamage(), 1.5f);
  EXPECT_EQ(r.GetDelayShowEndGameButtons(), 1.0f);
  for (int id = 0; id < 3; ++id) {
    EXPECT_EQ(r.GetBaseCostsMaxHealth(id), 100.0f + 50.0f * static_cast<float>(id));
    EXPECT_EQ(r.GetBaseCostDamage(id), 100.0f + 50.0f * static_cast<float>(id));
    EXPECT_EQ(r.GetBaseCostSpeed(id), 100.0f + 50.0f * static_cast<float>(id));
    EXPECT_EQ(r.GetCoefficientsGrowthMaxHealth(id), 1.15f);
    EXPECT_EQ(r.GetCoefficientsGrowthDamage(id), 1.2f);
    EXPECT_EQ(r.GetCoefficientsGrowthSpeed(id), 1.17f);
  }
  EXPECT_EQ(r.GetFoodAmountToIncreaseDna(), 20);
  EXPECT_EQ(r.GetFoodMultiply(), 2.0f);
  EXPECT_EQ(r.GetLimitOfDNAIncreasing(), 10);
}

TEST_F(RemoteSettings, ReadsWhenCreated) {
  // The values are in the service before Wake, so the helper must read it on waking and not just
  // wait for the next update.
  Arrive({{"baseCostMaxHealth", "1,2,3"}, {"DNAforFoodMonster", 44}, {"foodMultiplierToIncreaseDna", 3.5}});
  const auto& r = Wake();
  EXPECT_EQ(r.GetDNAforFoodMonster(), 44);
  EXPECT_EQ(r.GetFoodMultiply(), 3.5f);
  EXPECT_EQ(r.sBaseCostMaxHealth, "1,2,3");
}

TEST_F(RemoteSettings, WithoutTheSwitchKeyNothingChanges) {
  Wake();
  // Both keys are known, but without baseCostMaxHealth the whole set is passed over and 30 and 100
  // stay.
  Arrive({{"DNAforFoodMonster", 50}, {"baseCostDamage", "1,2,3"}});
  EXPECT_EQ(helper_->GetDNAforFoodMonster(), 30);
  EXPECT_EQ(helper_->GetBaseCostDamage(0), 100.0f);
  Arrive({{"baseCostMaxHealth", ""}, {"DNAforFoodMonster", 50}});
  EXPECT_EQ(helper_->GetDNAforFoodMonster(), 30);
}

TEST_F(RemoteSettings, WithTheSwitchKeyMissingKeysBecomeZero) {
  Wake();
  // The switch key alone makes the helper reread its numbers, and the absent ones come back as 0,
  // not as the built-in values: 30 becomes 0. A set meant to change one number must therefore
  // carry the others too.
  Arrive({{"baseCostMaxHealth", "100,150,200"}});
  const auto& r = *helper_;
  EXPECT_EQ(r.GetDNAforFoodMonster(), 0);
  EXPECT_EQ(r.GetBiteButtonTimer(), 0.0f);
  EXPECT_EQ(r.GetPercentAddDamage(), 0);
  EXPECT_EQ(r.GetChanceCriticalDamage(), 0);
  EXPECT_EQ(r.GetCoefToCriticBiteDamage(), 0.0f);
  EXPECT_EQ(r.GetDelayShowEndGameButtons(), 0.0f);
  EXPECT_EQ(r.GetFoodAmountToIncreaseDna(), 0);
  EXPECT_EQ(r.GetFoodMultiply(), 0.0f);
  EXPECT_EQ(r.GetLimitOfDNAIncreasing(), 0);
  EXPECT_EQ(r.sBaseCostDamage, "");
}

TEST_F(RemoteSettings, EveryUpdateRereadsAndNothingRestoresTheBuiltInValues) {
  Wake();
  Arrive({{"baseCostMaxHealth", "1,2,3"}, {"DNAforFoodMonster", 50}});
  EXPECT_EQ(helper_->GetDNAforFoodMonster(), 50);
  Arrive({{"baseCostMaxHealth", "1,2,3"}, {"DNAforFoodMonster", 70}});
  EXPECT_EQ(helper_->GetDNAforFoodMonster(), 70);
  // The empty set lacks the switch key, so 70 and the first cost of 1 stay; the built-in 30 and
  // 100 don't come back.
  Arrive(nlohmann::json::object());
  EXPECT_EQ(helper_->GetDNAforFoodMonster(), 70);
  EXPECT_EQ(helper_->GetBaseCostsMaxHealth(0), 1.0f);
}

TEST_F(RemoteSettings, ValuesOfTheWrongKindReadAsTheServiceGivesThem) {
  Wake();
  // Integers stop at the 32-bit limits, so 1e20 reads as the largest value, while a float out of
  // range, such as 1e300, reads as 0 and not as infinity. Text without a number and true read as 0
  // as well.
  Arrive({{"baseCostMaxHealth", 100},
          {"DNAforFoodMonster", "lots"},
          {"percentAddDamage", 1e20},
          {"chanceCriticalDamage", -1e20},
          {"biteButtonTimer", "nan"},
          {"coefToCriticBiteDamage", 1e300},
          {"limitOfDNAIncreasing", true},
          {"baseCostDamage", nlohmann::json::array({1, 2, 3})}});
  const auto& r = *helper_;
  EXPECT_EQ(r.GetDNAforFoodMonster(), 0);
  EXPECT_EQ(r.GetPercentAddDamage(), std::numeric_limits<std::int32_t>::max());
  EXPECT_EQ(r.GetChanceCriticalDamage(), std::numeric_limits<std::int32_t>::min());
  EXPECT_EQ(r.GetBiteButtonTimer(), 0.0f);
  EXPECT_EQ(r.GetCoefToCriticBiteDamage(), 0.0f);
  EXPECT_EQ(r.GetLimitOfDNAIncreasing(), 0);
  // A number under a list key is a one-piece list; the array is no text at all.
  EXPECT_EQ(r.sBaseCostMaxHealth, "100");
  EXPECT_EQ(r.GetBaseCostsMaxHealth(0), 100.0f);
  EXPECT_EQ(r.GetBaseCostDamage(0), 0.0f);
  // The single piece ends the list reading before index 1 is stored, so the built-in 150 stays.
  EXPECT_EQ(r.GetBaseCostsMaxHealth(1), 150.0f);
}

// The end-of-round buttons come after this delay: it is read as 0..30 s, so no tuning
// leaves the end of a round without them for good.
TEST_F(RemoteSettings, TheEndOfRoundButtonsDelayIsReadAsZeroToThirtySeconds) {
  struct Case {
    nlohmann::json tuned;
    float read;
  };
  // 30 is the last value taken as it is: 31 becomes 30 and -5 becomes 0. The text 1e38 is read as
  // a number first and then limited.
  const Case cases[] = {
      {1e38, 30.0f}, {31.0, 30.0f}, {30.0, 30.0f}, {12.5, 12.5f}, {0.0, 0.0f}, {-5.0, 0.0f}, {"1e38", 30.0f},
  };
  Wake();
  for (const Case& c : cases) {
    Arrive({{"baseCostMaxHealth", "1,2,3"}, {"delayShowEndGameButtons", c.tuned}});
    EXPECT_EQ(helper_->GetDelayShowEndGameButtons(), c.read) << c.tuned.dump();
  }
}

TEST_F(RemoteSettings, AMonsterIndexOutOfRangeReadsTheFirstMonster) {
  Wake();
  // Three different pieces tell the monsters apart: -1, 3 and 1000 fall back to 7, the first
  // piece, while index 2 still reads 9.
  Arrive({{"baseCostMaxHealth", "7,8,9"}, {"baseCostDamage", "7,8,9"}, {"baseCostSpeed", "7,8,9"},
          {"coefficientsGrowthMaxHealth", "7,8,9"}, {"coefficientsGrowthDamage", "7,8,9"},
          {"coefficientsGrowthSpeed", "7,8,9"}});
  for (int id : {-1, 3, 1000}) {
    EXPECT_EQ(helper_->GetBaseCostsMaxHealth(id), 7.0f) << id;
    EXPECT_EQ(helper_->GetCoefficientsGrowthSpeed(id), 7.0f) << id;
  }
  EXPECT_EQ(helper_->GetBaseCostSpeed(2), 9.0f);
}

TEST_F(RemoteSettings, AnUpdateAfterTheSceneEndedReachesNoOne) {
  Wake();
  // remote_ outlives the world, so the helper must have left both Link and the service's updates
  // before it goes; otherwise the next set would call into a destroyed object.
  world_.reset();
  EXPECT_EQ(RemoteSettingHelper::Link, nullptr);
  Arrive({{"baseCostMaxHealth", "1,2,3"}});
}

// --- The comma-list reader across the six lists.

struct ListCase {
  const char* name;
  nlohmann::json doc;
  std::array<Floats, 6> expected;  // max health, damage, speed costs; their three growths
};

// Before each case the lists hold these values, so what a case leaves alone shows.
const nlohmann::json kEarlier = {
    {"baseCostMaxHealth", "11,12,13"},          {"baseCostDamage", "21,22,23"},
    {"baseCostSpeed", "31,32,33"},              {"coefficientsGrowthMaxHealth", "41,42,43"},
    {"coefficientsGrowthDamage", "51,52,53"},   {"coefficientsGrowthSpeed", "61,62,63"},
};

nlohmann::json With(std::initializer_list<std::pair<const char*, const char*>> lists) {
  nlohmann::json doc = nlohmann::json::object();
  for (const auto& [key, text] : lists) doc[key] = text;
  return doc;
}

// RemoteSettings already derives from Test, so only the parameter part is added; TestWithParam
// would bring in a second Test base.
class RemoteSettingsLists : public RemoteSettings, public ::testing::WithParamInterface<ListCase> {};

// The lists are read across: piece 0 of all six, then piece 1, then piece 2, in the order max
// health, damage, speed and their three growths. The first list without the wanted piece ends the
// reading for all, and elements not reached keep their values from kEarlier.
TEST_P(RemoteSettingsLists, ReadsIndexByIndexAndStopsAtTheFirstMissingPiece) {
  Wake();
  Arrive(kEarlier);
  Arrive(GetParam().doc);
  const auto& r = *helper_;
  const std::array<Floats, 6> got = {r.baseCostMaxHealth,           r.baseCostDamage,
                                     r.baseCostSpeed,               r.coefficientsGrowthMaxHealth,
                                     r.coefficientsGrowthDamage,    r.coefficientsGrowthSpeed};
  for (std::size_t l = 0; l < 6; ++l)
    for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(got[l][i], GetParam().expected[l][i]) << "list " << l << " element " << i;
}

// In the short-list case piece 0 is stored for all six. At piece 1, 150 and 2 are stored, then
// speed has only its 5 and the reading ends, so speed keeps 32 and the growths keep 42, 52 and 62.
// In the switch-key case the five absent lists still count as one piece that reads 0. A piece that
// is no number stores 0 but doesn't end the reading: inf,,7 gives 0, 0, 7.
INSTANTIATE_TEST_SUITE_P(
    Cases, RemoteSettingsLists,
    ::testing::Values(
        ListCase{"three_pieces_each",
                 With({{"baseCostMaxHealth", "100,150,200"}, {"baseCostDamage", "120,160,220"},
                       {"baseCostSpeed", "1,2,3"}, {"coefficientsGrowthMaxHealth", "1.1,1.2,1.3"},
                       {"coefficientsGrowthDamage", "2,2,2"}, {"coefficientsGrowthSpeed", "3,3,3"}}),
                 {{{100, 150, 200}, {120, 160, 220}, {1, 2, 3}, {1.1f, 1.2f, 1.3f}, {2, 2, 2}, {3, 3, 3}}}},
        ListCase{"only_the_switch_key",
                 With({{"baseCostMaxHealth", "100,150,200"}}),
                 {{{100, 150, 13}, {0, 22, 23}, {0, 32, 33}, {0, 42, 43}, {0, 52, 53}, {0, 62, 63}}}},
        ListCase{"two_pieces_keep_the_third_element",
                 With({{"baseCostMaxHealth", "100,150"}, {"baseCostDamage", "1,2,3"}, {"baseCostSpeed", "1,2,3"},
                       {"coefficientsGrowthMaxHealth", "1,2,3"}, {"coefficientsGrowthDamage", "1,2,3"},
                       {"coefficientsGrowthSpeed", "1,2,3"}}),
                 {{{100, 150, 13}, {1, 2, 23}, {1, 2, 33}, {1, 2, 43}, {1, 2, 53}, {1, 2, 63}}}},
        ListCase{"a_fourth_piece_is_ignored",
                 With({{"baseCostMaxHealth", "100,150,200,250"}, {"baseCostDamage", "1,2,3,4"},
                       {"baseCostSpeed", "1,2,3,4"}, {"coefficientsGrowthMaxHealth", "1,2,3,4"},
                       {"coefficientsGrowthDamage", "1,2,3,4"}, {"coefficientsGrowthSpeed", "1,2,3,4"}}),
                 {{{100, 150, 200}, {1, 2, 3}, {1, 2, 3}, {1, 2, 3}, {1, 2, 3}, {1, 2, 3}}}},
        ListCase{"a_short_list_in_the_middle_ends_the_reading",
                 With({{"baseCostMaxHealth", "100,150,200"}, {"baseCostDamage", "1,2,3"}, {"baseCostSpeed", "5"},
                       {"coefficientsGrowthMaxHealth", "1,2,3"}, {"coefficientsGrowthDamage", "1,2,3"},
                       {"coefficientsGrowthSpeed", "1,2,3"}}),
                 {{{100, 150, 13}, {1, 2, 23}, {5, 32, 33}, {1, 42, 43}, {1, 52, 53}, {1, 62, 63}}}},
        ListCase{"blanks_around_pieces",
                 With({{"baseCostMaxHealth", " 16, 100 ,8"}, {"baseCostDamage", "1,2,3"}, {"baseCostSpeed", "1,2,3"},
                       {"coefficientsGrowthMaxHealth", "1.15, 1.15 ,1.15"}, {"coefficientsGrowthDamage", "1,2,3"},
                       {"coefficientsGrowthSpeed", "1,2,3"}}),
                 {{{16, 100, 8}, {1, 2, 3}, {1, 2, 3}, {1.15f, 1.15f, 1.15f}, {1, 2, 3}, {1, 2, 3}}}},
        ListCase{"pieces_that_are_no_numbers_store_zero",
                 With({{"baseCostMaxHealth", "abc,nan,1e999"}, {"baseCostDamage", "inf,,7"}, {"baseCostSpeed", "1,2,3"},
                       {"coefficientsGrowthMaxHealth", "1,2,3"}, {"coefficientsGrowthDamage", "1,2,3"},
                       {"coefficientsGrowthSpeed", "1,2,3"}}),
                 {{{0, 0, 0}, {0, 0, 7}, {1, 2, 3}, {1, 2, 3}, {1, 2, 3}, {1, 2, 3}}}}),
    [](const ::testing::TestParamInfo<ListCase>& info) { return std::string(info.param.name); });

TEST(RemoteKeys, EveryKeyIsListedOnce) {
  // Compares the text of each pair, not the pointers; j starts after i, so no key meets itself.
  for (std::size_t i = 0; i < remote_keys::kAll.size(); ++i)
    for (std::size_t j = i + 1; j < remote_keys::kAll.size(); ++j)
      EXPECT_STRNE(remote_keys::kAll[i], remote_keys::kAll[j]);
  EXPECT_STREQ(remote_keys::kFoodMultiplierToIncreaseDna, "foodMultiplierToIncreaseDna");
}

}  // namespace
}  // namespace ma
