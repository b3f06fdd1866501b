#pragma once
// The full-screen video that a simulated network plays: it lasts a number of logic
// frames, then ends as watched; the close control ends it early as not watched. One
// video shows at a time. Main thread only; the window draws it over the game and
// gives it all input while it shows.

#include <cstdint>
#include <functional>
#include <string>

namespace ma {

class VideoScreen {
 public:
  using Ending = std::function<void(bool watched)>;

  static constexpr int kWindowFrames = 300;   // 5 s in the window
  static constexpr int kHeadlessFrames = 90;  // 1.5 s headless

  explicit VideoScreen(int frames = kHeadlessFrames);

  void setFrames(int frames) { frames_ = frames > 0 ? frames : 1; }
  int frames() const { return frames_; }

  // Starts a video of a network; false (and nothing happens) when one already shows.
  bool Begin(std::string network, Ending ending);
  // One logic frame; the frame that completes the video ends it as watched.
  void Tick();
  // The close control: the video ends as not watched.
  void Close();

  bool showing() const { return showing_; }
  const std::string& network() const { return network_; }
  int framesLeft() const { return showing_ ? frames_ - played_ : 0; }
  // Whole seconds left, counted up (5, 4, ... 1), for the countdown on screen.
  int secondsLeft() const;
  std::uint64_t videosShown() const { return shown_; }

 private:
  void End(bool watched);

  int frames_;
  int played_ = 0;
  bool showing_ = false;
  std::string network_;
  Ending ending_;
  std::uint64_t shown_ = 0;
};

}  // namespace ma
