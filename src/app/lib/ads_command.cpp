/*
 * Turns one JSON command into changes on the simulated ad networks and replies with their state.
 * RunAdsCommand works in two stages: it first parses and checks the fields, returning an error at
 * the first problem, and only then applies answers, injects a report and closes the video.
 * AddAdsCommand hooks it into the automation under the name "ads".
 */
#include "app/lib/ads_command.h"

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "app/lib/automation.h"
#include "platform/sim/simulated_ad_networks.h"

namespace ma {

using nlohmann::json;

namespace {

// The limit is compared with std::string::size, so it counts bytes and not characters.
constexpr std::size_t kMaxEventText = 256;

// Null means either absent or not a string, and `bad` tells the two apart. The flag is only ever
// raised, so one variable gathers the outcome of several calls and is tested once after the last.
// The pointer refers into cmd and lives no longer than it.
const std::string* Word(const json& cmd, const char* key, bool& bad) {
  auto it = cmd.find(key);
  if (it == cmd.end()) return nullptr;
  if (!it->is_string()) {
    bad = true;
    return nullptr;
  }
  return it->get_ptr<const std::string*>();
}

}  // namespace

json AdsStateJson(const SimulatedAdNetworks& ads) {
  const auto b = ads.b.answer();
  json events = json::array();
  for (const auto& e : ads.c.events()) events.push_back(e);
  return json{{"showing", ads.screen.showing()},
              {"network", ads.screen.network()},
              {"framesLeft", ads.screen.framesLeft()},
              {"secondsLeft", ads.screen.secondsLeft()},
              {"videosShown", ads.screen.videosShown()},
              {"a", {{"loaded", ads.a.IsLoaded()}, {"fill", ads.a.fill()}, {"loads", ads.a.loads()}}},
              {"b", {{"answer", b ? ShowResultName(*b) : "none"}, {"ready", ads.b.IsReady()}, {"shows", ads.b.shows()}}},
              {"c", {{"ready", ads.c.ready()}, {"events", events}}}};
}

json RunAdsCommand(SimulatedAdNetworks& ads, const json& cmd) {
  {
    bool bad = false;
    AdsAnswers answers;
    if (const std::string* w = Word(cmd, "a", bad)) {
      bool loaded = false;
      if (!ParseAnswerA(*w, loaded)) return Error("ads: \"a\" is loaded or none");
      answers.aLoaded = loaded;
    }
    if (const std::string* w = Word(cmd, "b", bad)) {
      std::optional<AdNetworkB::ShowResult> result;
      if (!ParseAnswerB(*w, result)) return Error("ads: \"b\" is finished, skipped, failed or none");
      answers.b = result;
    }
    if (const std::string* w = Word(cmd, "c", bad)) {
      bool ready = false;
      if (!ParseAnswerC(*w, ready)) return Error("ads: \"c\" is ready or none");
      answers.cReady = ready;
    }
    const std::string* report = Word(cmd, "report", bad);
    const std::string* result = Word(cmd, "result", bad);
    const std::string* event = Word(cmd, "event", bad);
    if (bad) return Error("ads: a, b, c, report, result and event are strings");
    std::optional<AdNetworkB::ShowResult> bResult;
    if (report) {
      if (*report == "b") {
        // The word "none" parses but leaves bResult empty, so it is refused here; InjectResult
        // below dereferences bResult and relies on this.
        if (!result || !ParseAnswerB(*result, bResult) || !bResult)
          return Error("ads: a report of b needs \"result\": finished, skipped or failed");
      } else if (*report == "c") {
        if (!event || event->size() > kMaxEventText) return Error("ads: a report of c needs an \"event\" text (at most 256 bytes)");
      } else if (*report != "a") {
        return Error("ads: \"report\" is a, b or c");
      }
    }
    bool close = false;
    if (auto it = cmd.find("close"); it != cmd.end()) {
      if (!it->is_boolean()) return Error("ads: \"close\" is a boolean");
      close = it->get<bool>();
    }

    // From here on nothing returns an error. The answers go in before the report, and the close
    // comes last, so one command can do all three in that order.
    ads.Apply(answers);
    if (report && *report == "a") ads.a.InjectReward();
    if (report && *report == "b") ads.b.InjectResult(*bResult);
    if (report && *report == "c") ads.c.InjectEvent(*event);
    if (close) ads.screen.Close();
    json reply = AdsStateJson(ads);
    reply["ok"] = true;
    return reply;
  }
}

void AddAdsCommand(Automation& automation, SimulatedAdNetworks& ads) {
  // The networks are captured by reference and must outlive the automation's handlers.
  automation.AddCommand("ads", [&ads](const json& cmd) { return RunAdsCommand(ads, cmd); });
}

}  // namespace ma
