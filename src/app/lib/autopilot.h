#pragma once
// A simple player that plays like a person would, only through the joystick axes and
// the buttons: it goes for food, runs from stronger bots, chases weaker ones, boosts
// when chased and bites what is in front of it; after a death it goes back to the
// menu, buys the cheapest improvement it can afford in the shop (one at a time, until
// none is affordable) and plays again. It drives demos, soak runs, the determinism
// test and the balance report, which reads the log of its rounds.

#include <cstdint>
#include <deque>

#include <nlohmann/json_fwd.hpp>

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
  // One finished round, for the balance report.
  struct RoundRecord {
    float seconds = 0.0f;
    std::int32_t dna = 0;
    std::int32_t food = 0;
    std::int32_t kills = 0;  // bots the player bit to death
    std::int32_t level = 0;  // the player's level during the round
    std::int32_t purchases = 0;  // improvements bought before it
    bool byZone = false;
    std::int32_t killerLevel = 0;
  };
  static constexpr std::size_t kRoundLog = 2000;

  void PlayRound();
  // Buys the cheapest affordable improvement; false when there is none.
  bool ShopStep();
  void RecordRound();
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
  std::int32_t purchases_ = 0;       // since the last round started
  std::int32_t totalPurchases_ = 0;
  std::int32_t roundLevel_ = 0;
  std::int32_t roundPurchases_ = 0;
  std::deque<RoundRecord> log_;
};

}  // namespace ma
