/*
 * Works out again on Start and on each Update whether the button can be pressed, so button and
 * caption follow the ad service as videos come and go.
 */
#include "meta/VideoOfferButton.h"

#include "platform/services/services.h"
#include "platform/runtime/widgets.h"
#include "platform/runtime/world.h"
#include "services/AdsManager.h"

namespace ma {

void VideoOfferButton::Refresh() {
  const bool ready = world().services().app.editor ||
                     (AdsManager::Instance && AdsManager::Instance->isRewardedAdsLoading());
  if (button) button->interactable = ready;
  if (caption) caption->setText(ready ? readyText : std::string(kNoVideo));
}

}  // namespace ma
