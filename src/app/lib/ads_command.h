#pragma once
// The automation protocol's `ads` command: the simulated networks' answers for the
// next video ("a", "b", "c" with the words of --ads), an injected report ("report":
// "a" | "b" with "result" | "c" with "event"), and the video's close control
// ("close": true). Everything is checked before anything changes. The reply holds
// the networks' state.

#include <nlohmann/json_fwd.hpp>

namespace ma {

class Automation;
class SimulatedAdNetworks;

nlohmann::json AdsStateJson(const SimulatedAdNetworks& ads);
// Runs one `ads` command (a replay plays them back this way).
nlohmann::json RunAdsCommand(SimulatedAdNetworks& ads, const nlohmann::json& cmd);
void AddAdsCommand(Automation& automation, SimulatedAdNetworks& ads);

}  // namespace ma
