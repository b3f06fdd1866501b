#pragma once
// A picture drawn in the world at its object's transform. Pictures are found by a
// stable name; the object's local z orders parts of one figure (lower z in front),
// and sortingOrder orders whole figures.

#include <string>

#include "platform/base/color.h"
#include "platform/runtime/component.h"
#include "platform/base/math.h"

namespace ma {

struct Sprite {
  std::string name;
  friend bool operator==(const Sprite& a, const Sprite& b) { return a.name == b.name; }
};

class SpriteRenderer : public CopyableComponent<SpriteRenderer> {
 public:
  Sprite sprite;
  Color color;
  Vec2 size{1.0f, 1.0f};  // world units at scale 1
  int sortingOrder = 0;
  // Drawn mirrored left to right (the right-hand part of a pair shares the left-hand
  // picture). Only the picture is mirrored, not the object's local axes.
  bool flipX = false;

  // A pose drawn on top of the object's transform, for procedural animation (a tail
  // that wags, jaws that snap): the picture is scaled by drawScale and turned by
  // drawRotation degrees about drawPivot, then moved by drawOffset, all in the
  // object's local units. Only the drawing sees it, never the game or the physics.
  Vec2 drawOffset{0.0f, 0.0f};
  float drawRotation = 0.0f;
  Vec2 drawScale{1.0f, 1.0f};
  Vec2 drawPivot{0.0f, 0.0f};
  // A light added over the picture, in its shape (a creature lit up by a hit): 0 none,
  // 1 the full flashColor. Drawing only.
  float flash = 0.0f;
  Color flashColor{1.0f, 0.35f, 0.3f, 1.0f};
};

// Marks the root of a screen-space interface: its widget children are laid out on
// the 1280 × 720 reference canvas.
class Canvas : public CopyableComponent<Canvas> {
 public:
  int sortingOrder = 0;
};

// A label that hangs over a world object (a bot's name bar, a floating number):
// drawn in screen space at the object's world position plus `offset` world units.
class WorldLabel : public CopyableComponent<WorldLabel> {
 public:
  Vec2 offset{0.0f, 0.0f};
};

}  // namespace ma
