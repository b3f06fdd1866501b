#pragma once
// What the fuzz targets share: a small headless game on a data folder of its own, and
// the checks of what must hold in it after any outside input.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "app/lib/game_host.h"

namespace ma {
struct GameScene;
class PreferenceStore;
}  // namespace ma

namespace ma::fuzz {

// A violated rule: prints what broke and aborts, so libFuzzer keeps the input as a crash.
[[noreturn]] void Fail(const std::string& what);
#define MA_FUZZ_CHECK(cond, what)                         \
  do {                                                    \
    if (!(cond)) ::ma::fuzz::Fail(std::string(what) + " (" #cond ")"); \
  } while (false)

// A temporary folder, removed with the object.
class FuzzDir {
 public:
  FuzzDir();
  ~FuzzDir();
  FuzzDir(const FuzzDir&) = delete;
  FuzzDir& operator=(const FuzzDir&) = delete;
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

struct FuzzGameOptions {
  int bots = 4;
  int food = 12;
  std::uint64_t seed = 7;
  std::string remoteConfigPath;  // a tuning file to watch
  std::filesystem::path dataDir;  // empty: a fresh folder of its own
};

// A headless game (the real scene, sqlite record, physics) with few creatures.
class FuzzGame {
 public:
  explicit FuzzGame(const FuzzGameOptions& options = {});
  ~FuzzGame();
  GameHost& host() { return *host_; }
  const std::filesystem::path& dataDir() const { return dataDir_; }
  // Clicks a button by its object's name when it can be clicked; false otherwise.
  bool Click(const std::string& name);
  // Starts a round from the main menu.
  void StartRound();
  void Step(int frames);

 private:
  std::unique_ptr<FuzzDir> ownDir_;
  std::filesystem::path dataDir_;
  std::unique_ptr<GameHost> host_;
};

// Logs only errors (the targets feed thousands of bad documents a second).
void QuietLogs();

// What holds in a running game whatever it was given: the player's and every bot's
// health and position finite and inside the arena, DNA and improvement levels within
// their ranges, the player's level 1..52, a known game status, the shown nickname
// valid UTF-8. `when` names the moment in the failure message.
void CheckGame(GameScene& scene, const PreferenceStore& prefs, const std::string& when);
void CheckGame(GameHost& host, const std::string& when);

// What holds in a record the game has loaded: DNA ≥ 0, improvement levels 0..17, a
// monster number 0..2, a nickname shown (label and field) in valid UTF-8, the label's
// through the name's filter and cut.
void CheckRecord(const GameScene& scene, const PreferenceStore& prefs, const std::string& when);
void CheckRecord(GameHost& host, const std::string& when);

bool IsValidUtf8(const std::string& text);

// The game state as JSON, with the frame counter and game time left out, to compare
// before and after a refused input.
nlohmann::json Snapshot(GameHost& host);

}  // namespace ma::fuzz
