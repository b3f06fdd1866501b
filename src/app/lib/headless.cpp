/*
 * Drives a GameHost with no window, in one of two ways, and writes its results as single lines of
 * JSON. A played game either answers automation commands line by line or runs a set number of
 * frames as fast as it can. A replay runs until its last frame or its first error, then hashes the
 * resulting state. Each path calls Shutdown once its loop ends, before any closing summary is
 * built.
 */
#include "app/lib/headless.h"

#include <algorithm>
#include <chrono>
#include <istream>
#include <ostream>
#include <string>

#include "app/lib/automation.h"
#include "app/lib/game_host.h"
#include "app/lib/replay_player.h"
#include "app/lib/state_hash.h"
#include "platform/base/json_input.h"

#include <nlohmann/json.hpp>

namespace ma {
namespace {

// Set while the program's statics are made, just after its libraries are loaded.
const auto kHeadlessLaunched = std::chrono::steady_clock::now();

double MsBetween(std::chrono::steady_clock::time_point a, std::chrono::steady_clock::time_point b) {
  return std::chrono::duration<double, std::milli>(b - a).count();
}

}  // namespace

int RunHeadless(GameHost& host, std::istream& in, std::ostream& out) {
  const AppOptions& opt = host.options();
  if (opt.automation) {
    Automation automation(host);
    std::string line;
    // The quit test comes first, so after a quit command no further line is waited for; the end of
    // the input stops the loop too.
    while (!automation.quitRequested() && std::getline(in, line)) {
      if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
      // Flushed per answer, since a driver may wait for this reply before it sends its next
      // command.
      out << DumpJson(automation.Handle(line)) << '\n' << std::flush;
    }
    host.Shutdown();
    return 0;
  }
  const std::uint64_t frames = opt.frames.value_or(600);
  using clock = std::chrono::steady_clock;
  clock::time_point firstFrameDone{};
  for (std::uint64_t i = 0; i < frames; ++i) {
    host.RunFrame();
    if (i == 0) firstFrameDone = clock::now();
  }
  const clock::time_point lastFrameDone = clock::now();
  host.Shutdown();
  nlohmann::json summary{{"frames", host.frames()}, {"gameTime", host.world().time()}, {"state", host.State()}};
  if (opt.stats && frames > 0) {
    // From the start of the program to its first frame done, and the pace of the rest.
    const double restMs = MsBetween(firstFrameDone, lastFrameDone);
    // The first frame is timed apart, so the pace covers frames - 1 steps: 600 frames with 1198 ms
    // after the first give 599 * 1000 / 1198 = 500. A single frame reports 0.
    summary["stats"] = {
        {"launchToFirstFrameMs", MsBetween(kHeadlessLaunched, firstFrameDone)},
        {"framesPerSecond", frames > 1 && restMs > 0.0 ? static_cast<double>(frames - 1) * 1000.0 / restMs : 0.0}};
  }
  out << DumpJson(summary) << '\n' << std::flush;
  return 0;
}

int RunReplayHeadless(GameHost& host, std::ostream& out) {
  ReplayPlayer& replay = *host.replay();
  // An --until past the end is cut to the recording's length: 1000 on a 900-frame replay stops at
  // 900.
  const std::uint64_t last = std::min(replay.frames(), host.options().until.value_or(replay.frames()));
  while (host.frames() < last && replay.error().empty()) host.RunFrame();
  host.Shutdown();
  const StateHash hash = ComputeStateHash(host);
  nlohmann::json summary = replay.Status(host.frames());
  summary["hash"] = HashHex(hash.combined());
  nlohmann::json parts = nlohmann::json::object();
  for (std::size_t i = 0; i < kStateHashParts; ++i) parts[StateHashPartName(i)] = HashHex(hash.parts[i]);
  summary["parts"] = parts;
  if (host.options().until) summary["state"] = host.State();
  out << DumpJson(summary) << '\n' << std::flush;
  return summary["matched"].get<bool>() ? 0 : kExitReplayDiverged;
}

}  // namespace ma
