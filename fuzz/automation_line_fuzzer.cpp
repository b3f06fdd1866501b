// One automation line against a running scene, as a test driver or a person types it
// on standard input. The reply must be one JSON object that can be written out; a
// refused line ({"error": ...}) changes nothing in the game or the record; an accepted
// one leaves the game in a sound state.

#include <cstddef>
#include <cstdint>
#include <string>

#include "app/lib/automation.h"
#include "core/GameLogic.h"
#include "platform/base/json_input.h"
#include "scene/game_scene.h"
#include "support/fuzz_game.h"

using namespace ma;
using namespace ma::fuzz;

namespace {

// Long steps are the step command's own business (its cap has its own test); here they
// would only slow the search down.
constexpr long long kMaxFuzzStep = 600;

bool IsLongStep(const std::string& line) {
  const nlohmann::json cmd = nlohmann::json::parse(line, nullptr, false);
  if (!cmd.is_object()) return false;
  auto it = cmd.find("frames");
  return it != cmd.end() && it->is_number() && it->get<double>() > static_cast<double>(kMaxFuzzStep);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static FuzzGame* game = [] {
    auto* g = new FuzzGame();
    g->StartRound();
    return g;
  }();
  static Automation automation(game->host());
  const std::string line(reinterpret_cast<const char*>(data), size);
  if (line.find('\n') != std::string::npos || IsLongStep(line)) return 0;  // one line, short steps

  GameHost& host = game->host();
  const nlohmann::json before = Snapshot(host);
  const nlohmann::json reply = automation.Handle(line);
  MA_FUZZ_CHECK(reply.is_object(), "a reply is a JSON object");
  // Written out as the runners write it (invalid UTF-8 from the line itself comes back
  // as U+FFFD).
  std::string written;
  try {
    written = DumpJson(reply);
  } catch (const nlohmann::json::exception& e) {
    Fail(std::string("the reply cannot be written as one line: ") + e.what());
  }
  MA_FUZZ_CHECK(written.find('\n') == std::string::npos, "a reply is one line");
  MA_FUZZ_CHECK(IsValidUtf8(written), "a reply is UTF-8");
  if (reply.contains("error")) {
    MA_FUZZ_CHECK(reply["error"].is_string(), "an error says why");
    MA_FUZZ_CHECK(Snapshot(host) == before, "a refused line changed the game: " + line.substr(0, 200));
  }
  CheckGame(host, "automation line");
  if (host.scene().gameLogic->getGameStatus() == GameLogic::INTERFACE_END_GAME && game->Click("ExitToMenu"))
    game->StartRound();
  return 0;
}
