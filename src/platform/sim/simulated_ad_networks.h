#pragma once
// The three simulated networks with the video screen they share, and their answers:
// what each network has and answers for the next video. Written as
// "a=loaded|none,b=finished|skipped|failed|none,c=ready|none" on the command line
// (any subset, in any order); the defaults let a person play: A has one video, B
// always has one and reports it finished, C preloads.

#include <optional>
#include <string>

#include "platform/services/ad_networks.h"
#include "platform/sim/sim_ad_network_a.h"
#include "platform/sim/sim_ad_network_b.h"
#include "platform/sim/sim_ad_network_c.h"
#include "platform/sim/video_screen.h"

namespace ma {

struct AdsAnswers {
  std::optional<bool> aLoaded;                        // A: a load finds a video
  std::optional<std::optional<AdNetworkB::ShowResult>> b;  // B: the result; none: not ready
  std::optional<bool> cReady;                         // C: its preload succeeds
};

// Parses the answers text; nullopt (with a reason) when any piece is malformed.
std::optional<AdsAnswers> ParseAdsAnswers(const std::string& text, std::string* error = nullptr);
// One network's answer by its word ("loaded", "none", "finished", ...).
bool ParseAnswerA(const std::string& word, bool& loaded);
bool ParseAnswerB(const std::string& word, std::optional<AdNetworkB::ShowResult>& result);
bool ParseAnswerC(const std::string& word, bool& ready);

class SimulatedAdNetworks {
 public:
  explicit SimulatedAdNetworks(int videoFrames = VideoScreen::kHeadlessFrames);
  ~SimulatedAdNetworks();

  void Apply(const AdsAnswers& answers);
  // One logic frame of the video on screen (before the game's frame).
  void Tick() { screen.Tick(); }
  // Joins the networks' threads; reports after this are dropped.
  void Stop();

  VideoScreen screen;
  SimAdNetworkA a;
  SimAdNetworkB b;
  SimAdNetworkC c;
};

}  // namespace ma
