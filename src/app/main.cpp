// Monster Arena: the game's entry point.

#include <iostream>

#include <spdlog/spdlog.h>

#include "app/lib/data_dir.h"
#include "app/lib/game_host.h"
#include "app/lib/headless.h"
#include "app/lib/options.h"
#include "app/lib/windowed.h"

int main(int argc, char** argv) {
  ma::AppOptions options;
  if (auto code = ma::ParseOptions(argc, argv, options)) return *code;
  const auto dataDir = ma::ResolveDataDir(options.dataDir);
  ma::InitLogging(dataDir, options.logLevel);
  try {
    ma::GameHost host(options, dataDir);
    if (!options.headless) return ma::RunWindowed(host, std::cin, std::cout);
    return ma::RunHeadless(host, std::cin, std::cout);
  } catch (const std::exception& e) {
    spdlog::error("monster-arena: {}", e.what());
    return 1;
  }
}
