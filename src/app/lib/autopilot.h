#pragma once
// A simple player that plays like a person would, only through the joystick axes and
// the buttons: it goes for food, runs from stronger bots, chases weaker ones, boosts
// when chased and bites what is in front of it; after a death it goes back to the
// menu, buys the cheapest improvement it can afford in the shop (one at a time, until
// none is affordable) and plays again. It drives demos, soak runs, the determinism
// test and the balance report, which reads the log of its rounds.
//
// Its modes stand for three kinds of player: the plain one takes no video; the video
// one takes every reward video (play on after a death, the doubling, the no-money
// reward within its hourly cap; the UTC clock then follows game time, so the cap's
// hour is an hour of play); the switcher unlocks each monster by its video as soon as
// the best level allows and plays it from then on.

#include <cstdint>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "app/lib/autopilot_round_log.h"
#include "platform/base/math.h"

namespace ma {

class EnemyController;
class World;
struct GameScene;

enum class AutopilotMode { Plain, Videos, Switcher };

// "videos" and "switcher" by name; anything else is the plain player.
AutopilotMode AutopilotModeNamed(const std::string& name);
const char* AutopilotModeName(AutopilotMode mode);

class Autopilot {
 public:
  // The UTC time that game time 0 stands for when the clock follows game time.
  static constexpr std::int64_t kClockEpoch = 1800000000;

  Autopilot(World& world, GameScene& scene, AutopilotMode mode = AutopilotMode::Plain)
      : world_(world), scene_(scene), mode_(mode) {}
  // Decides this frame's input; call before the frame runs.
  void BeforeFrame();
  nlohmann::json Report() const;

 private:
  void PlayRound();
  // What the player's monster at `me` runs from (the push away from stronger bots
  // and dead zones near it) and the nearest weaker bot it may chase.
  struct Threats {
    Vec2 flee{};
    bool threatened = false;
    const EnemyController* prey = nullptr;
    float preyDist = 0.0f;
  };
  Threats SurveyThreats(Vec3 me, int myLevel) const;
  // From `me` to the nearest food shown (zero when there is none).
  Vec2 TowardNearestFood(Vec3 me) const;
  // Buys the cheapest affordable improvement; false when there is none. The video
  // player asks for the missing DNA by video first, while the hourly cap allows.
  bool ShopStep();
  // The switcher's step in the menu: select, unlock and keep the best monster it may.
  bool RosterStep();
  // The video player's step on the end-of-round screen: play on, or double the DNA.
  bool OfferStep();
  // Opens the no-money sub-menu of the cheapest kind and starts its video; false when
  // the cap holds (the sub-menu is closed again).
  bool AskForMissingDna();
  void StartRound();
  void RecordDeath();
  void TrackRound();
  void TrackBank();
  bool ClickIfPossible(const char* name);
  bool VideoShowing() const;

  World& world_;
  GameScene& scene_;
  AutopilotMode mode_;
  int waitFrames_ = 0;
  int lastStatus_ = 0;
  int rounds_ = 0;
  int deaths_ = 0;
  std::int64_t foodEaten_ = 0;
  std::int32_t lastExp_ = 0;
  bool expSeen_ = false;
  std::int32_t purchases_ = 0;  // since the last round started
  std::int32_t totalPurchases_ = 0;
  std::int64_t bankSeen_ = -1;  // the DNA held at the last frame
  std::int64_t earned_ = 0;
  std::int64_t spent_ = 0;
  std::int32_t videos_ = 0;  // watched to the end, since the last round started
  std::int32_t totalVideos_ = 0;
  std::int32_t unlockTries_ = 0;
  float withoutZones_ = 0.0f;  // the current stretch with no zone on the arena
  AutopilotRoundLog log_;
};

}  // namespace ma
