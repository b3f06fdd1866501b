/*
 * Counts logic frames for one video at a time and calls the ending given to Begin once, whether
 * Tick reaches the frame count or Close cuts it short.
 */
#include "platform/sim/video_screen.h"

#include <utility>

namespace ma {

namespace {
constexpr int kFramesPerSecond = 60;
}

VideoScreen::VideoScreen(int frames) : frames_(frames > 0 ? frames : 1) {}

bool VideoScreen::Begin(std::string network, Ending ending) {
  if (showing_) return false;
  showing_ = true;
  played_ = 0;
  network_ = std::move(network);
  ending_ = std::move(ending);
  ++shown_;
  return true;
}

void VideoScreen::Tick() {
  if (!showing_) return;
  if (++played_ >= frames_) End(true);
}

void VideoScreen::Close() {
  if (showing_) End(false);
}

int VideoScreen::secondsLeft() const {
  const int left = framesLeft();
  // Rounds up: 61 frames left give (61 + 59) / 60 = 2.
  return (left + kFramesPerSecond - 1) / kFramesPerSecond;
}

void VideoScreen::End(bool watched) {
  // Cleared before the callback runs, or a Begin made inside it would be refused.
  showing_ = false;
  // The ending may start the next video.
  Ending ending = std::move(ending_);
  ending_ = nullptr;
  if (ending) ending(watched);
}

}  // namespace ma
