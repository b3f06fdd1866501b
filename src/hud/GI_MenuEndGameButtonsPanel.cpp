/*
 * Runs one delayed routine per showing of the panel, with routine_ holding its id while it is
 * pending and 0 otherwise.
 */
#include "hud/GI_MenuEndGameButtonsPanel.h"

#include "core/RemoteSettingHelper.h"
#include "platform/runtime/game_object.h"

namespace ma {
namespace {

constexpr float kDefaultDelay = 1.0f;

}  // namespace

void GI_MenuEndGameButtonsPanel::OnEnable() {
  const RemoteSettingHelper* rs = RemoteSettingHelper::Link;
  delay = rs ? rs->GetDelayShowEndGameButtons() : kDefaultDelay;
  showChildren();
}

void GI_MenuEndGameButtonsPanel::OnDisable() {
  // Without this stop, a panel hidden during the delay would still switch its buttons on
  // afterwards.
  if (routine_ != 0) world().StopRoutine(routine_);
  routine_ = 0;
  for (GameObject* b : buttons) SetActive(b, false);
}

void GI_MenuEndGameButtonsPanel::showChildren() {
  // Calling this again restarts the wait instead of leaving two routines pending.
  if (routine_ != 0) world().StopRoutine(routine_);
  routine_ = world().StartRoutine(gameObject(), delay, [this] {
    routine_ = 0;
    for (GameObject* b : buttons) SetActive(b, true);
    return -1.0f;
  });
}

}  // namespace ma
