#include "app/lib/headless.h"

#include <istream>
#include <ostream>
#include <string>

#include "app/lib/automation.h"
#include "app/lib/game_host.h"
#include "platform/json_input.h"

namespace ma {

int RunHeadless(GameHost& host, std::istream& in, std::ostream& out) {
  const AppOptions& opt = host.options();
  if (opt.automation) {
    Automation automation(host);
    std::string line;
    while (!automation.quitRequested() && std::getline(in, line)) {
      if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
      out << DumpJson(automation.Handle(line)) << '\n' << std::flush;
    }
    host.Shutdown();
    return 0;
  }
  const std::uint64_t frames = opt.frames.value_or(600);
  for (std::uint64_t i = 0; i < frames; ++i) host.RunFrame();
  host.Shutdown();
  nlohmann::json summary{{"frames", host.frames()}, {"gameTime", host.world().time()}, {"state", host.State()}};
  out << DumpJson(summary) << '\n' << std::flush;
  return 0;
}

}  // namespace ma
