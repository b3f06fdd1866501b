/*
 * Redraws the map from the live arena every frame, in three passes: zone patches, bot dots, then
 * the player. MapPoint turns arena positions into canvas offsets for all three, and Put places the
 * image. Zone patches are made on demand and reused, so one patch may stand for different zones in
 * successive frames; bot dots are tied to pool slots by index.
 */
#include "hud/Minimap.h"

#include <algorithm>
#include <cmath>

#include "core/GameLogic.h"
#include "creatures/EnemyController.h"
#include "creatures/PlayerController.h"
#include "hazards/zone_tags.h"
#include "hud/threat_rules.h"
#include "platform/runtime/game_object.h"
#include "platform/runtime/sprite_renderer.h"
#include "platform/runtime/widgets.h"
#include "platform/runtime/world.h"

namespace ma {
namespace {

void Put(Image& img, Vec2 at, Vec2 size) {
  auto* rt = img.gameObject().GetComponent<RectTransform>();
  if (rt) rt->SetCentered({0.5f, 0.5f}, at, size);
}

Color ThreatColor(Threat t) {
  switch (t) {
    case Threat::Weaker:
      return Minimap::kWeaker;
    case Threat::Equal:
      return Minimap::kEqual;
    case Threat::Stronger:
      return Minimap::kStronger;
    case Threat::Deadly:
      return Minimap::kDeadly;
  }
  // Reached only by a value outside the four cases, which then gets the neutral colour.
  return Minimap::kEqual;
}

}  // namespace

// With the default settings the scale is 160 * 0.5 / 25 = 3.2, so an arena x of 10 lands at 32,
// and an x of 40 is clamped to 25 and lands on the edge at 80. A non-finite coordinate maps to the
// centre, and a half size of zero or less is replaced by 1 to avoid dividing by zero.
Vec2 Minimap::MapPoint(Vec2 w) const {
  const float half = arenaHalf > 0.0f ? arenaHalf : 1.0f;
  const float k = mapSize * 0.5f / half;
  auto clampAxis = [half](float v) { return std::isfinite(v) ? std::clamp(v, -half, half) : 0.0f; };
  return {clampAxis(w.x) * k, clampAxis(w.y) * k};
}

// Grows the list until index i exists. Patches are kept for later frames, so the list's length is
// the largest number of zones shown at once so far.
Image& Minimap::ZonePatch(std::size_t i) {
  while (zonePatches_.size() <= i) {
    GameObject& o = world().CreateObject("MinimapZone", zones ? zones : &gameObject());
    o.AddComponent<RectTransform>();
    auto* img = o.AddComponent<Image>();
    img->raycastTarget = false;
    zonePatches_.push_back(img);
  }
  return *zonePatches_[i];
}

void Minimap::Update() {
  const GameLogic* logic = GameLogic::LinkOnObj;
  const PlayerController* player = logic ? logic->plController : nullptr;

  // Dead zones and their warnings, as their pictures' squares.
  std::size_t shown = 0;
  const float k = mapSize * 0.5f / (arenaHalf > 0.0f ? arenaHalf : 1.0f);
  for (const char* tag : {kTagDeathZone, kTagWarningZone}) {
    // The kind is read from the tag's first letter alone, so renaming either tag can change the
    // patch colours.
    const bool deadly = tag[0] == 'D';
    world().FindAllWithTag(tag, zonesFound_);
    for (const GameObject* zone : zonesFound_) {
      const auto* look = zone->GetComponent<SpriteRenderer>();
      const Vec2 scale = zone->localScale();
      // Scale may be negative for a mirrored picture, hence the absolute values. A zone without a
      // sprite is taken as 2 units wide at scale 1.
      const Vec2 size = look ? Vec2{look->size.x * std::fabs(scale.x), look->size.y * std::fabs(scale.y)}
                             : Vec2{2.0f * std::fabs(scale.x), 2.0f * std::fabs(scale.y)};
      Image& patch = ZonePatch(shown++);
      patch.gameObject().SetActive(true);
      // The colour is set on each use because the patch may have shown the other kind of zone last
      // frame.
      patch.color = deadly ? kDeadZone : kWarningZone;
      // Small zones stay visible: one 0.5 units wide would be 1.6 pixels at the default scale and
      // is drawn 3 wide.
      Put(patch, MapPoint(zone->position().xy()), {std::max(3.0f, size.x * k), std::max(3.0f, size.y * k)});
    }
  }
  // Patches left over from a frame with more zones are hidden, not removed.
  for (std::size_t i = shown; i < zonePatches_.size(); ++i)
    if (zonePatches_[i]->gameObject().activeSelf()) zonePatches_[i]->gameObject().SetActive(false);
  zonesShown_ = shown;

  if (logic) {
    for (std::size_t i = 0; i < botDots.size(); ++i) {
      Image* dot = botDots[i];
      if (!dot) continue;
      const GameObject* o = i < logic->objPoolEnemy.size() ? logic->objPoolEnemy[i] : nullptr;
      const EnemyController* bot = o && o->activeSelf() ? o->GetComponent<EnemyController>() : nullptr;
      // Toggled only on a change, so a dot whose bot stays alive or stays away gets no SetActive
      // call.
      if (dot->gameObject().activeSelf() != (bot != nullptr)) dot->gameObject().SetActive(bot != nullptr);
      if (!bot) continue;
      const Threat t = player ? ThreatOf(bot->botLevel, player->plLevel, bot->contactDamage(), player->pHealth)
                              : Threat::Equal;
      dot->color = ThreatColor(t);
      const float size = t == Threat::Deadly ? dotSize * 1.35f : dotSize;
      Put(*dot, MapPoint(o->position().xy()), {size, size});
    }
  }
  if (player) {
    const Vec2 at = MapPoint(player->gameObject().position().xy());
    if (playerRing) Put(*playerRing, at, {playerRingSize, playerRingSize});
    if (playerDot) Put(*playerDot, at, {playerDotSize, playerDotSize});
  }
}

}  // namespace ma
