#pragma once
// Where widgets are on the screen, without drawing them: the renderer draws these
// boxes and the pointer input hits them, so both always agree.
//
// Canvas coordinates are reference pixels: the 1280 × 720 reference canvas scaled to
// the window by the smaller factor, so a wider or taller window shows more canvas
// (canvas size = window size / scale). Boxes are y up, as RectTransform's.

#include <vector>

#include "platform/base/math.h"
#include "platform/runtime/widgets.h"

namespace ma {

class GameObject;
class PoseHistory;
class World;

inline constexpr float kReferenceWidth = 1280.0f;
inline constexpr float kReferenceHeight = 720.0f;
inline constexpr float kWorldUnitsAcross = 20.0f;

struct CanvasView {
  float width = kReferenceWidth;   // canvas size in reference pixels
  float height = kReferenceHeight;
  Vec2 camera;                     // world point at the canvas centre
  float pixelsPerUnit = kReferenceWidth / kWorldUnitsAcross;  // reference pixels per world unit
  const PoseHistory* poses = nullptr;  // when set, world objects are drawn where it blends them

  // A canvas for an output of w × h pixels; scale is output pixels per reference pixel.
  // The reference canvas fits the output by the smaller factor, but never at less than
  // `minScale` output pixels per reference pixel: a smaller output then shows a smaller
  // canvas, whose widgets (and the world, at 64 canvas pixels per unit) are larger on
  // screen than the plain fit would draw them.
  static CanvasView ForOutput(int w, int h, Vec2 camera, float minScale = 0.0f);
  float ScaleFor(int outputWidth) const { return static_cast<float>(outputWidth) / width; }
  Vec2 WorldToCanvas(Vec2 world) const;  // y up
  Vec2 CanvasToWorld(Vec2 canvas) const;
};

struct LayoutNode {
  GameObject* object = nullptr;
  RectTransform::Box box{};
  GameObject* root = nullptr;  // the Canvas object or the world label it belongs to
  Vec2 scale{1.0f, 1.0f};      // what the widget's and its ancestors' scales make of its drawing
};

// Every shown widget object in drawing order: world labels first (in creation order),
// then each Canvas (by sortingOrder, then creation order), each depth first with
// parents before children. An object without a RectTransform takes its parent's box;
// a WorldLabel's box is centred over its world position. A widget's object scale
// scales its box, its children and its text about the box's centre.
std::vector<LayoutNode> LayoutWidgets(const World& world, const CanvasView& view);

// The default size of a world label without a RectTransform.
inline constexpr float kWorldLabelWidth = 240.0f;
inline constexpr float kWorldLabelHeight = 40.0f;

enum class PointerTargetKind { None, Button, Field, Blocker };
struct PointerTarget {
  PointerTargetKind kind = PointerTargetKind::None;
  GameObject* object = nullptr;  // the button's or the field's object
};

// What a press at `point` (canvas pixels, y up) reaches: the topmost raycast target
// under it (an Image with raycastTarget, a Button, an InputField) passes the press to
// the nearest Button or InputField on itself or its ancestors; a target without one,
// or a button that is not interactable, blocks the press.
PointerTarget PickPointerTarget(const std::vector<LayoutNode>& layout, Vec2 point);

bool BoxContains(const RectTransform::Box& box, Vec2 point);

}  // namespace ma
