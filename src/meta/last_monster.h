#pragma once
// The monster selected last, as the record keeps it under "lastMonster". Prices,
// pictures and saved levels all index by it, so a stored number outside 0 to 2 (an
// edited or damaged record) reads as the first monster.

#include <cstdint>

namespace ma {

class PreferenceStore;

// 0 when the key is absent. A value outside 0 to 2 reads as 0 and writes a warning
// the first time for each `logged` flag.
std::int32_t StoredLastMonster(const PreferenceStore& prefs, bool& logged);

}  // namespace ma
