#pragma once

#include <filesystem>
#include <string>

namespace ma {

// Where the game keeps its files. The record (and the analytics log) is the player's
// data; the log is state worth keeping but not backing up; the tuning documents
// fetched over http are a cache that may go at any time. With --data-dir all three
// are that one folder.
struct GameFolders {
  std::filesystem::path data;   // prefs.sqlite3, its lock, analytics.ndjson
  std::filesystem::path state;  // monster-arena.log
  std::filesystem::path cache;  // remote-config-<address>.json

  // Every file in one folder (--data-dir, the tests, the web page's mount).
  static GameFolders InOne(const std::filesystem::path& folder) { return {folder, folder, folder}; }
};

// The per-user data directory: the override when given, else
// $XDG_DATA_HOME/monster-arena, else ~/.local/share/monster-arena, else ./monster-arena-data.
std::filesystem::path ResolveDataDir(const std::string& override);

// The three folders: the override for all of them when given; else the data folder
// above, the log in $XDG_STATE_HOME/monster-arena (else ~/.local/state/monster-arena)
// and the tuning cache in $XDG_CACHE_HOME/monster-arena (else ~/.cache/monster-arena);
// without a home, all three in ./monster-arena-data. An empty variable counts as unset.
GameFolders ResolveGameFolders(const std::string& dataDirOverride);

// File name of the log inside the state folder.
inline constexpr const char* kLogFileName = "monster-arena.log";

// Logs to stderr and to <stateDir>/monster-arena.log. Standard output stays free for
// the automation protocol and the headless summary line.
void InitLogging(const std::filesystem::path& stateDir, const std::string& level);

}  // namespace ma
