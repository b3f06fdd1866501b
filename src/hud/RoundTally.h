#pragma once
// What happened in the current round, for the round summary and the leaderboard: the
// time survived, the food eaten, the bots the player bit to death, the DNA gained, who
// ended the round, and every creature's kills this round. The best round so far is
// kept in the preference store. It only listens: no rule of the game depends on it.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "core/health_change.h"
#include "platform/runtime/component.h"
#include "platform/base/signal.h"

namespace ma {

class GameObject;

// Who ended a round: a bot (its name and level when it struck) or a dead zone.
struct RoundEnd {
  enum class Kind { None, Bot, DeadZone };
  Kind kind = Kind::None;
  std::string name;
  std::int32_t level = 0;
};

struct RoundFigures {
  float secondsSurvived = 0.0f;
  std::int32_t foodEaten = 0;
  std::int32_t botsBitten = 0;  // bots whose death was the player's bite
  std::int32_t dnaGained = 0;  // earned in the round itself
  std::int32_t dnaBonus = 0;   // paid on its end-of-round screen (the doubling video)
  RoundEnd endedBy;
};

class RoundTally : public Component {
 public:
  static inline RoundTally* Link = nullptr;
  // Preference-store keys of the best round so far.
  static constexpr char kBestSecondsKey[] = "Best_RoundSeconds";
  static constexpr char kBestDnaKey[] = "Best_RoundDna";

  RoundTally() = default;
  RoundTally(const RoundTally&) = default;
  ~RoundTally() override;

  void Awake() override;
  // Reads the best round and starts listening to the health setters.
  void Start() override;
  // Round time, DNA, and the end of the round when the player has just died.
  void Update() override;

  // The player ate a food or a monster food.
  void OnPlayerAte();
  void OnHealthChanged(const HealthChange& change);

  const RoundFigures& figures() const { return figures_; }
  // The kills of the creature whose root is `creature` in this round (a bot's count
  // starts again when it dies and comes back).
  std::int32_t killsOf(const GameObject* creature) const;
  // Whether the player's round has ended (the end-of-round screen is up).
  bool ended() const { return ended_; }
  std::int32_t bestSeconds() const { return bestSeconds_; }
  std::int32_t bestDna() const { return bestDna_; }
  // The round just ended beat the stored best time or DNA (each on its own).
  bool newBest() const { return newBestTime_ || newBestDna_; }
  bool newBestTime() const { return newBestTime_; }
  bool newBestDna() const { return newBestDna_; }

 private:
  // Starts over when the game flow controller has populated a new round.
  void SyncRound();
  void FinishRound();

  RoundFigures figures_;
  // Kills this round by creature, sorted by creature: a flat list that keeps its
  // storage, so a frame in which bots die allocates nothing.
  std::vector<std::pair<const GameObject*, std::int32_t>> kills_;
  std::int32_t seenRounds_ = -1;
  std::int32_t lastStatus_ = 0;
  std::int32_t lastExp_ = 0;
  bool ended_ = false;
  bool newBestTime_ = false;
  bool newBestDna_ = false;
  Connection healthChanged_;  // to GameLogic::healthChanged, ends with the tally
  std::int32_t bestSeconds_ = 0;
  std::int32_t bestDna_ = 0;
};

}  // namespace ma
