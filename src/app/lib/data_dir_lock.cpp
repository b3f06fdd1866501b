#include "app/lib/data_dir_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

namespace ma {

DataDirLock::DataDirLock(const std::filesystem::path& dataDir) {
#ifdef __EMSCRIPTEN__
  // One page holds one game; the browser's storage has no second writer to keep out.
  (void)dataDir;
  state_ = State::kHeld;
#else
  std::error_code ec;
  std::filesystem::create_directories(dataDir, ec);
  const std::filesystem::path file = dataDir / kDataDirLockName;
  fd_ = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (fd_ < 0) {
    // A read-only folder: try the lock file someone made before, if there is one.
    fd_ = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
  }
  if (fd_ < 0) {
    error_ = std::strerror(errno);
    return;
  }
  int rc = 0;
  do {
    rc = ::flock(fd_, LOCK_EX | LOCK_NB);
  } while (rc != 0 && errno == EINTR);
  if (rc == 0) {
    state_ = State::kHeld;
  } else if (errno == EWOULDBLOCK) {
    state_ = State::kHeldElsewhere;
  } else {
    error_ = std::strerror(errno);
  }
#endif
}

DataDirLock::~DataDirLock() {
  if (fd_ >= 0) ::close(fd_);
}

}  // namespace ma
