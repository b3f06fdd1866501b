#include "scene/name_declutter.h"

#include <cmath>

#include "creatures/EnemyController.h"
#include "platform/game_object.h"
#include "platform/widgets.h"

namespace ma {
namespace {

void Look(EnemyController& bot, bool faded) {
  Text* name = bot.txtBarName;
  if (!name) return;
  const float alpha = faded ? NameDeclutter::kFadedAlpha : 1.0f;
  name->color.a = alpha;
  GameObject& label = name->gameObject();
  const float k = faded ? NameDeclutter::kFadedScale : 1.0f;
  if (!(label.localScale() == Vec2{k, k})) label.setLocalScale({k, k});
  // The level badge and its number, under the name.
  for (GameObject* child : label.children()) {
    if (auto* img = child->GetComponent<Image>()) img->color.a = alpha;
    for (GameObject* number : child->children())
      if (auto* t = number->GetComponent<Text>()) t->color.a = alpha;
  }
}

}  // namespace

void NameDeclutter::Update() {
  faded_.assign(bots.size(), false);
  for (std::size_t i = 0; i < bots.size(); ++i) {
    const EnemyController* a = bots[i];
    if (!a || !a->gameObject().activeInHierarchy()) continue;
    const Vec3 pa = a->gameObject().position();
    for (std::size_t j = 0; j < bots.size() && !faded_[i]; ++j) {
      const EnemyController* b = bots[j];
      if (j == i || !b || !b->gameObject().activeInHierarchy()) continue;
      // The other keeps its label when it is stronger, or as strong and earlier.
      const bool yields = b->botLevel > a->botLevel || (b->botLevel == a->botLevel && j < i);
      if (!yields) continue;
      const Vec3 pb = b->gameObject().position();
      if (std::fabs(pa.x - pb.x) < clearance.x && std::fabs(pa.y - pb.y) < clearance.y) faded_[i] = true;
    }
  }
  // The player's name wins over every bot's.
  if (player && player->activeInHierarchy()) {
    const Vec3 pp = player->position();
    for (std::size_t i = 0; i < bots.size(); ++i) {
      const EnemyController* a = bots[i];
      if (faded_[i] || !a || !a->gameObject().activeInHierarchy()) continue;
      const Vec3 pa = a->gameObject().position();
      if (std::fabs(pa.x - pp.x) < clearance.x && std::fabs(pa.y - pp.y) < clearance.y) faded_[i] = true;
    }
  }
  for (std::size_t i = 0; i < bots.size(); ++i)
    if (bots[i]) Look(*bots[i], faded_[i]);
}

void NameDeclutter::RemapReferences(const CloneMap& map) {
  for (EnemyController*& b : bots) b = map.Map(b);
  player = map.Map(player);
}

}  // namespace ma
