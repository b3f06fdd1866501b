#pragma once
// The game's command line.

#include <cstdint>
#include <optional>
#include <string>

namespace ma {

// The largest arena population the game takes: twice the benchmarks' largest scene
// (3 000 bots and 20 000 foods). At the caps a round frame in the 50 x 50 field takes
// some 20 s and 400 MB; 10 000 bots take over a minute a frame, 100 000 never get going.
inline constexpr int kMaxBots = 6000;
inline constexpr int kMaxFood = 40000;

struct AppOptions {
  bool headless = false;
  std::optional<std::uint64_t> frames;  // stop after this many logic frames
  std::uint64_t seed = 0;               // 0: seeded from the clock
  bool seedGiven = false;
  std::string dataDir;
  std::string remoteConfigPath;
  std::string remoteConfigUrl;
  bool editor = false;
  bool automation = false;
  bool autopilot = false;
  // How the autopilot plays: "plain" (no videos), "videos" (takes every reward video)
  // or "switcher" (unlocks and plays each monster as soon as it can).
  std::string autopilotMode = "plain";
  bool stats = false;
  int bots = -1;    // -1: the scene's default
  int food = -1;
  std::string battleMode = "bites";
  std::string ads;
  std::string analyticsLog;  // empty: analytics.ndjson in the data directory  // the simulated ad networks' answers, "a=loaded,b=finished,c=ready"
  std::string logLevel = "info";
  // Print the designer's reference of the tuning keys (Markdown) or the JSON Schema of
  // tuning documents, and stop.
  bool printTuningReference = false;
  bool printTuningSchema = false;
  std::string replay;                   // a replay file to play instead of a new game
  std::optional<std::uint64_t> until;   // a replay stops after this frame
  // Log every frame step that takes longer than this many milliseconds, naming it
  // (platform/runtime/slow_step_watch.h); 0: no such log, and no clock read for it.
  double slowStepMs = 0.0;
};

// The game's version ("1.2.0"; "dev" in a build without one).
const char* GameVersion();

// Parses argv. Returns an exit code when the program should stop at once (--help,
// --version, a bad option), after printing what it has to say.
std::optional<int> ParseOptions(int argc, char** argv, AppOptions& out);

}  // namespace ma
