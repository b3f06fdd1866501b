#include "app/lib/data_dir_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

namespace ma {
#ifndef __EMSCRIPTEN__
namespace {

// An exclusive lock without waiting: 0 when taken, else the errno (EWOULDBLOCK: held).
int TryLockExclusive(int fd) {
  int rc = 0;
  do {
    rc = ::flock(fd, LOCK_EX | LOCK_NB);
  } while (rc != 0 && errno == EINTR);
  return rc == 0 ? 0 : errno;
}

}  // namespace
#endif

DataDirLock::DataDirLock(const std::filesystem::path& dataDir) {
#ifdef __EMSCRIPTEN__
  // One page holds one game; the browser's storage has no second writer to keep out.
  (void)dataDir;
  state_ = State::kHeld;
#else
  std::error_code ec;
  std::filesystem::create_directories(dataDir, ec);
  folderFd_ = ::open(dataDir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folderFd_ >= 0) {
    const int error = TryLockExclusive(folderFd_);
    if (error == EWOULDBLOCK) {
      state_ = State::kHeldElsewhere;
      return;
    }
    if (error == 0) {
      state_ = State::kHeld;
    } else {  // a file system that locks no folders: the lock file has to do
      ::close(folderFd_);
      folderFd_ = -1;
    }
  }

  const std::filesystem::path file = dataDir / kDataDirLockName;
  fileFd_ = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (fileFd_ < 0) {
    // A read-only folder: try the lock file someone made before, if there is one.
    fileFd_ = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
  }
  if (fileFd_ < 0) {
    if (state_ != State::kHeld) error_ = std::strerror(errno);
    return;
  }
  const int error = TryLockExclusive(fileFd_);
  if (error == 0) {
    state_ = State::kHeld;
  } else if (error == EWOULDBLOCK) {
    state_ = State::kHeldElsewhere;  // an older build of the game runs there
  } else if (state_ != State::kHeld) {
    error_ = std::strerror(error);
  }
#endif
}

DataDirLock::~DataDirLock() {
  if (fileFd_ >= 0) ::close(fileFd_);
  if (folderFd_ >= 0) ::close(folderFd_);
}

}  // namespace ma
