#pragma once
// Moving a damaged database out of the way, together with its -wal and -shm files,
// under a name that says when it happened: "prefs.sqlite3.corrupt-20261222T230102Z".

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>

namespace ma {

// "20261222T230102Z" for the given moment, in UTC.
std::string UtcStamp(std::chrono::system_clock::time_point when);

// Renames `file` (and `file`-wal, `file`-shm where present) beside itself with the
// ".corrupt-<stamp>" suffix; a "-2", "-3", ... is added if that name is taken.
// Returns the new name of the main file, or nothing if it could not be moved.
std::optional<std::filesystem::path> SetAsideFile(const std::filesystem::path& file,
                                                  std::chrono::system_clock::time_point when,
                                                  std::string& error);

}  // namespace ma
