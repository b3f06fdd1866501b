/*
 * Turns the command line into AppOptions with CLI11. Each option is bound to a field of the
 * caller's struct, so parsing writes there directly and an option left out keeps the default the
 * field came with. The checks run inside the parse, and a refused value, like --help or --version,
 * leaves it as an exception that becomes the exit code. Only after a successful parse are the
 * fields set that depend on whether an option was given at all.
 */
#include "app/lib/options.h"

#include <string>

#include <CLI/CLI.hpp>

#include "platform/sim/simulated_ad_networks.h"

#ifndef MA_VERSION
#define MA_VERSION "dev"
#endif

namespace ma {
namespace {

// A count of 0 up to the most the arena takes, with a message that says so.
CLI::Validator PopulationCheck(const std::string& what, int most) {
  // A CLI11 validator returns an empty string to accept the text and a message to refuse it; the
  // last argument is the range shown in the help.
  return CLI::Validator(
      [what, most](const std::string& text) {
        int n = -1;
        // Text that is no whole number and negative numbers get the same message, so the -1 that
        // stands for the scene's default can't be typed. With a most of 6000, "6000" passes, "-1"
        // fails here and "6001" fails at the next test.
        if (!CLI::detail::lexical_cast(text, n) || n < 0)
          return "must be a whole number from 0 to " + std::to_string(most);
        if (n > most) return "at most " + std::to_string(most) + " " + what + " (a larger arena takes minutes a frame)";
        return std::string();
      },
      "0.." + std::to_string(most));
}

}  // namespace

const char* GameVersion() { return MA_VERSION; }

std::optional<int> ParseOptions(int argc, char** argv, AppOptions& out) {
  CLI::App app{"Monster Arena: steer your monster, eat, grow, and outlast the bots."};
  // CLI11 reports a version request by throwing a ParseError, so it leaves through the catch below
  // like --help.
  app.set_version_flag("--version", std::string("monster-arena ") + MA_VERSION);
  app.add_flag("--headless", out.headless, "Run without a window or audio device");
  // The field stays empty when the option is missing, which keeps "not given" apart from an
  // explicit 0.
  app.add_option("--frames", out.frames, "Stop after N logic frames (headless, or windowed: 60 a second)")->check(CLI::NonNegativeNumber);
  // The option is kept so its count can be read after the parse: --seed 0 leaves the same value in
  // the field as no seed.
  auto* seed = app.add_option("--seed", out.seed, "Seed of the shared random generator");
  app.add_option("--data-dir", out.dataDir, "One folder for the saved record, the log and the tuning cache");
  app.add_option("--remote-config", out.remoteConfigPath, "A tuning document (JSON), re-read when it changes");
  app.add_option("--remote-config-url", out.remoteConfigUrl, "Fetch the tuning document from this http(s) address");
  app.add_flag("--editor", out.editor, "Behave as inside the authoring editor (rewards without videos)");
  app.add_flag("--automation", out.automation, "Read JSON commands on stdin, answer on stdout");
  app.add_flag("--autopilot", out.autopilot, "Let a simple player play the game");
  auto* mode = app.add_option("--autopilot-mode", out.autopilotMode,
                              "plain, videos (takes every reward video) or switcher (unlocks and plays each "
                              "monster as soon as it can); implies --autopilot")
                   ->check(CLI::IsMember({"plain", "videos", "switcher"}));
  app.add_flag("--stats", out.stats, "Print frame-time statistics at exit (headless: start-up and frames per second)");
  app.add_option("--bots", out.bots, "Number of bots in the arena")->check(PopulationCheck("bots", kMaxBots));
  app.add_option("--food", out.food, "Number of food objects in the arena")->check(PopulationCheck("foods", kMaxFood));
  app.add_option("--battle-mode", out.battleMode, "simple or bites")->check(CLI::IsMember({"simple", "bites"}));
  // The answers are parsed here only to refuse bad text early with the parser's own reason; the
  // field keeps the raw string.
  app.add_option("--ads", out.ads, "Simulated ad networks: a=loaded|none,b=finished|skipped|failed|none,c=ready|none")
      ->check([](const std::string& text) {
        std::string why;
        return ParseAdsAnswers(text, &why) ? std::string() : why;
      });
  app.add_option("--analytics-log", out.analyticsLog, "Where the analytics events go (default: analytics.ndjson in the data directory)");
  app.add_option("--log-level", out.logLevel, "trace, debug, info, warn, error or off")
      ->check(CLI::IsMember({"trace", "debug", "info", "warn", "error", "off"}));
  app.add_flag("--print-tuning-reference", out.printTuningReference,
               "Print the reference of every tuning key (Markdown, docs/tuning.md) and stop");
  app.add_flag("--print-tuning-schema", out.printTuningSchema,
               "Print the JSON Schema of tuning documents (data/tuning.schema.json) and stop");
  app.add_option("--replay", out.replay, "Play a replay file (headless: check its checkpoints, print the final hash)");
  app.add_option("--until", out.until, "With --replay: stop after this frame")->check(CLI::NonNegativeNumber);
  // Zero is refused, so the log is turned off by leaving the option out.
  app.add_option("--slow-step-ms", out.slowStepMs,
                 "Log every frame step (a component's, the physics step, ...) that takes longer than MS "
                 "milliseconds, naming it")
      ->check(CLI::PositiveNumber);
  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    // Prints the help, the version or the error, and returns 0 for the first two and a nonzero
    // code for a bad option.
    return app.exit(e);
  }
  out.seedGiven = seed->count() > 0;
  // Tests that the option was given, not its value: "--autopilot-mode plain" starts the autopilot,
  // though the field reads "plain" by default as well.
  if (mode->count() > 0) out.autopilot = true;
  return std::nullopt;
}

}  // namespace ma
