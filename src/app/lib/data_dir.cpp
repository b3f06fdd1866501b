#include "app/lib/data_dir.h"

#include <cstdlib>
#include <system_error>
#include <vector>

#include <spdlog/sinks/basic_file_sink.h>
#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

namespace ma {

std::filesystem::path ResolveDataDir(const std::string& override) {
  if (!override.empty()) return override;
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::filesystem::path(xdg) / "monster-arena";
  if (const char* home = std::getenv("HOME"); home && *home)
    return std::filesystem::path(home) / ".local" / "share" / "monster-arena";
  return "monster-arena-data";
}

void InitLogging(const std::filesystem::path& dataDir, const std::string& level) {
  std::vector<spdlog::sink_ptr> sinks;
  sinks.push_back(std::make_shared<spdlog::sinks::stderr_color_sink_mt>());
  std::error_code ec;
  std::filesystem::create_directories(dataDir, ec);
  try {
    sinks.push_back(std::make_shared<spdlog::sinks::basic_file_sink_mt>((dataDir / kLogFileName).string(), true));
  } catch (const spdlog::spdlog_ex&) {
    // No log file in a read-only place; the console still gets everything.
  }
  auto logger = std::make_shared<spdlog::logger>("monster-arena", sinks.begin(), sinks.end());
  logger->set_level(spdlog::level::from_str(level));
  logger->flush_on(spdlog::level::warn);
  spdlog::set_default_logger(logger);
}

}  // namespace ma
