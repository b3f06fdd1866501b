/*
 * Compares the ad service's skip count with the last one seen; any difference shows the panel and
 * restarts the countdown.
 */
#include "meta/VideoSkippedNotice.h"

#include "platform/runtime/game_object.h"
#include "platform/runtime/widgets.h"
#include "platform/runtime/world.h"
#include "services/AdsManager.h"

namespace ma {

void VideoSkippedNotice::Start() {
  // Starting from the current count keeps earlier skips from raising a notice.
  seen_ = AdsManager::Instance ? AdsManager::Instance->videosSkipped() : 0;
  if (label) label->setText(kText);
  SetActive(panel, false);
}

void VideoSkippedNotice::Update() {
  const int skipped = AdsManager::Instance ? AdsManager::Instance->videosSkipped() : seen_;
  if (skipped != seen_) {
    seen_ = skipped;
    left_ = kSeconds;
    SetActive(panel, true);
    // The countdown begins a frame later, so the notice keeps its full time.
    return;
  }
  if (left_ <= 0.0f) return;
  left_ -= world().deltaTime();
  if (left_ <= 0.0f && panel) panel->SetActive(false);
}

}  // namespace ma
