#pragma once
// The minimap in a corner of the round's screen: the arena's square, the bots as dots
// coloured by their threat to the player, the dead zones and their warnings as
// patches, and the player on top. The map's rectangle stands for the arena from
// −half to +half on both axes.

#include <vector>

#include "platform/base/color.h"
#include "platform/runtime/component.h"
#include "platform/base/math.h"

namespace ma {

class GameObject;
class Image;
class RectTransform;
class World;

class Minimap : public Component {
 public:
  static constexpr Color kWeaker{0.35f, 0.85f, 0.38f, 1.0f};
  static constexpr Color kEqual{0.7f, 0.76f, 0.86f, 1.0f};
  static constexpr Color kStronger{1.0f, 0.62f, 0.2f, 1.0f};
  static constexpr Color kDeadly{1.0f, 0.2f, 0.18f, 1.0f};
  // The player's own colour, on the arena too (its ring): no bot wears it.
  static constexpr Color kPlayer{0.2f, 0.92f, 1.0f, 1.0f};
  static constexpr Color kDeadZone{1.0f, 0.1f, 0.08f, 0.9f};
  static constexpr Color kWarningZone{1.0f, 0.72f, 0.15f, 0.6f};

  // --- Scene settings.
  float arenaHalf = 25.0f;
  float mapSize = 160.0f;      // reference pixels across the arena's square
  GameObject* zones = nullptr;  // parent of the zone patches, drawn under the dots
  Image* playerDot = nullptr;
  Image* playerRing = nullptr;  // around the dot, larger
  std::vector<Image*> botDots;  // one per pool bot, in pool order
  float dotSize = 9.0f;
  float playerDotSize = 13.0f;
  float playerRingSize = 24.0f;

  // Canvas offset from the map's centre for an arena point (clamped to the square).
  Vec2 MapPoint(Vec2 world) const;
  void Update() override;

  // The zone patches shown now (for tests): dead, then warning.
  std::size_t zonesShown() const { return zonesShown_; }

 private:
  Image& ZonePatch(std::size_t i);
  std::vector<Image*> zonePatches_;
  std::size_t zonesShown_ = 0;
  // Only the storage is kept from frame to frame (no allocation): it is refilled before
  // each use, so no pointer to a zone, which may be destroyed, outlives the frame step.
  std::vector<GameObject*> zonesFound_;
};

}  // namespace ma
