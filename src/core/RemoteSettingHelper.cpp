/*
 * Keeps a set of tuning values in step with the remote configuration. Awake publishes the
 * component through Link, reads the values once and then subscribes, so a later update runs the
 * same read. That read copies plain numbers straight into their fields and list texts into
 * strings, which StringToOtherTypes then parses into arrays with one value per monster. ByMonster
 * serves those arrays to the getters and falls back to the first monster for a bad index.
 */
#include "core/RemoteSettingHelper.h"

#include <algorithm>
#include <string_view>
#include <vector>

#include <spdlog/spdlog.h>

#include "core/comma_list.h"
#include "core/remote_keys.h"
#include "platform/runtime/game_object.h"
#include "platform/services/services.h"
#include "platform/runtime/world.h"

namespace ma {

RemoteSettingHelper::~RemoteSettingHelper() {
  // Link is cleared only if it still points here, so destroying an older component does not unhook
  // a newer one.
  if (Link == this) Link = nullptr;
}

void RemoteSettingHelper::Awake() {
  Link = this;
  GetValuesFromRS();
  updated_ = world().remote().Connect([this] { GetValuesFromRS(); });
}

void RemoteSettingHelper::GetValuesFromRS() {
  const RemoteConfig& remote = world().remote();
  namespace k = remote_keys;
  // This one text stands for the whole group. The test comes before the first assignment, so a
  // configuration without it changes nothing at all.
  if (remote.GetString(k::kBaseCostMaxHealth).empty()) return;

  DNAforFoodMonster = remote.GetInt(k::kDNAforFoodMonster);
  biteButtonTimer = remote.GetFloat(k::kBiteButtonTimer);
  percentAddDamage = remote.GetInt(k::kPercentAddDamage);
  chanceCriticalDamage = remote.GetInt(k::kChanceCriticalDamage);
  coefToCriticBiteDamage = remote.GetFloat(k::kCoefToCriticBiteDamage);
  // A value of 45 becomes 30 and -2 becomes 0.
  delayShowEndGameButtons = std::clamp(remote.GetFloat(k::kDelayShowEndGameButtons), 0.0f, kLongestButtonsDelay);
  sBaseCostMaxHealth = remote.GetString(k::kBaseCostMaxHealth);
  sBaseCostDamage = remote.GetString(k::kBaseCostDamage);
  sBaseCostSpeed = remote.GetString(k::kBaseCostSpeed);
  sCoefficientsGrowthMaxHealth = remote.GetString(k::kCoefficientsGrowthMaxHealth);
  sCoefficientsGrowthDamage = remote.GetString(k::kCoefficientsGrowthDamage);
  sCoefficientsGrowthSpeed = remote.GetString(k::kCoefficientsGrowthSpeed);
  foodAmountToIncreaseDna = remote.GetInt(k::kFoodAmountToIncreaseDna);
  foodMultiply = remote.GetFloat(k::kFoodMultiplierToIncreaseDna);
  limitOfDNAIncreasing = remote.GetInt(k::kLimitOfDNAIncreasing);
  // Must follow the six string assignments, since it parses those members and not the
  // configuration.
  StringToOtherTypes();
}

void RemoteSettingHelper::StringToOtherTypes() {
  struct List {
    const std::string* text;
    std::array<float, 3>* values;
  };
  const std::array<List, 6> lists = {{
      {&sBaseCostMaxHealth, &baseCostMaxHealth},
      {&sBaseCostDamage, &baseCostDamage},
      {&sBaseCostSpeed, &baseCostSpeed},
      {&sCoefficientsGrowthMaxHealth, &coefficientsGrowthMaxHealth},
      {&sCoefficientsGrowthDamage, &coefficientsGrowthDamage},
      {&sCoefficientsGrowthSpeed, &coefficientsGrowthSpeed},
  }};
  // The pieces are views and own no characters, so the list texts must not change while they are
  // being read.
  std::array<std::vector<std::string_view>, 6> pieces;
  for (std::size_t l = 0; l < lists.size(); ++l) pieces[l] = SplitCommaList(*lists[l].text);

  // Index by index across all six lists; the first piece a list lacks, or an element
  // beyond the third, ends the reading and keeps what was stored until then.
  for (std::size_t i = 0; i < pieces[0].size(); ++i) {
    for (std::size_t l = 0; l < lists.size(); ++l) {
      // With "100,150,200" in the first list and a single piece in the second, index 1 still
      // stores 150 in the first list and then stops. The second list keeps its old values from
      // index 1 on, and index 2 is reached for none of the six.
      if (i >= lists[l].values->size() || i >= pieces[l].size()) return;
      (*lists[l].values)[i] = ReadListNumber(pieces[l][i]);
    }
  }
}

float RemoteSettingHelper::ByMonster(const std::array<float, 3>& values, int ID) const {
  // The sign is tested before the cast, because a negative index would turn into a huge unsigned
  // number.
  if (ID >= 0 && static_cast<std::size_t>(ID) < values.size()) return values[static_cast<std::size_t>(ID)];
  // One flag serves all six lists, so a component warns once, whichever getter met the bad index
  // first.
  if (!loggedBadIndex_) {
    spdlog::warn("remote settings: monster index {} is out of range, using the first monster's value", ID);
    loggedBadIndex_ = true;
  }
  return values[0];
}

}  // namespace ma
