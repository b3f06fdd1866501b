/*
 * Feeds recorded events back into a running game and compares the game's state with the recorded
 * hashes. BeforeFrame hands events to Apply in file order through the cursor next_, while
 * AfterFrame walks the checkpoints with a cursor of its own. Axes and key events only change
 * stored values, which ReplaceInput writes into the Input, so within a frame BeforeFrame has to
 * come before ReplaceInput. A failed event fills error_, which ends further applying and makes
 * done() true; a hash mismatch is only counted, and the replay goes on.
 */
#include "app/lib/replay_player.h"

#include <nlohmann/json.hpp>
#include <spdlog/spdlog.h>

#include "app/lib/ads_command.h"
#include "app/lib/game_host.h"
#include "app/lib/options.h"
#include "platform/runtime/input.h"
#include "platform/base/json_input.h"
#include "platform/runtime/widgets.h"

namespace ma {
namespace {

// The object of that name at that place among its namesakes, in creation order.
GameObject* NthNamed(World& world, const std::string& name, std::uint32_t ordinal) {
  std::uint32_t seen = 0;
  // The && lets the counter rise only for objects whose name matches. With ordinal 1, the first
  // namesake compares 0 and is passed over, the second compares 1 and is the one found.
  return world.FindObject([&](const GameObject& o) { return o.name() == name && seen++ == ordinal; });
}

}  // namespace

ReplayPlayer::ReplayPlayer(ReplayData data) : data_(std::move(data)) {
  // Only positions are stored, so AfterFrame can look up checkpoints on its own while next_ runs
  // past them.
  for (std::size_t i = 0; i < data_.events.size(); ++i)
    if (data_.events[i].kind == ReplayEventKind::Checkpoint) checkpointAt_.push_back(i);
  checkpoints_ = checkpointAt_.size();
}

// Collects the clock events of the whole recording at once, in file order, because Apply does
// nothing with them.
std::vector<std::pair<std::uint64_t, std::int64_t>> ReplayPlayer::ClockFeed() const {
  std::vector<std::pair<std::uint64_t, std::int64_t>> feed;
  for (const ReplayEvent& e : data_.events)
    if (e.kind == ReplayEventKind::Clock) feed.emplace_back(e.read, e.value);
  return feed;
}

void ReplayPlayer::BeforeFrame(GameHost& host, std::uint64_t frame) {
  // With events at frames 3, 3 and 7, a call for frame 5 applies both threes and leaves the 7. The
  // cursor moves on before Apply runs, so a failing event is not tried twice.
  while (error_.empty() && next_ < data_.events.size() && data_.events[next_].frame <= frame)
    Apply(host, data_.events[next_++]);
}

void ReplayPlayer::Apply(GameHost& host, const ReplayEvent& e) {
  const std::string at = "frame " + std::to_string(e.frame) + ": ";
  switch (e.kind) {
    case ReplayEventKind::Axes:
      // These values hold until the next Axes event, since the recorder writes one only when the
      // stick changes.
      horizontal_ = e.horizontal;
      vertical_ = e.vertical;
      break;
    case ReplayEventKind::Keys:
      keys_ = e.keys;
      // Ties the keys to their own frame, so that ReplaceInput does not release them again in
      // later frames.
      keysFrame_ = e.frame;
      break;
    case ReplayEventKind::Click: {
      GameObject* o = NthNamed(host.world(), e.name, e.ordinal);
      auto* button = o ? o->GetComponent<Button>() : nullptr;
      // A missing object, an object without a Button and a refused click all end the replay in the
      // same way.
      if (!button || !button->Click()) error_ = at + "a click on '" + e.name + "', which is not there to click then";
      break;
    }
    case ReplayEventKind::Text: {
      GameObject* o = NthNamed(host.world(), e.name, e.ordinal);
      auto* field = o ? o->GetComponent<InputField>() : nullptr;
      if (!field || !field->isActiveAndEnabled()) {
        error_ = at + "an edit of '" + e.name + "', which is not there to edit then";
        break;
      }
      field->BeginEdit();
      // Clearing comes before pasting, so the recorded text replaces what the field held.
      field->Clear();
      field->Paste(e.text);
      field->EndEdit();
      break;
    }
    case ReplayEventKind::Remote: {
      JsonInput doc = ParseOutsideJson(e.text);
      // Text that does not parse is passed over here without stopping the replay, unlike an ads
      // command.
      if (doc.value) host.remote().Apply(std::move(*doc.value));
      break;
    }
    case ReplayEventKind::Ads: {
      JsonInput cmd = ParseOutsideJson(e.text);
      // Unparsable text gets a made-up reply with an "error" key, so the one test below covers
      // both a bad document and a refused command. Only the key's presence counts.
      const nlohmann::json reply = cmd.value ? RunAdsCommand(host.ads(), *cmd.value) : nlohmann::json{{"error", ""}};
      if (reply.contains("error")) error_ = at + "an ads command this game refuses";
      break;
    }
    case ReplayEventKind::Pause:
      host.SetPaused(static_cast<PauseReason>(e.reason), e.on);
      break;
    case ReplayEventKind::Clock:  // fed to the clock read by read
    case ReplayEventKind::Checkpoint:
    case ReplayEventKind::RoundStart:
    case ReplayEventKind::RoundEnd:
    case ReplayEventKind::End:
      break;
  }
  // Logged once per replay, because BeforeFrame applies nothing more after an error.
  if (!error_.empty()) spdlog::warn("replay stopped: {}", error_);
}

void ReplayPlayer::ReplaceInput(Input& input, std::uint64_t frame) const {
  input.SetAxis("Horizontal", horizontal_);
  input.SetAxis("Vertical", vertical_);
  // The recorded keys are released after this call, so it cannot take them away again.
  input.EndFrame();
  if (keysFrame_ == frame)
    for (const std::string& key : keys_) input.ReleaseKey(key);
}

void ReplayPlayer::AfterFrame(GameHost& host, std::uint64_t frame) {
  // Skipped checkpoints are not counted in checked_, which therefore tells how many were really
  // compared.
  while (nextCheckpoint_ < checkpointAt_.size() && data_.events[checkpointAt_[nextCheckpoint_]].frame < frame)
    ++nextCheckpoint_;  // a checkpoint of a frame that did not run (cannot happen in a sound file)
  if (nextCheckpoint_ >= checkpointAt_.size()) return;
  const ReplayEvent& cp = data_.events[checkpointAt_[nextCheckpoint_]];
  // The next checkpoint lies in a later frame, so the cursor stays on it.
  if (cp.frame != frame) return;
  ++nextCheckpoint_;
  ++checked_;
  const StateHash now = ComputeStateHash(host);
  if (now == cp.hash) return;
  ++mismatches_;
  // Only the earliest mismatch is kept and logged, as it lies nearest to where the two runs
  // parted; later ones just raise the count.
  if (!firstMismatch_) {
    firstMismatch_ = ReplayMismatch{frame, StateHashPartName(FirstDifferentPart(cp.hash, now))};
    spdlog::warn("replay diverged at frame {} (the {} differ first)", frame, firstMismatch_->part);
  }
}

nlohmann::json ReplayPlayer::Status(std::uint64_t frame) const {
  // "matched" is also true before any checkpoint has been compared, so read it together with
  // "checked" and "checkpoints".
  nlohmann::json out{{"frame", frame},
                     {"frames", frames()},
                     {"checkpoints", checkpoints_},
                     {"checked", checked_},
                     {"mismatches", mismatches_},
                     {"matched", mismatches_ == 0 && error_.empty()},
                     {"round", data_.header.round},
                     {"gameVersion", data_.header.gameVersion},
                     {"playedBy", GameVersion()}};
  if (firstMismatch_) out["firstMismatch"] = {{"frame", firstMismatch_->frame}, {"part", firstMismatch_->part}};
  if (!error_.empty()) out["error"] = error_;
  return out;
}

}  // namespace ma
