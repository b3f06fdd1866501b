#pragma once
// A simple player that plays like a person would, only through the joystick axes and
// the buttons: it goes for food, runs from stronger bots, chases weaker ones, boosts
// when chased and bites what is in front of it; after a death it goes back to the
// menu and plays again. It drives demos, soak runs and the determinism test.

#include <cstdint>

#include <nlohmann/json.hpp>

namespace ma {

class World;
struct GameScene;

class Autopilot {
 public:
  Autopilot(World& world, GameScene& scene) : world_(world), scene_(scene) {}
  // Decides this frame's input; call before the frame runs.
  void BeforeFrame();
  nlohmann::json Report() const;

 private:
  void PlayRound();
  bool ClickIfPossible(const char* name);

  World& world_;
  GameScene& scene_;
  int waitFrames_ = 0;
  int lastStatus_ = 0;
  int rounds_ = 0;
  int deaths_ = 0;
  std::int64_t foodEaten_ = 0;
  std::int32_t lastExp_ = 0;
  bool expSeen_ = false;
};

}  // namespace ma
