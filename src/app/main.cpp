// Monster Arena: the game's entry point.

#include <iostream>
#include <optional>

#include <spdlog/spdlog.h>

#include "app/lib/data_dir.h"
#include "app/lib/data_dir_lock.h"
#include "app/lib/game_host.h"
#include "app/lib/headless.h"
#include "app/lib/options.h"
#include "app/lib/tuning_docs.h"
#include "app/lib/replay_file.h"
#include "app/lib/windowed.h"

int main(int argc, char** argv) {
  ma::AppOptions options;
  if (auto code = ma::ParseOptions(argc, argv, options)) return *code;
  if (options.printTuningReference || options.printTuningSchema) {
    std::cout << (options.printTuningReference ? ma::TuningReferenceMarkdown() : ma::TuningSchemaJson());
    return std::cout.good() ? 0 : 1;
  }
  const ma::GameFolders folders = ma::ResolveGameFolders(options.dataDir);
  const std::filesystem::path& dataDir = folders.data;
  // A replay writes nothing of the player's: it may run beside the game on the same
  // folder, and its log goes beside the game's own, named for the replay.
  std::optional<ma::DataDirLock> held;
  if (!options.replay.empty()) {
    ma::InitLogging(folders.state / "replays", options.logLevel);
  } else {
    // Taken before the log file is opened: starting the log afresh would wipe the log of
    // the game that already runs there.
    const ma::DataDirLock& lock = held.emplace(dataDir);
    if (lock.state() == ma::DataDirLock::State::kHeldElsewhere) {
      std::cerr << "monster-arena: the game is already running with the data directory " << dataDir.string()
                << "; close it first or choose another one with --data-dir\n";
      return ma::kExitAlreadyRunning;
    }
    ma::InitLogging(folders.state, options.logLevel);
    if (lock.state() == ma::DataDirLock::State::kUnavailable)
      spdlog::warn("cannot lock the data directory {} ({}); nothing will be saved there", dataDir.string(),
                   lock.error());
  }
  try {
    if (!options.replay.empty()) {
      std::string why;
      auto replay = ma::ReadReplayFile(options.replay, why);
      if (!replay) {
        std::cerr << "monster-arena: cannot play the replay " << options.replay << ": " << why << "\n";
        return ma::kExitReplayDiverged;
      }
      ma::GameHost host(options, folders, std::move(*replay));
      if (!options.headless) return ma::RunWindowed(host, std::cin, std::cout);
      // With the protocol, the replay plays as the steps say (replay-status tells how it goes).
      if (options.automation) return ma::RunHeadless(host, std::cin, std::cout);
      return ma::RunReplayHeadless(host, std::cout);
    }
    ma::GameHost host(options, folders);
    if (!options.headless) return ma::RunWindowed(host, std::cin, std::cout);
    return ma::RunHeadless(host, std::cin, std::cout);
  } catch (const std::exception& e) {
    spdlog::error("monster-arena: {}", e.what());
    return 1;
  }
}
