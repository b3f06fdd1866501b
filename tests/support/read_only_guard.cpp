/*
 * Takes write access away from a path and finds out by trying whether that worked, instead of
 * trusting the mode bits. The constructor changes the mode, probes, falls back to the immutable
 * flag if writing still succeeds, and probes again for works_. The destructor undoes both.
 */
#include "support/read_only_guard.h"

#include <fcntl.h>
#include <unistd.h>

#if __has_include(<linux/fs.h>)
#include <linux/fs.h>
#include <sys/ioctl.h>
#define MA_HAS_IMMUTABLE_FLAG 1
#endif

#include <system_error>
#include <utility>

namespace ma::test {
namespace fs = std::filesystem;

ReadOnlyGuard::ReadOnlyGuard(fs::path path) : path_(std::move(path)) {
  const bool folder = fs::is_directory(path_);
  mode_ = fs::status(path_).permissions();
  fs::permissions(path_, folder ? fs::perms(0555) : fs::perms(0444));
  if (StillWritable(folder)) immutable_ = SetImmutable(true);
  works_ = !StillWritable(folder);
}

ReadOnlyGuard::~ReadOnlyGuard() {
  // The flag has to go first, because an immutable file refuses a change of mode.
  if (immutable_) SetImmutable(false);
  std::error_code ec;
  fs::permissions(path_, mode_, ec);
}

bool ReadOnlyGuard::StillWritable(bool folder) const {
  if (!folder) {
    const int fd = ::open(path_.c_str(), O_WRONLY | O_CLOEXEC);
    if (fd >= 0) ::close(fd);
    return fd >= 0;
  }
  // A folder cannot be opened for writing, so the probe is creating a file in it.
  const fs::path probe = path_ / "probe";
  const int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (fd < 0) return false;
  ::close(fd);
  ::unlink(probe.c_str());
  return true;
}

bool ReadOnlyGuard::SetImmutable(bool on) const {
#ifndef MA_HAS_IMMUTABLE_FLAG
  // No immutable flag here (the web build's file system): the mode alone has to do.
  (void)on;
  return false;
#else
  const int fd = ::open(path_.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return false;
  int flags = 0;
  bool done = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
  flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
  // If reading the flags failed, nothing is written back, which would otherwise wipe the other
  // flags.
  done = done && ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
  ::close(fd);
  return done;
#endif
}

}  // namespace ma::test
