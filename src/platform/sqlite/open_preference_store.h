#pragma once
// The game's preference store: the SQLite record in the data folder, or, when that
// record cannot be written, a record kept in memory for this session only, started
// from what the file holds whenever it can be read.

#include <filesystem>
#include <memory>
#include <string>

#include "platform/services/preference_store.h"

namespace ma {

// File name of the record inside the data folder.
inline constexpr const char* kPreferenceFileName = "prefs.sqlite3";

// Opens or creates `dataDir`/prefs.sqlite3, creating `dataDir` if needed. Never
// returns null. When the record cannot be written (a read-only folder or file, a full
// disk, no permission, a record of a newer version of the game, anything but a regular
// file at its path) it warns, leaves the file as it is and returns a
// MemoryPreferenceStore holding what the file holds (empty when it cannot be read);
// `notSaved`, when given, then says why progress will not be saved, and is cleared
// otherwise.
std::unique_ptr<PreferenceStore> OpenPreferenceStore(const std::filesystem::path& dataDir,
                                                     std::string* notSaved = nullptr);

}  // namespace ma
