/*
 * Show picks a pooled label for each hit and restarts its age; Update ages the visible labels and
 * hides each at kShowSeconds, or hides all of them when no round is running. ages_ and sums_ run
 * parallel to labels and are resized to match before use, and newest_ marks the label that further
 * hits may join.
 */
#include "hud/player_hit_numbers.h"

#include "core/GameLogic.h"
#include "hud/hud_rules.h"
#include "platform/runtime/game_object.h"
#include "platform/base/saturate.h"
#include "platform/runtime/widgets.h"
#include "platform/runtime/world.h"
#include "hud/damage_label_look.h"

namespace ma {

void PlayerHitNumbers::Show(std::int32_t damage) {
  if (labels.empty()) return;
  ages_.resize(labels.size(), 0.0f);
  sums_.resize(labels.size(), 0);
  std::size_t pick = labels.size();
  std::int32_t total = damage;
  // A hit of 15 followed 0.2 s later by one of 10 reads "-25hp". Joining resets the age to 0, so
  // each hit reopens the kSumSeconds window.
  if (newest_ < labels.size() && labels[newest_].object && labels[newest_].object->activeSelf() &&
      ages_[newest_] < kSumSeconds) {
    pick = newest_;
    total = SaturatingAdd(sums_[newest_], damage);
  } else {
    // The first hidden label wins; if the loop finds none, pick has ended on the oldest.
    pick = 0;
    for (std::size_t i = 0; i < labels.size(); ++i) {
      if (!labels[i].object || !labels[i].object->activeSelf()) {
        pick = i;
        break;
      }
      if (ages_[i] > ages_[pick]) pick = i;
    }
  }
  Label& l = labels[pick];
  if (!l.object) return;
  newest_ = pick;
  ages_[pick] = 0.0f;
  sums_[pick] = total;
  // Read before SetActive, which would make it true for every pick. It holds for a sum and also
  // for a visible label taken over as the oldest.
  const bool again = l.object->activeSelf();
  l.object->SetActive(true);
  if (l.text) l.text->setText(DamageText(total));
  // A sum keeps its lane and pops again; a fresh number finds its lane.
  if (l.look) {
    if (again) l.look->Pop();
    else l.look->Show(false);
  }
}

void PlayerHitNumbers::HideAll() {
  for (Label& l : labels)
    if (l.object && l.object->activeSelf()) l.object->SetActive(false);
}

std::size_t PlayerHitNumbers::shown() const {
  std::size_t n = 0;
  for (const Label& l : labels) n += l.object && l.object->activeSelf() ? 1 : 0;
  return n;
}

void PlayerHitNumbers::Update() {
  const GameLogic* logic = GameLogic::LinkOnObj;
  if (!logic || logic->getGameStatus() != GameLogic::INTERFACE_GAME) {
    HideAll();
    return;
  }
  ages_.resize(labels.size(), 0.0f);
  const float dt = world().deltaTime();
  for (std::size_t i = 0; i < labels.size(); ++i) {
    GameObject* o = labels[i].object;
    if (!o || !o->activeSelf()) continue;
    ages_[i] += dt;
    if (ages_[i] >= kShowSeconds) o->SetActive(false);
  }
}

}  // namespace ma
