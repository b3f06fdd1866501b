#pragma once
// Writes into a game's stored record (the SQLite preference file) between runs, as a
// record saved by an earlier session would hold it.

#include <filesystem>

namespace ma::test {

// Inserts or replaces an integer key.
void StoreInt(const std::filesystem::path& db, const char* key, long long value);

}  // namespace ma::test
