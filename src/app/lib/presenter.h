#pragma once
// The display frame, for every host that shows the game: the desktop's loop calls
// Frame() once per pass, the page's animation-frame callback once per callback. One
// frame: window and input events, the pause, the logic steps the fixed-step clock owes
// (with the poses kept for interpolated drawing), the presentation policies of the
// scene (camera, joystick, overlay, listener), sound, drawing and frame statistics.
//
// The host keeps only what is its own: the desktop its loop, command line and
// protocol reader; the page its callback, visibility and orientation events, which it
// reports through SetPaused.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "app/lib/fixed_step_clock.h"
#include "app/lib/frame_stats.h"
#include "app/lib/game_pause.h"
#include "platform/sdl/sdl_audio_output.h"
#include "platform/sdl/sdl_frontend.h"
#include "scene/scene_presentation.h"

namespace ma {

class Automation;
class GameHost;

struct PresenterOptions {
  FrontendOptions frontend;
  // A minimised or unfocused window pauses the game (the desktop). The page pauses on
  // its own events instead (a hidden tab, the rotate prompt).
  bool pauseWithWindow = true;
  // The `window` command may resize the window (the desktop); the page's size is the
  // browser's own.
  bool resizableByCommand = true;
  // Whether the screen is a touch screen, when the host knows better than the window
  // (the page asks the browser for a coarse pointer); else the window's touch devices.
  std::optional<bool> touchScreen;
};

class Presenter {
 public:
  explicit Presenter(GameHost& host);
  ~Presenter();
  Presenter(const Presenter&) = delete;
  Presenter& operator=(const Presenter&) = delete;

  // Opens the window and the sound, and hands the game's pictures and clips over.
  // False when no window could be opened (the sound is optional).
  bool Open(const PresenterOptions& options);
  // One display frame at the given time (seconds on a steady clock; the first frame
  // sets the clock's origin and runs no step). Returns false once the window was closed.
  bool Frame(double nowSeconds);
  // The sound's channels let go of the world's sources (call before the host shuts
  // down; the World outlives the presenter's output).
  void Close();

  // How many logic steps to run for the ones the clock owes (a replay's pause and
  // speed); none: as many as it owes.
  void SetStepPlan(std::function<int(int owed)> plan) { stepPlan_ = std::move(plan); }
  // Logic steps never go past this frame count (--frames, a protocol `step`).
  void SetStepLimit(std::optional<std::uint64_t> frame) { stepLimit_ = frame; }
  // A host's reason to pause begins or ends (the game host holds the pause; a change
  // of the tab's visibility or the window's focus is also the world's focus
  // notification there).
  void SetPaused(PauseReason reason, bool on);
  bool paused() const;
  const GamePause& pause() const;

  // The display's protocol commands, the same in every host: screenshot, pointer,
  // locate, overlay, frame-stats and pause.
  void AddCommands(Automation& automation);
  // frame-stats: frame intervals, the work of one frame, renderer, pause, start-up.
  nlohmann::json FrameStatsJson() const;

  SdlFrontend& frontend() { return frontend_; }
  SdlAudioOutput& audio() { return audio_; }
  const FixedStepClock& clock() const { return clock_; }
  double openMs() const { return openMs_; }
  std::uint64_t framesDrawn() const { return framesDrawn_; }
  // Milliseconds from Open() to the first frame on screen (0 before it).
  double firstFrameMs() const { return firstFrameMs_; }
  const FrameStatsRecorder& intervals() const { return intervals_; }

 private:
  void Present();
  void ApplyPause();
  // The display's commands (AddCommands): each reads its fields from the command
  // object and answers with a reply or an Error.
  nlohmann::json Screenshot(const nlohmann::json& cmd);
  nlohmann::json Locate(const nlohmann::json& cmd);
  nlohmann::json Overlay(const nlohmann::json& cmd);
  nlohmann::json TextSizes(const nlohmann::json& cmd);
  nlohmann::json TextBoxes(const nlohmann::json& cmd);
  nlohmann::json WindowSize(const nlohmann::json& cmd);
  nlohmann::json PauseCommand(const nlohmann::json& cmd);

  GameHost& host_;
  ScenePresentation presentation_;
  SdlFrontend frontend_;
  SdlAudioOutput audio_;
  FixedStepClock clock_;
  std::optional<bool> applied_;  // the pause the clock, input and sound follow now
  PresenterOptions options_;
  std::optional<std::uint64_t> stepLimit_;
  std::function<int(int)> stepPlan_;
  FrameStatsRecorder intervals_;  // between draws
  FrameStatsRecorder work_;       // one Frame() call
  double openedAt_ = 0.0;
  double openMs_ = 0.0;
  double firstFrameMs_ = 0.0;
  std::uint64_t framesDrawn_ = 0;
  bool audioAttached_ = false;
  Vec2 shake_;  // the camera's push in the last frame drawn (world units)
};

}  // namespace ma
