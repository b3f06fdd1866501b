/*
 * Picks the folders for the game's data, state and cache from an override or the environment, and
 * sets up the default logger. Resolving only builds paths; InitLogging creates the state folder it
 * is given, and logs to stderr and to a file there.
 */
#include "app/lib/data_dir.h"

#include <cstdlib>
#include <system_error>
#include <vector>

#include <spdlog/sinks/basic_file_sink.h>
#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

namespace ma {

namespace {

constexpr const char* kGameFolderName = "monster-arena";
constexpr const char* kNoHomeFolder = "monster-arena-data";

// $<variable>/monster-arena, else ~/<underHome>/monster-arena, else the folder without a home.
std::filesystem::path XdgFolder(const char* variable, const std::filesystem::path& underHome) {
  // A variable set to an empty string counts as unset. With XDG_DATA_HOME=/d the result is
  // /d/monster-arena.
  if (const char* xdg = std::getenv(variable); xdg && *xdg) return std::filesystem::path(xdg) / kGameFolderName;
  if (const char* home = std::getenv("HOME"); home && *home)
    return std::filesystem::path(home) / underHome / kGameFolderName;
  return kNoHomeFolder;
}

}  // namespace

std::filesystem::path ResolveDataDir(const std::string& override) {
  if (!override.empty()) return override;
  return XdgFolder("XDG_DATA_HOME", std::filesystem::path(".local") / "share");
}

GameFolders ResolveGameFolders(const std::string& dataDirOverride) {
  if (!dataDirOverride.empty()) return GameFolders::InOne(dataDirOverride);
  return {ResolveDataDir(""), XdgFolder("XDG_STATE_HOME", std::filesystem::path(".local") / "state"),
          XdgFolder("XDG_CACHE_HOME", ".cache")};
}

void InitLogging(const std::filesystem::path& stateDir, const std::string& level) {
  std::vector<spdlog::sink_ptr> sinks;
  sinks.push_back(std::make_shared<spdlog::sinks::stderr_color_sink_mt>());
  std::error_code ec;
  // The error code keeps a failure here from throwing; opening the log file below then decides
  // whether there is a file sink.
  std::filesystem::create_directories(stateDir, ec);
  try {
    // The true truncates the file, so it holds only the latest start's log.
    sinks.push_back(std::make_shared<spdlog::sinks::basic_file_sink_mt>((stateDir / kLogFileName).string(), true));
  } catch (const spdlog::spdlog_ex&) {
    // No log file in a read-only place; the console still gets everything.
  }
  auto logger = std::make_shared<spdlog::logger>("monster-arena", sinks.begin(), sinks.end());
  logger->set_level(spdlog::level::from_str(level));
  // Lines below warn may stay buffered for a while; a warning or worse writes them out at once.
  logger->flush_on(spdlog::level::warn);
  spdlog::set_default_logger(logger);
}

}  // namespace ma
