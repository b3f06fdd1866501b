/*
 * Lends a pooled label to a bitten creature for a limited time. EnableObj hangs the label on the
 * creature's body and starts a timed routine through disableZone; that routine hands it back
 * through SetParentPool. The pending return is tracked in routine_, where 0 means none, so a label
 * taken again early can cancel it.
 */
#include "hud/UIDamageZoneTxtController.h"

#include "core/RemoteSettingHelper.h"
#include "creatures/EnemyController.h"
#include "hud/hud_rules.h"
#include "platform/runtime/animator.h"
#include "platform/runtime/game_object.h"
#include "platform/runtime/widgets.h"

namespace ma {

void UIDamageZoneTxtController::Awake() {
  if (!poolDamageZonesTxt) poolDamageZonesTxt = world().FindByName(kPoolName, true);
  if (!anim) anim = gameObject().GetComponent<Animator>();
}

bool UIDamageZoneTxtController::CheckActiveInHierarchy() const { return gameObject().activeInHierarchy(); }

void UIDamageZoneTxtController::EnableObj(EnemyController& enemy, std::int32_t damage, std::int32_t n) {
  GameObject& label = gameObject();
  // An enemy without a bodyTransform carries the label on its own object.
  GameObject& body = enemy.bodyTransform ? *enemy.bodyTransform : enemy.gameObject();
  // A label taken again while its old second still ran starts a fresh one.
  if (routine_ != 0) world().StopRoutine(routine_);
  routine_ = 0;
  label.SetActive(true);
  label.setPosition(body.position());
  label.SetParent(&body, true);
  if (damageTxt) damageTxt->setText(DamageText(damage));
  const RemoteSettingHelper* rs = RemoteSettingHelper::Link;
  const std::int32_t chance = rs ? rs->GetChanceCriticalDamage() : RemoteSettingHelper::kBuiltInChanceCriticalDamage;
  if (anim) anim->Play(IsCriticalRoll(chance, n) ? "TakeCriticalDamage" : "TakeDamage");
  disableZone();
}

void UIDamageZoneTxtController::disableZone() {
  routine_ = world().StartRoutine(gameObject(), kShowSeconds, [this] {
    // Cleared before the label goes back, so a later EnableObj does not try to stop this routine.
    routine_ = 0;
    SetParentPool();
    return -1.0f;
  });
}

void UIDamageZoneTxtController::SetParentPool() {
  GameObject& label = gameObject();
  // With no pool object found, the label is still hidden but keeps its present parent.
  if (poolDamageZonesTxt) label.SetParent(poolDamageZonesTxt, true);
  label.SetActive(false);
}

void UIDamageZoneTxtController::OnDisable() {
  // Hiding ends the pending return; the engine ends the routine with the hiding.
  routine_ = 0;
}

void UIDamageZoneTxtController::RemapReferences(const CloneMap& map) {
  poolDamageZonesTxt = map.Map(poolDamageZonesTxt);
  damageTxt = map.Map(damageTxt);
  anim = map.Map(anim);
  // A copied id would name the source label's routine, so a clone starts with no return pending.
  routine_ = 0;
}

}  // namespace ma
