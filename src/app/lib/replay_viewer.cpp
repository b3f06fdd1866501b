/*
 * Lays playback controls over a replaying game and turns button presses into a number of frames to
 * run. The constructor works out the round's frame range and builds the strip; the buttons then
 * only change the pause, speed, single-step and exit state and refresh the display. The caller
 * asks Steps how many frames to run, runs them itself and calls Refresh afterwards. SkipToRound is
 * the exception, as it runs frames on the host directly.
 */
#include "app/lib/replay_viewer.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "app/lib/game_host.h"
#include "app/lib/replay_player.h"
#include "platform/runtime/game_object.h"
#include "platform/runtime/widgets.h"
#include "platform/runtime/world.h"
#include "scene/game_scene.h"
#include "scene/hud_widgets.h"

namespace ma {
namespace {

// At the foot of the screen, left of the bite and boost buttons, clear of the
// leaderboard, the DNA bar and the minimap at the top.
constexpr float kStripWidth = 640.0f;
constexpr float kStripCentreX = -90.0f;
constexpr float kButtonHeight = 54.0f;

// The fallback also serves for a value that is negative, fractional or not a number.
std::uint64_t RoundFrame(const nlohmann::json& round, const char* key, std::uint64_t fallback) {
  auto it = round.find(key);
  return it != round.end() && it->is_number_unsigned() ? it->get<std::uint64_t>() : fallback;
}

}  // namespace

std::string ReplayClock(double seconds) {
  // Zero, negative values and NaN all fail the test and show as "0:00". For 65.9 the floor is 65,
  // which splits into 1 minute and 5 seconds, hence "1:05".
  const long whole = seconds > 0.0 ? static_cast<long>(std::floor(seconds)) : 0;
  const long s = whole % 60;
  return std::to_string(whole / 60) + (s < 10 ? ":0" : ":") + std::to_string(s);
}

ReplayViewer::ReplayViewer(GameHost& host) : host_(host) {
  const ReplayPlayer& replay = *host.replay();
  end_ = replay.frames();
  // A start beyond the recording is pulled back to its last frame, and a round without one starts
  // at frame 1.
  start_ = std::min(end_, RoundFrame(replay.header().round, "startFrame", 1));
  if (start_ == 0) start_ = 1;
  World& world = host.world();
  GameObject* canvas = host.scene().canvas;
  // Without a canvas the widget pointers stay null, which is why Refresh tests each of them; Steps
  // works all the same.
  if (!canvas) return;
  GameObject& strip = BuildStrip(world, *canvas, replay);
  AddControls(world, strip);
  Refresh();
}

// The strip at the bottom of the screen: the round's title, the time and the timeline.
GameObject& ReplayViewer::BuildStrip(World& world, GameObject& canvas, const ReplayPlayer& replay) {
  GameObject& strip = world.CreateObject("replayControls", &canvas);
  PlaceWidget(strip, {0.5f, 0.0f}, {kStripCentreX, 76.0f}, {kStripWidth, 140.0f});
  AddPicture(strip, "", Color{0.05f, 0.07f, 0.12f, 0.72f}).raycastTarget = false;

  GameObject& title = world.CreateObject("replayTitle", &strip);
  PlaceWidget(title, {0.0f, 1.0f}, {150.0f, -22.0f}, {280.0f, 32.0f});
  const nlohmann::json& round = replay.header().round;
  // dump() turns the index into text whatever its JSON type, so the number 3 gives "3".
  const std::string index = round.contains("index") ? round["index"].dump() : "";
  AddLabel(title, index.empty() ? "REPLAY" : "REPLAY · ROUND " + index, 22.0f).bold = true;

  GameObject& time = world.CreateObject("replayTime", &strip);
  PlaceWidget(time, {1.0f, 1.0f}, {-120.0f, -22.0f}, {220.0f, 32.0f});
  // Starts out blank and is kept for Refresh, which fills it in.
  time_ = &AddLabel(time, "", 22.0f);
  time_->bold = true;

  GameObject& bar = world.CreateObject("replayTimeline", &strip);
  PlaceWidget(bar, {0.5f, 1.0f}, {0.0f, -52.0f}, {kStripWidth - 30.0f, 12.0f});
  timeline_ = bar.AddComponent<ProgressBar>();
  timeline_->fillColor = Color{0.35f, 0.8f, 1.0f, 1.0f};

  return strip;
}

// The buttons: pause, the three speeds, one frame on, and exit.
void ReplayViewer::AddControls(World& world, GameObject& strip) {
  struct Control {
    const char* name;
    const char* caption;
    float x;
    float width;
  };
  const Control controls[] = {{"replayPause", "PAUSE", -245.0f, 120.0f}, {"replaySpeed1", "1×", -140.0f, 74.0f},
                              {"replaySpeed2", "2×", -58.0f, 74.0f},     {"replaySpeed4", "4×", 24.0f, 74.0f},
                              {"replayStep", "+1 FRAME", 148.0f, 158.0f}, {"replayExit", "EXIT", 267.0f, 64.0f + 24.0f}};
  for (const Control& c : controls) {
    Button& b = AddPictureButton(world, strip, c.name, "ui/button", c.caption, {0.5f, 0.0f},
                                 {c.x, 10.0f + kButtonHeight / 2}, {c.width, kButtonHeight}, 22.0f);
    const std::string name = c.name;
    if (name == "replayPause") {
      // The caption is looked for on the button's first child. If it is not found, the button
      // still works but its text stays the same.
      pauseCaption_ = b.gameObject().children().empty() ? nullptr
                                                        : b.gameObject().children().front()->GetComponent<Text>();
      // The listeners hold this viewer's address, so it must stay in place as long as its buttons
      // can be clicked.
      b.AddListener([this] { TogglePause(); });
    } else if (name == "replaySpeed1") {
      speedButtons_[0] = &b;
      b.AddListener([this] { SetSpeed(1); });
    } else if (name == "replaySpeed2") {
      speedButtons_[1] = &b;
      b.AddListener([this] { SetSpeed(2); });
    } else if (name == "replaySpeed4") {
      speedButtons_[2] = &b;
      b.AddListener([this] { SetSpeed(4); });
    } else if (name == "replayStep") {
      b.AddListener([this] { StepOneFrame(); });
    } else {
      // Every name without a branch above ends up here, so a new entry in the table needs its own
      // branch or it will act as exit.
      b.AddListener([this] { Exit(); });
    }
  }
}

// With a start at frame 100 the loop stops at 99, so the next frame to run is the round's first.
// An error in the replay ends it sooner.
void ReplayViewer::SkipToRound() {
  while (host_.frames() + 1 < start_ && host_.replay()->error().empty()) host_.RunFrame();
  Refresh();
}

int ReplayViewer::Steps(int owed) {
  // The comparison keeps the unsigned subtraction from wrapping once the end has been reached or
  // passed.
  const std::uint64_t left = host_.frames() < end_ ? end_ - host_.frames() : 0;
  int steps = 0;
  // A single step goes before the pause test, because StepOneFrame pauses as well. It is used up
  // here and ignores both the speed and the steps owed.
  if (stepOnce_ > 0) {
    steps = stepOnce_;
    stepOnce_ = 0;
  } else if (!paused_) {
    steps = owed * speed_;
  }
  // Negative counts become 0 before the cast to unsigned, which would make them huge. Two steps
  // owed at 4× ask for 8, but with 5 frames left only 5 are run.
  return static_cast<int>(std::min<std::uint64_t>(left, static_cast<std::uint64_t>(std::max(0, steps))));
}

void ReplayViewer::TogglePause() {
  paused_ = !paused_;
  Refresh();
}

void ReplayViewer::SetSpeed(int speed) {
  speed_ = speed;
  // Choosing a speed also resumes a paused replay.
  paused_ = false;
  Refresh();
}

void ReplayViewer::StepOneFrame() {
  paused_ = true;
  // Set and not added to, so several presses before the next call of Steps still give one frame.
  stepOnce_ = 1;
  Refresh();
}

void ReplayViewer::Refresh() {
  const std::uint64_t frame = host_.frames();
  // Frames become seconds at 60 to the second: from 601 to 4501 there are 3900 frames, or 65 s.
  // The min keeps the difference at 0 when the start lies after the end, as with an empty
  // recording whose start was raised to 1.
  const double length = static_cast<double>(end_ - std::min(end_, start_)) / 60.0;
  const double at = static_cast<double>(frame > start_ ? frame - start_ : 0) / 60.0;
  // A round of no length shows a full bar, which avoids dividing by zero.
  if (timeline_) timeline_->setValue(length > 0.0 ? static_cast<float>(at / length) : 1.0f);
  const bool ended = frame >= end_;
  const std::string& error = host_.replay()->error();
  if (time_) {
    std::string text = ReplayClock(at) + " / " + ReplayClock(length);
    // An error takes precedence over the end, even when both are true.
    if (!error.empty()) text = "STOPPED";
    else if (ended) text = "END " + ReplayClock(length);
    time_->setText(text);
  }
  if (pauseCaption_) pauseCaption_->setText(paused_ || ended ? "PLAY" : "PAUSE");
  const int speeds[3] = {1, 2, 4};
  // The button of the running speed is disabled, so at 2× only 1× and 4× can be clicked. While
  // paused all three are enabled, since each of them resumes play.
  for (int i = 0; i < 3; ++i)
    if (speedButtons_[i]) speedButtons_[i]->interactable = speeds[i] != speed_ || paused_;
}

}  // namespace ma
