#pragma once
// One game per data directory: an exclusive lock on <dataDir>/monster-arena.lock,
// held for the life of the object (the system drops it when the process ends, however
// it ends). Two games writing one record would overwrite each other's progress.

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
    kUnavailable,    // no lock file can be made (a read-only folder: nothing will be written)
  };

  explicit DataDirLock(const std::filesystem::path& dataDir);
  ~DataDirLock();
  DataDirLock(const DataDirLock&) = delete;
  DataDirLock& operator=(const DataDirLock&) = delete;

  State state() const { return state_; }
  // What went wrong, for kUnavailable.
  const std::string& error() const { return error_; }

 private:
  int fd_ = -1;
  State state_ = State::kUnavailable;
  std::string error_;
};

}  // namespace ma
