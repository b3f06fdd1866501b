/*
 * Moves a database to a free name built from a UTC time stamp, the main file first and its journal
 * files after it. If the main rename fails, the journals are not touched.
 */
#include "platform/sqlite/set_aside_file.h"

#include <ctime>
#include <system_error>

namespace ma {
namespace fs = std::filesystem;

namespace {

fs::path WithSuffix(const fs::path& file, const std::string& suffix) {
  fs::path result = file;
  result += suffix;
  return result;
}

bool Exists(const fs::path& path) {
  std::error_code ec;
  // symlink_status does not follow links, so a dangling link still counts as a taken name.
  return fs::exists(fs::symlink_status(path, ec));
}

bool NameIsFree(const fs::path& candidate) {
  // All three names must be free, because a rename would replace a file already there.
  return !Exists(candidate) && !Exists(WithSuffix(candidate, "-wal")) &&
         !Exists(WithSuffix(candidate, "-shm"));
}

}  // namespace

std::string UtcStamp(std::chrono::system_clock::time_point when) {
  const std::time_t seconds = std::chrono::system_clock::to_time_t(when);
  std::tm utc{};
  gmtime_r(&seconds, &utc);
  char text[32] = {};
  std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &utc);
  return text;
}

std::optional<fs::path> SetAsideFile(const fs::path& file, std::chrono::system_clock::time_point when,
                                     std::string& error) {
  fs::path base = file;
  base += ".corrupt-";
  base += UtcStamp(when);
  fs::path target = base;
  // Two calls within the same second build the same stamp, so the second one gets "-2".
  for (int n = 2; !NameIsFree(target); ++n) {
    target = base;
    target += '-';
    target += std::to_string(n);
  }

  std::error_code ec;
  fs::rename(file, target, ec);
  if (ec) {
    error = ec.message();
    return std::nullopt;
  }
  // The journal files follow the main file, so the set-aside copy still opens whole.
  // One that cannot follow must not stay either: a fresh database would replay it.
  for (const char* journal : {"-wal", "-shm"}) {
    const fs::path from = WithSuffix(file, journal);
    if (!Exists(from)) continue;
    fs::rename(from, WithSuffix(target, journal), ec);
    if (ec && !fs::remove(from, ec)) {
      // The main file already has its new name here; only journal files can remain at the old
      // path.
      error = "cannot move or remove " + from.string() + ": " + ec.message();
      return std::nullopt;
    }
  }
  return target;
}

}  // namespace ma
