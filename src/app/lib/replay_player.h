#pragma once
// Plays a replay into a game host built from its header: before each frame the
// events that belong to it (clicks, edits, tuning, the networks' answers, pauses), in
// place of the frame's own input the recorded stick and keys, and after each frame
// the comparison with the recorded checkpoint.
//
// An event that cannot happen in the replayed game (a click on a button that is not
// there to click then) stops the replay with a message: the file does not belong to
// this game, or the game has drifted.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "app/lib/replay_file.h"

namespace ma {

class GameHost;
class Input;

struct ReplayMismatch {
  std::uint64_t frame = 0;
  std::string part;  // the first part of the state hash that differs
};

class ReplayPlayer {
 public:
  explicit ReplayPlayer(ReplayData data);

  // The wall clock's values as the recording read them (for Clock::SetReplayFeed).
  std::vector<std::pair<std::uint64_t, std::int64_t>> ClockFeed() const;

  // Before the frame's steps: the events of frames up to this one.
  void BeforeFrame(GameHost& host, std::uint64_t frame);
  // Puts the recorded stick and keys of this frame in place of the input.
  void ReplaceInput(Input& input, std::uint64_t frame) const;
  // After the frame: checks the checkpoint of this frame, if there is one.
  void AfterFrame(GameHost& host, std::uint64_t frame);

  // The recording's last frame.
  std::uint64_t frames() const { return data_.header.frames; }
  bool done(std::uint64_t frame) const { return frame >= frames() || !error_.empty(); }
  const ReplayHeader& header() const { return data_.header; }
  std::size_t checkpoints() const { return checkpoints_; }
  std::size_t checked() const { return checked_; }
  std::size_t mismatches() const { return mismatches_; }
  const std::optional<ReplayMismatch>& firstMismatch() const { return firstMismatch_; }
  // Why the replay stopped early (empty while it plays on).
  const std::string& error() const { return error_; }
  // status, for the headless summary and `replay-status`.
  nlohmann::json Status(std::uint64_t frame) const;

 private:
  void Apply(GameHost& host, const ReplayEvent& e);

  ReplayData data_;
  std::size_t next_ = 0;  // the next event to apply
  float horizontal_ = 0.0f, vertical_ = 0.0f;
  std::vector<std::string> keys_;
  std::uint64_t keysFrame_ = 0;
  std::vector<std::size_t> checkpointAt_;  // indexes of the checkpoint events
  std::size_t nextCheckpoint_ = 0;
  std::size_t checkpoints_ = 0, checked_ = 0, mismatches_ = 0;
  std::optional<ReplayMismatch> firstMismatch_;
  std::string error_;
};

}  // namespace ma
