#pragma once
// Watching a replay in the window or on the page: a strip of controls over the game
// (pause and play, 1×, 2×, 4×, one frame, exit) and a timeline of the round with its
// time. The replay plays in the same presenter as a game; the viewer tells it how many
// logic steps to run for the ones the clock owes. Its buttons are the only ones the
// watcher can click (their names start with kReplayControlPrefix).

#include <cstdint>
#include <string>

namespace ma {

class Button;
class GameHost;
class GameObject;
class ProgressBar;
class ReplayPlayer;
class Text;
class World;

class ReplayViewer {
 public:
  // Builds the controls on the host's canvas. The host plays a replay.
  explicit ReplayViewer(GameHost& host);

  // Plays the replay at full speed up to the frame before its round starts, so
  // watching begins with the round.
  void SkipToRound();
  // The steps to run now for `owed` steps of the clock.
  int Steps(int owed);
  // After the steps: the timeline, the time, the captions.
  void Refresh();

  void TogglePause();
  void SetSpeed(int speed);
  void StepOneFrame();
  void Exit() { exit_ = true; }
  bool exitRequested() const { return exit_; }
  bool paused() const { return paused_; }
  int speed() const { return speed_; }
  // The round's first and last frame.
  std::uint64_t roundStart() const { return start_; }
  std::uint64_t roundEnd() const { return end_; }

 private:
  GameObject& BuildStrip(World& world, GameObject& canvas, const ReplayPlayer& replay);
  void AddControls(World& world, GameObject& strip);
  GameHost& host_;
  std::uint64_t start_ = 0, end_ = 0;
  bool paused_ = false;
  int speed_ = 1;
  int stepOnce_ = 0;
  bool exit_ = false;
  Text* time_ = nullptr;
  Text* pauseCaption_ = nullptr;
  ProgressBar* timeline_ = nullptr;
  Button* speedButtons_[3] = {nullptr, nullptr, nullptr};
};

// "1:05" for 65 s.
std::string ReplayClock(double seconds);

}  // namespace ma
