#pragma once
// The autopilot's log of its rounds, as the balance report reads it: one record a round
// from the press of play to the exit from the end-of-round screen (a round played on
// after a recovery video stays one round, with every death in it), the last one kept
// open while it runs.

#include <cstdint>
#include <deque>
#include <optional>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace ma {

struct AutopilotDeath {
  bool byZone = false;
  std::int32_t killerLevel = 0;  // the bot's level when it struck; 0 for a zone
  float atSeconds = 0.0f;        // seconds survived in the round when it came
};

struct AutopilotRound {
  double startTime = 0.0;  // game time (seconds since the program started)
  double endTime = 0.0;    // of its last death, or of the report while it runs
  float seconds = 0.0f;    // time alive in it
  std::int32_t dna = 0;
  std::int32_t food = 0;
  std::int32_t kills = 0;    // bots the player bit to death
  std::int32_t level = 0;    // the player's level during the round
  std::int32_t monster = 0;  // which of the three monsters played it
  std::int32_t damage = 0;   // its improvement levels
  std::int32_t health = 0;
  std::int32_t speed = 0;
  std::int32_t bestLevel = 0;           // the best level ever reached, at its start
  std::int32_t purchases = 0;           // improvements bought before it
  std::int64_t bank = 0;                // DNA held at its start
  std::int64_t earned = 0;              // DNA gained since the game began, at its start
  std::int64_t spent = 0;               // DNA paid in the shop since the game began, at its start
  std::int32_t videos = 0;              // reward videos watched to the end before it and in it
  std::vector<std::int32_t> botLevels;  // the bots' levels when it began
  float longestWithoutZones = 0.0f;     // the longest stretch with no zone on the arena
  std::vector<AutopilotDeath> deaths;
};

class AutopilotRoundLog {
 public:
  static constexpr std::size_t kMostRounds = 2000;

  void Open(AutopilotRound round);
  // The round that runs (or waits on its end-of-round screen); none between rounds.
  AutopilotRound* current() { return open_ ? &*open_ : nullptr; }
  // The round is over: the player left its end-of-round screen.
  void Close();
  // Every round, the open one last with "finished" false while it runs.
  nlohmann::json Json(bool lastRunning, double now) const;

 private:
  std::deque<AutopilotRound> closed_;
  std::optional<AutopilotRound> open_;
};

}  // namespace ma
