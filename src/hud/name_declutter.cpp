/*
 * Each frame turns the bots into label anchors, lets the sweep pick the labels that yield to a
 * stronger bot, adds those too near the player's name, and writes the outcome as alpha and scale
 * on the name widgets. The widgets to dim are cached in looks_ and badgeColours_, which are
 * checked against the bots before they are used.
 */
#include "hud/name_declutter.h"

#include <cmath>

#include "creatures/EnemyController.h"
#include "platform/runtime/game_object.h"
#include "platform/runtime/widgets.h"

namespace ma {
namespace {

// The level badge and its number, under the name: the colours a fade dims.
void AddBadgeColours(GameObject& label, std::vector<Color*>& out) {
  for (GameObject* child : label.children()) {
    if (auto* img = child->GetComponent<Image>()) out.push_back(&img->color);
    for (GameObject* number : child->children())
      if (auto* t = number->GetComponent<Text>()) out.push_back(&t->color);
  }
}

}  // namespace

void NameDeclutter::Update() {
  anchors_.resize(bots.size());
  for (std::size_t i = 0; i < bots.size(); ++i) {
    const EnemyController* bot = bots[i];
    LabelAnchor& a = anchors_[i];
    a.shown = bot && bot->gameObject().activeInHierarchy();
    a.at = a.shown ? bot->gameObject().position().xy() : Vec2{};
    a.level = bot ? bot->botLevel : 0;
  }
  sweep_.Fade(anchors_, clearance, faded_);
  // The player's name wins over every bot's.
  if (player && player->activeInHierarchy()) {
    const Vec2 pp = player->position().xy();
    for (std::size_t i = 0; i < bots.size(); ++i) {
      if (faded_[i] || !anchors_[i].shown) continue;
      const Vec2 pa = anchors_[i].at;
      // Both distances must be strictly below the clearance, as in the sweep: at 2.9 by 0.5, a bot
      // 2.0 across and 0.4 up fades, while one exactly 0.5 up does not.
      if (std::fabs(pa.x - pp.x) < clearance.x && std::fabs(pa.y - pp.y) < clearance.y) faded_[i] = true;
    }
  }
  // The loop below indexes looks_ by bot and writes through cached pointers, so the cache must
  // match the present bots first.
  if (!LooksCurrent()) FindLooks();
  for (std::size_t i = 0; i < bots.size(); ++i) {
    Text* name = looks_[i].name;
    if (!name) continue;
    const float alpha = faded_[i] ? kFadedAlpha : 1.0f;
    // Written in both cases, so a label that no longer yields returns to full strength.
    name->color.a = alpha;
    GameObject& label = name->gameObject();
    const float k = faded_[i] ? kFadedScale : 1.0f;
    if (!(label.localScale() == Vec2{k, k})) label.setLocalScale({k, k});
    for (std::size_t c = looks_[i].from; c < looks_[i].to; ++c) badgeColours_[c]->a = alpha;
  }
}

// Compares only name pointers and direct child counts, which needs no component lookup.
bool NameDeclutter::LooksCurrent() const {
  if (looks_.size() != bots.size()) return false;
  for (std::size_t i = 0; i < bots.size(); ++i) {
    Text* name = bots[i] ? bots[i]->txtBarName : nullptr;
    if (looks_[i].name != name || (name && looks_[i].children != name->gameObject().children().size())) return false;
  }
  return true;
}

void NameDeclutter::FindLooks() {
  // All bots share the flat list badgeColours_, and each look holds a half-open range of it: after
  // a bot with two colours, the next bot's two are 2..4. A bot without a name gets an empty range.
  looks_.assign(bots.size(), {});
  badgeColours_.clear();
  for (std::size_t i = 0; i < bots.size(); ++i) {
    Text* name = bots[i] ? bots[i]->txtBarName : nullptr;
    looks_[i].name = name;
    looks_[i].from = badgeColours_.size();
    if (name) {
      looks_[i].children = name->gameObject().children().size();
      AddBadgeColours(name->gameObject(), badgeColours_);
    }
    looks_[i].to = badgeColours_.size();
  }
}

}  // namespace ma
