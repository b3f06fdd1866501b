#include "platform/sqlite/open_preference_store.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <spdlog/spdlog.h>
#include <string>
#include <system_error>

#include "platform/sqlite/sqlite_preference_store.h"

namespace ma {
namespace fs = std::filesystem;

namespace {

// Whether a new file can be made in `dir`: SQLite needs that for its journal files,
// so it is tried for real rather than judged from permission bits.
bool CanCreateFilesIn(const fs::path& dir, std::string& error) {
  const fs::path probe = dir / (".prefs-write-probe-" + std::to_string(::getpid()));
  const int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (fd < 0) {
    error = std::strerror(errno);
    return false;
  }
  ::close(fd);
  ::unlink(probe.c_str());
  return true;
}

std::unique_ptr<PreferenceStore> InMemory(const fs::path& where, const std::string& why) {
  spdlog::warn("preference store: cannot write {} ({}); progress is kept in memory and lost at exit",
               where.string(), why);
  return std::make_unique<MemoryPreferenceStore>();
}

}  // namespace

std::unique_ptr<PreferenceStore> OpenPreferenceStore(const fs::path& dataDir) {
  std::error_code ec;
  fs::create_directories(dataDir, ec);
  if (ec) return InMemory(dataDir, ec.message());
  std::string error;
  if (!CanCreateFilesIn(dataDir, error)) return InMemory(dataDir, error);

  SqlitePreferenceStore::OpenResult opened = SqlitePreferenceStore::Open(dataDir / kPreferenceFileName);
  if (!opened.store) return InMemory(dataDir / kPreferenceFileName, opened.error);
  return std::move(opened.store);
}

}  // namespace ma
