/*
 * Keeps a fixed set of labels cloned once and reuses them: a hit goes to the first label not
 * active in the hierarchy, so a label's active state is the only record of whether it is free.
 */
#include "hud/DamageTxtManager.h"

#include "hud/UIDamageZoneTxtController.h"
#include "platform/runtime/game_object.h"
#include "platform/runtime/world.h"

namespace ma {

DamageTxtManager::~DamageTxtManager() {
  // A later instance may have taken over Link in its Awake; clearing it unconditionally would
  // unhook that one.
  if (Link == this) Link = nullptr;
}

void DamageTxtManager::Start() {
  // A pool that is already filled makes a second Start do nothing, so the labels aren't cloned
  // twice.
  if (!damageZoneTemplate || !poolDamageZones || !poolZones.empty()) return;
  World& w = world();
  for (int i = 0; i < kPoolSize; ++i) {
    GameObject* copy = w.Instantiate(*damageZoneTemplate, poolDamageZones);
    if (!copy) return;
    GameObject& label = *copy;
    label.setPosition(poolDamageZones->position());
    label.setRotationZ(poolDamageZones->rotationZ());
    label.SetActive(false);
    if (auto* c = label.GetComponent<UIDamageZoneTxtController>()) poolZones.push_back(c);
  }
}

void DamageTxtManager::EnableDamageAnimation(EnemyController& enemy, std::int32_t damage, std::int32_t n) {
  for (UIDamageZoneTxtController* zone : poolZones) {
    if (!zone || zone->CheckActiveInHierarchy()) continue;
    zone->EnableObj(enemy, damage, n);
    return;
  }
}

void DamageTxtManager::DisableAllZones() {
  for (GameObject* label : world().FindAllWithTag(kLabelTag)) {
    label->SetParent(poolDamageZones, true);
    label->SetActive(false);
  }
}

}  // namespace ma
