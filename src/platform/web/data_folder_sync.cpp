/*
 * Copies the in-memory data folder to IndexedDB and detects when its files change. One state
 * object on Module serialises the copies, and the two query functions read it. The watcher
 * compares file stamps between calls.
 */
#include "platform/web/data_folder_sync.h"

#include <emscripten.h>
#include <sys/stat.h>

#include <filesystem>
#include <system_error>

namespace ma {
namespace {

// State lives on Module so the page can tell when the record is safe to leave.
EM_JS(void, ma_persist_data_folder, (), {
  var s = Module.maPersist || (Module.maPersist = {running: false, again: false, finished: 0, failed: 0});
  if (s.running) {
    // Any number of requests during a copy collapse into one follow-up.
    s.again = true;
    return;
  }
  var run = function() {
    s.running = true;
    // Cleared before the copy starts, so a request arriving during it is not lost.
    s.again = false;
    // False selects the direction from memory to storage.
    FS.syncfs(false, function(e) {
      s.running = false;
      // Failures count as finished too, so a waiting page is not stuck.
      s.finished++;
      if (e) {
        s.failed++;
        err("saving the record to IndexedDB failed: " + e);
      }
      if (s.again) run();
    });
  };
  run();
});

EM_JS(int, ma_finished_persists, (), { return Module.maPersist ? Module.maPersist.finished : 0; });

EM_JS(int, ma_persist_pending, (), {
  var s = Module.maPersist;
  return s && (s.running || s.again) ? 1 : 0;
});

}  // namespace

void PersistDataFolder() { ma_persist_data_folder(); }
int FinishedPersists() { return ma_finished_persists(); }
bool PersistPending() { return ma_persist_pending() != 0; }

bool DataFolderWatcher::changed() {
  std::map<std::string, Stamp> now;
  std::error_code ec;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(folder_, ec)) {
    struct stat st {};
    if (::stat(entry.path().c_str(), &st) != 0 || !S_ISREG(st.st_mode)) continue;
    // Size backs up the time: a rewrite within one clock tick still shows if the length differs.
    now[entry.path().string()] =
        Stamp{static_cast<std::uintmax_t>(st.st_size),
              static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1'000'000'000 + st.st_mtim.tv_nsec};
  }
  const bool differs = now != files_;
  files_ = std::move(now);
  return differs;
}

}  // namespace ma
