/*
 * Each frame the bots' positions and levels are turned into label anchors, the sweep marks which
 * labels give way, and those marks are drawn as opacity and scale. Entry i of the anchors and of
 * the marks belongs to bots[i], so the order of the pool matters.
 */
#include "scene/name_declutter.h"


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
  anchors_.resize(bots.size());
  for (std::size_t i = 0; i < bots.size(); ++i) {
    const EnemyController* bot = bots[i];
    LabelAnchor& a = anchors_[i];
    // A null or inactive bot keeps its slot, marked as not shown, so the indices stay aligned.
    a.shown = bot && bot->gameObject().activeInHierarchy();
    a.at = a.shown ? bot->gameObject().position().xy() : Vec2{};
    a.level = bot ? bot->botLevel : 0;
  }
  sweep_.Fade(anchors_, clearance, faded_);
  // Unfaded bots go through Look too, which restores full opacity and size.
  for (std::size_t i = 0; i < bots.size(); ++i)
    if (bots[i]) Look(*bots[i], faded_[i]);
}

void NameDeclutter::RemapReferences(const CloneMap& map) {
  for (EnemyController*& b : bots) b = map.Map(b);
}

}  // namespace ma
