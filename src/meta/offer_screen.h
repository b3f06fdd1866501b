#pragma once
// A screen that offers something for a reward video. The video's report may come long
// after the offer (the reward-video service keeps the callback until a report pays
// it), by when the player may have left the screen. Every opening of the screen is a
// new showing; a completion remembers the showing it was asked for on and pays only
// while that showing is still on.

#include <cstdint>
#include <string_view>

namespace ma {

class OfferScreen {
 public:
  using Showing = std::uint64_t;

  // The screen comes on: a new showing.
  void Open() {
    ++showing_;
    open_ = true;
  }
  // The screen goes: no showing is on until the next Open.
  void Leave() { open_ = false; }
  // The showing a video is asked for on.
  Showing showing() const { return showing_; }

  // True while `askedOn` is the showing on and the screen is on view (a screen that
  // went out of view without being left counts as left). Otherwise writes one log line
  // that the `reward` is not paid, and returns false.
  bool StillOn(Showing askedOn, bool onView, std::string_view reward);

 private:
  Showing showing_ = 0;
  bool open_ = false;
};

}  // namespace ma
