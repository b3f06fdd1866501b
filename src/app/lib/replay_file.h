#pragma once
// The replay file: a round as its starting state plus everything that came from
// outside, frame by frame (docs/replays.md describes the bytes).
//
//   "MAREPLAY", u32 format version, u32 header length, the header (a JSON object:
//   game version, options, the record and the tuning at the start, the round),
//   events until an End event, then a u64 FNV-1a checksum of every byte before it.
//
// An event is a varint of frames since the previous event, a kind byte and its
// payload. Input is written only when it changes (the stick's axes hold until the
// next Axes event), so a round where the player steers with keys stays small.
//
// A file is outside input: ReadReplay checks every byte before anything is used, and
// refuses the file whole, with a message that says why, when it is too large,
// truncated, damaged, from a newer format or inconsistent.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/lib/state_hash.h"

namespace ma {

inline constexpr std::uint32_t kReplayFormat = 1;
// The largest file read or written: a 30-minute round takes well under 1 MB.
inline constexpr std::size_t kMaxReplayBytes = 4u << 20;
inline constexpr std::size_t kMaxReplayHeaderBytes = 256u << 10;
inline constexpr std::size_t kMaxReplayName = 256;         // a button, a field, a key
inline constexpr std::size_t kMaxReplayText = 1024;        // a typed text
inline constexpr std::size_t kMaxReplayDocument = 128u << 10;  // a tuning document, an ads command
inline constexpr std::size_t kMaxReplayKeysPerFrame = 32;
inline constexpr std::uint64_t kMaxReplayFrames = 60ull * 60 * 60 * 10;  // ten hours
inline constexpr std::uint64_t kReplayCheckpointEvery = 60;              // a second
// Events a file may hold (a 30-minute round steered by a touch stick every frame holds
// about 110 000).
inline constexpr std::size_t kMaxReplayEvents = 250000;

enum class ReplayEventKind : std::uint8_t {
  End = 0,
  Axes = 1,        // the stick as the game sees it from this frame on
  Keys = 2,        // keys released in this frame
  Click = 3,       // a button clicked from outside the frame (the window, automation, autopilot)
  Text = 4,        // an edit ended with this text
  Remote = 5,      // a tuning document applied
  Ads = 6,         // the simulated networks told what to answer, or a report injected
  Clock = 7,       // from this read of the wall clock on, it reads this value
  Pause = 8,       // a reason to pause begins or ends
  Checkpoint = 9,  // the state hash after this frame
  RoundStart = 10,
  RoundEnd = 11,
};

struct ReplayEvent {
  std::uint64_t frame = 0;  // the logic frame it belongs to (GameHost::frames() while it runs)
  ReplayEventKind kind = ReplayEventKind::End;
  float horizontal = 0.0f, vertical = 0.0f;  // Axes
  std::vector<std::string> keys;             // Keys
  std::string name;                          // Click, Text: the object's name
  std::uint32_t ordinal = 0;                 // Click, Text: which object of that name, in creation order
  std::string text;                          // Text; Remote and Ads: the JSON document
  std::uint64_t read = 0;                    // Clock: the read's number, from 1
  std::int64_t value = 0;                    // Clock
  std::uint8_t reason = 0;                   // Pause: a PauseReason
  bool on = false;                           // Pause
  StateHash hash;                            // Checkpoint
};

// What the header says (the JSON header holds these and the round's description).
struct ReplayHeader {
  std::string gameVersion;
  std::uint64_t seed = 0;
  int bots = -1, food = -1;
  std::string battleMode = "bites";
  bool editor = false;
  std::string ads;
  int videoFrames = 0;
  bool recordNotSaved = false;
  nlohmann::json prefs = nlohmann::json::object();   // the record at the start: key -> int or string
  nlohmann::json remote = nlohmann::json::object();  // the tuning in force at the start
  nlohmann::json round = nlohmann::json::object();   // index, startFrame, endFrame, seconds, dna
  std::uint64_t frames = 0;  // the frame of the End event
};

// Appends events to a byte stream as they happen; Finish() makes the file.
class ReplayWriter {
 public:
  void Add(const ReplayEvent& event);
  std::size_t bytes() const { return body_.size(); }
  std::uint64_t lastFrame() const { return lastFrame_; }
  // The whole file: the header, the events so far and an End at `endFrame`.
  std::string Finish(const ReplayHeader& header, std::uint64_t endFrame) const;

 private:
  std::string body_;
  std::uint64_t lastFrame_ = 0;
};

struct ReplayData {
  ReplayHeader header;
  std::vector<ReplayEvent> events;  // the End event not included
};

// Checks and reads a whole file's bytes. On refusal, `error` says why and nothing is
// returned.
std::optional<ReplayData> ReadReplay(std::string_view bytes, std::string& error);
// Reads a file from disk (refusing one over kMaxReplayBytes without reading it).
std::optional<ReplayData> ReadReplayFile(const std::string& path, std::string& error);

// A whole file from read data (tests, tools): the same bytes as the recording made.
std::string EncodeReplay(const ReplayData& data);

// The header as JSON (Finish writes it).
nlohmann::json ReplayHeaderJson(const ReplayHeader& header);

}  // namespace ma
