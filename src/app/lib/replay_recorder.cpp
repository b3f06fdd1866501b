/*
 * Turns the game's input and state hashes into replay events, leaving out input that has not
 * changed. RecordInput and Checkpoint build events and pass them to Add, the one way to the
 * writer, which closes for good once the size limit is near. File can be called for one round
 * after another, since it changes nothing in the recorder.
 */
#include "app/lib/replay_recorder.h"

#include <cstring>

#include <spdlog/spdlog.h>

#include "platform/runtime/input.h"

namespace ma {
namespace {

// Room kept for the header and the end when deciding whether an event still fits.
constexpr std::size_t kReplayRoom = kMaxReplayHeaderBytes + 64;

// Compares bits because == would take 0 and -0 for equal, and would see a NaN as changed in every
// frame.
bool SameBits(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; }

}  // namespace

void ReplayRecorder::Add(const ReplayEvent& event) {
  if (full_) return;
  // Reserves room for the largest document without measuring this event, so recording can stop
  // somewhat before the limit.
  if (writer_.bytes() + kReplayRoom + kMaxReplayDocument > kMaxReplayBytes) {
    full_ = true;
    spdlog::warn("replay: this session's recording is full ({} bytes); later rounds keep no replay",
                 writer_.bytes());
    return;
  }
  writer_.Add(event);
}

void ReplayRecorder::RecordInput(std::uint64_t frame, const Input& input) {
  const float h = input.GetAxis("Horizontal"), v = input.GetAxis("Vertical");
  if (!SameBits(h, horizontal_) || !SameBits(v, vertical_)) {
    horizontal_ = h;
    vertical_ = v;
    ReplayEvent e;
    e.frame = frame;
    e.kind = ReplayEventKind::Axes;
    e.horizontal = h;
    e.vertical = v;
    Add(e);
  }
  if (!input.releasedKeys().empty()) {
    ReplayEvent e;
    e.frame = frame;
    e.kind = ReplayEventKind::Keys;
    for (const std::string& key : input.releasedKeys()) {
      if (e.keys.size() >= kMaxReplayKeysPerFrame) break;
      // Empty and overlong names are left out; if none remains, no event is written.
      if (!key.empty() && key.size() <= kMaxReplayName) e.keys.push_back(key);
    }
    if (!e.keys.empty()) Add(e);
  }
}

void ReplayRecorder::Checkpoint(std::uint64_t frame, const StateHash& hash) {
  // Frames must rise from call to call. As the last one starts at 0, frame 0 gets no checkpoint.
  if (frame <= lastCheckpoint_) return;
  lastCheckpoint_ = frame;
  ReplayEvent e;
  e.frame = frame;
  e.kind = ReplayEventKind::Checkpoint;
  e.hash = hash;
  Add(e);
}

std::string ReplayRecorder::File(const nlohmann::json& round, std::uint64_t endFrame) const {
  // The round goes into a copy, so the session's own header stays as it was.
  ReplayHeader h = header_;
  h.round = round;
  return writer_.Finish(h, endFrame);
}

}  // namespace ma
