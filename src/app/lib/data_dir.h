#pragma once

#include <filesystem>
#include <string>

namespace ma {

// The per-user data directory: the override when given, else
// $XDG_DATA_HOME/monster-arena, else ~/.local/share/monster-arena, else ./monster-arena-data.
std::filesystem::path ResolveDataDir(const std::string& override);

// File name of the log inside the data directory.
inline constexpr const char* kLogFileName = "monster-arena.log";

// Logs to stderr and to <dataDir>/monster-arena.log. Standard output stays free for
// the automation protocol and the headless summary line.
void InitLogging(const std::filesystem::path& dataDir, const std::string& level);

}  // namespace ma
