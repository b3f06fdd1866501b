/*
 * Decides whether a finished reward video may still pay.
 */
#include "meta/offer_screen.h"

#include <spdlog/spdlog.h>

namespace ma {

bool OfferScreen::StillOn(Showing askedOn, bool onView, std::string_view reward) {
  // This lasts: coming back into view without Open does not revive the showing.
  if (!onView) Leave();
  if (open_ && askedOn == showing_) return true;
  spdlog::info("reward video: watched after its screen was left, nothing paid ({})", reward);
  return false;
}

}  // namespace ma
