#pragma once
// The data folder of the web version is an IndexedDB mount: the page loads it into
// memory before the game starts, and what is written there reaches IndexedDB only
// when the folder is persisted. The watcher persists it after every frame in which a
// file there changed (the record's commit, a new cached tuning document), so a closed
// tab loses at most the last frame's changes. A persist asked for while one runs
// follows it, so the newest state always lands and no two run at once.

#include <cstdint>
#include <map>
#include <string>

namespace ma {

// The folder the page mounts and loads (see src/app/web/pre.js).
inline constexpr const char* kWebDataFolder = "/data";

// Starts copying the data folder to IndexedDB; returns at once.
void PersistDataFolder();

// Persists finished (successfully or not) since the page loaded, and whether one is
// running or waiting.
int FinishedPersists();
bool PersistPending();

class DataFolderWatcher {
 public:
  explicit DataFolderWatcher(std::string folder) : folder_(std::move(folder)) { changed(); }
  // Whether any file in the folder was added, removed or written since the last call.
  bool changed();
  // Persists the folder when it changed; once per frame.
  void PersistIfChanged() {
    if (changed()) PersistDataFolder();
  }

 private:
  struct Stamp {
    std::uintmax_t size = 0;
    std::int64_t mtime = 0;
    bool operator==(const Stamp&) const = default;
  };
  std::string folder_;
  std::map<std::string, Stamp> files_;
};

}  // namespace ma
