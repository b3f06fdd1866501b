/*
 * Reads the selected monster's index from the record, leaving a bad stored number as it is.
 */
#include "meta/last_monster.h"

#include <spdlog/spdlog.h>

#include "core/pref_keys.h"
#include "meta/roster_rules.h"
#include "platform/services/preference_store.h"

namespace ma {

std::int32_t StoredLastMonster(const PreferenceStore& prefs, bool& logged) {
  const std::int64_t stored = prefs.GetInt(pref_keys::kLastMonster);
  // Compared at 64 bits before the cast: 4294967297 would otherwise narrow to 1 and pass.
  if (stored >= 0 && stored < kMonsterCount) return static_cast<std::int32_t>(stored);
  if (!logged) spdlog::warn("record: lastMonster {} is not a monster, the first monster is used", stored);
  logged = true;
  return 0;
}

}  // namespace ma
