#pragma once
// The game's preference store: the SQLite record in the data folder, or, when that
// folder cannot be written, a record kept in memory for this session only.

#include <filesystem>
#include <memory>

#include "platform/preference_store.h"

namespace ma {

// File name of the record inside the data folder.
inline constexpr const char* kPreferenceFileName = "prefs.sqlite3";

// Opens or creates `dataDir`/prefs.sqlite3, creating `dataDir` if needed. Never
// returns null: when nothing can be written there it warns and returns a
// MemoryPreferenceStore.
std::unique_ptr<PreferenceStore> OpenPreferenceStore(const std::filesystem::path& dataDir);

}  // namespace ma
