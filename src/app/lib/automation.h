#pragma once
// The automation protocol: one JSON command per line in, one JSON reply per line out.
// A malformed line, an unknown command or a missing target gets {"error": "..."} and
// changes nothing.

#include <functional>
#include <map>
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace ma {

class GameHost;

// The most frames one `step` runs: ten minutes of game time. A longer run is several
// steps, so the protocol never stays deaf for long.
inline constexpr int kMaxStepFrames = 36'000;

class Automation {
 public:
  using Handler = std::function<nlohmann::json(const nlohmann::json& command)>;

  explicit Automation(GameHost& host);
  // Answers one line.
  nlohmann::json Handle(const std::string& line);
  bool quitRequested() const { return quit_; }
  // Frontends add their own commands (screenshot, pointer); a name given twice
  // replaces the earlier handler.
  void AddCommand(const std::string& name, Handler handler) { handlers_[name] = std::move(handler); }
  // The handler now registered under a name (empty when none), to extend it.
  Handler handler(const std::string& name) const {
    auto it = handlers_.find(name);
    return it == handlers_.end() ? Handler{} : it->second;
  }
  // How `step` advances frames; the headless default runs them at once.
  void SetStepper(std::function<void(int frames)> stepper) { stepper_ = std::move(stepper); }

 private:
  struct Command;
  static const Command kCommands[];
  // The commands: each reads its fields from the command object and answers with a
  // reply or an Error.
  nlohmann::json Step(const nlohmann::json& cmd);
  nlohmann::json ClickButton(const nlohmann::json& cmd);
  nlohmann::json ListButtons(const nlohmann::json& cmd);
  nlohmann::json SetAxes(const nlohmann::json& cmd);
  nlohmann::json ReleaseKey(const nlohmann::json& cmd);
  nlohmann::json TypeText(const nlohmann::json& cmd);
  nlohmann::json FindObject(const nlohmann::json& cmd);
  nlohmann::json Prefs(const nlohmann::json& cmd);
  nlohmann::json OfferTuning(const nlohmann::json& cmd);
  nlohmann::json TuningInForce(const nlohmann::json& cmd);
  nlohmann::json SetClock(const nlohmann::json& cmd);
  nlohmann::json State(const nlohmann::json& cmd);
  nlohmann::json Events(const nlohmann::json& cmd);
  nlohmann::json Memory(const nlohmann::json& cmd);
  nlohmann::json Focus(const nlohmann::json& cmd);
  nlohmann::json Quit(const nlohmann::json& cmd);

  GameHost& host_;
  bool quit_ = false;
  std::map<std::string, Handler> handlers_;
  std::function<void(int)> stepper_;
};

nlohmann::json Error(const std::string& message);

}  // namespace ma
