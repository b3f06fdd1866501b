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

// The record for a session that cannot save: what the file holds, when it can be read.
std::unique_ptr<PreferenceStore> InMemory(const fs::path& file, const std::string& why, std::string* notSaved) {
  SqlitePreferenceStore::ReadResult read = SqlitePreferenceStore::ReadOnly(file);
  if (read.values) {
    spdlog::warn("preference store: cannot write {} ({}); playing on the record it holds, but progress is kept "
                 "in memory only and lost at exit",
                 file.string(), why);
  } else {
    spdlog::warn("preference store: cannot write {} ({}) nor read it ({}); progress is kept in memory and lost at "
                 "exit",
                 file.string(), why, read.error);
  }
  if (notSaved) *notSaved = why;
  return std::make_unique<MemoryPreferenceStore>(read.values.value_or(std::map<std::string, PrefValue>{}));
}

}  // namespace

std::unique_ptr<PreferenceStore> OpenPreferenceStore(const fs::path& dataDir, std::string* notSaved) {
  if (notSaved) notSaved->clear();
  const fs::path file = dataDir / kPreferenceFileName;
  std::error_code ec;
  fs::create_directories(dataDir, ec);
  if (ec) return InMemory(file, ec.message(), notSaved);
  std::string error;
  if (!CanCreateFilesIn(dataDir, error)) return InMemory(file, "the folder cannot be written: " + error, notSaved);

  SqlitePreferenceStore::OpenResult opened = SqlitePreferenceStore::Open(file);
  if (!opened.store) return InMemory(file, opened.error, notSaved);
  return std::move(opened.store);
}

}  // namespace ma
