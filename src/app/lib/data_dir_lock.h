#pragma once
// One game per data directory: an exclusive lock on the folder itself, held for the
// life of the object (the system drops it when the process ends, however it ends). Two
// games writing one record would overwrite each other's progress. The folder is locked
// rather than a file in it, so deleting or replacing a file there lets no second game
// in; <dataDir>/monster-arena.lock is locked as well, for older builds of the game,
// which look only at that file, and for file systems that lock no folders.

#include <filesystem>
#include <string>

namespace ma {

inline constexpr const char* kDataDirLockName = "monster-arena.lock";
// The exit status of a game that found its data directory in use.
inline constexpr int kExitAlreadyRunning = 3;

class DataDirLock {
 public:
  enum class State {
    kHeld,           // this process holds the lock
    kHeldElsewhere,  // another process does: do not start
    kUnavailable,    // neither the folder nor a lock file can be locked (a read-only folder: nothing will be written)
  };

  explicit DataDirLock(const std::filesystem::path& dataDir);
  ~DataDirLock();
  DataDirLock(const DataDirLock&) = delete;
  DataDirLock& operator=(const DataDirLock&) = delete;

  State state() const { return state_; }
  // What went wrong, for kUnavailable.
  const std::string& error() const { return error_; }

 private:
  int folderFd_ = -1;
  int fileFd_ = -1;
  State state_ = State::kUnavailable;
  std::string error_;
};

}  // namespace ma
