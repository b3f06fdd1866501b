#pragma once
// Records the session while it is played: what comes from outside, at the frame it
// takes effect, and a state hash every second. The game host feeds it; the replay
// store writes a round's file from it when the round ends.
//
// A session is recorded from launch, so a round in the middle of it replays from the
// start at headless speed. A recording that would pass the file cap stops (once, with
// a log line): later rounds of that session keep no replay.

#include <cstdint>
#include <string>

#include "app/lib/replay_file.h"

namespace ma {

class Input;

class ReplayRecorder {
 public:
  explicit ReplayRecorder(ReplayHeader header) : header_(std::move(header)) {}

  // Adds an event unless the recording is full.
  void Add(const ReplayEvent& event);
  // The stick and the released keys as the game sees them in this frame: an Axes
  // event when the stick moved, a Keys event when keys were released.
  void RecordInput(std::uint64_t frame, const Input& input);
  // A checkpoint after this frame (once per frame).
  void Checkpoint(std::uint64_t frame, const StateHash& hash);

  // The file of everything so far, ending at `endFrame`, with this round's description.
  std::string File(const nlohmann::json& round, std::uint64_t endFrame) const;
  bool full() const { return full_; }
  std::size_t bytes() const { return writer_.bytes(); }
  const ReplayHeader& header() const { return header_; }
  std::uint64_t lastCheckpoint() const { return lastCheckpoint_; }

 private:
  ReplayHeader header_;
  ReplayWriter writer_;
  float horizontal_ = 0.0f, vertical_ = 0.0f;
  std::uint64_t lastCheckpoint_ = 0;
  bool full_ = false;
};

}  // namespace ma
