/*
 * Turns the tree of game objects into a flat list of canvas boxes in drawing order, and finds what
 * a press reaches by reading that list backwards. LayoutWidgets picks the roots, and Walk descends
 * from each with two separate things: the unscaled box that children resolve against, and the
 * mapping that turns it into the drawn box. PickPointerTarget relies on that order, because a
 * later node lies on top. The nodes hold plain pointers, so a list is good only while its objects
 * live.
 */
#include "platform/sdl/ui_layout.h"

#include <algorithm>

#include "platform/runtime/game_object.h"
#include "platform/sdl/pose_history.h"
#include "platform/runtime/sprite_renderer.h"
#include "platform/runtime/world.h"

namespace ma {

// Sizes below 1 count as 1, which keeps the divisions away from zero. A 640 × 360 output fits at
// 0.5 and shows the full 1280 × 720; with minScale 1 the scale becomes 1 and the canvas only 640 ×
// 360.
CanvasView CanvasView::ForOutput(int w, int h, Vec2 camera, float minScale) {
  CanvasView v;
  const float ow = static_cast<float>(std::max(w, 1));
  const float oh = static_cast<float>(std::max(h, 1));
  const float fit = std::min(ow / kReferenceWidth, oh / kReferenceHeight);
  const float scale = std::max(fit, minScale);
  v.width = ow / scale;
  v.height = oh / scale;
  v.camera = camera;
  return v;
}

Vec2 CanvasView::WorldToCanvas(Vec2 world) const {
  return {width * 0.5f + (world.x - camera.x) * pixelsPerUnit, height * 0.5f + (world.y - camera.y) * pixelsPerUnit};
}

Vec2 CanvasView::CanvasToWorld(Vec2 canvas) const {
  return {camera.x + (canvas.x - width * 0.5f) / pixelsPerUnit, camera.y + (canvas.y - height * 0.5f) / pixelsPerUnit};
}

// Edges count as inside, so a point on the shared edge of two boxes is in both.
bool BoxContains(const RectTransform::Box& b, Vec2 p) {
  return p.x >= b.left && p.x <= b.right && p.y >= b.bottom && p.y <= b.top;
}

namespace {

bool UnderCanvas(const GameObject& o) {
  for (const GameObject* p = &o; p != nullptr; p = p->parent())
    if (p->GetComponent<Canvas>()) return true;
  return false;
}

RectTransform::Box LabelBox(const GameObject& o, const CanvasView& view) {
  const auto* label = o.GetComponent<WorldLabel>();
  const Vec3 pos = view.poses ? view.poses->Position(o) : o.position();
  const Vec2 at = view.WorldToCanvas({pos.x + label->offset.x, pos.y + label->offset.y});
  float w = kWorldLabelWidth, h = kWorldLabelHeight;
  // A RectTransform gives only the label's size here; the place still comes from the world
  // position.
  if (const auto* rt = o.GetComponent<RectTransform>()) {
    w = rt->offsetMax.x - rt->offsetMin.x;
    h = rt->offsetMax.y - rt->offsetMin.y;
  }
  return {at.x - w * 0.5f, at.y - h * 0.5f, at.x + w * 0.5f, at.y + h * 0.5f};
}

// Maps laid-out points to drawn ones: p * scale + shift, per axis.
struct Mapping {
  Vec2 scale{1.0f, 1.0f};
  Vec2 shift{0.0f, 0.0f};
  RectTransform::Box Apply(const RectTransform::Box& b) const {
    return {b.left * scale.x + shift.x, b.bottom * scale.y + shift.y, b.right * scale.x + shift.x,
            b.top * scale.y + shift.y};
  }
  // This mapping after a scaling by s about the point c.
  Mapping ScaledAbout(Vec2 c, Vec2 s) const {
    // The new scaling runs first and this mapping after it, so c lands where it did before. From
    // the identity with c = 100 and s = 2 the shift is -100: 100 stays at 100, and 110 goes to
    // 120.
    return {{scale.x * s.x, scale.y * s.y},
            {c.x * (1.0f - s.x) * scale.x + shift.x, c.y * (1.0f - s.y) * scale.y + shift.y}};
  }
};

void Walk(GameObject& o, const RectTransform::Box& parentBox, const Mapping& parentMap, GameObject* root,
          const CanvasView& view, std::vector<LayoutNode>& out) {
  // Leaving here drops the whole subtree, not just this object.
  if (!o.activeSelf() || o.destroyed()) return;
  RectTransform::Box box = parentBox;
  if (o.GetComponent<WorldLabel>()) {
    box = LabelBox(o, view);
  } else if (const auto* rt = o.GetComponent<RectTransform>()) {
    box = rt->Resolve(parentBox);
  }
  Mapping map = parentMap;
  const Vec2 s = o.localScale();
  if (s.x != 1.0f || s.y != 1.0f)
    map = parentMap.ScaledAbout({(box.left + box.right) * 0.5f, (box.bottom + box.top) * 0.5f}, s);
  out.push_back({&o, map.Apply(box), root, map.scale});
  // Children get the unscaled box, since the map already carries the scale; passing the mapped box
  // would scale them twice.
  for (GameObject* child : o.children()) Walk(*child, box, map, root, view, out);
}

}  // namespace

std::vector<LayoutNode> LayoutWidgets(const World& world, const CanvasView& view) {
  std::vector<LayoutNode> out;
  const RectTransform::Box full{0.0f, 0.0f, view.width, view.height};
  std::vector<std::pair<int, GameObject*>> canvases;
  world.ForEachObject([&](GameObject& object) {
    GameObject* o = &object;
    // Walk checks the flags only from the root downwards, so inactive ancestors of a root must be
    // caught here.
    if (!o->activeInHierarchy()) return;
    if (const auto* canvas = o->GetComponent<Canvas>()) {
      // A canvas inside another canvas is laid out as part of the outer one.
      if (o->parent() && UnderCanvas(*o->parent())) return;
      // Canvases are only collected during the visit and walked after sorting, which puts them
      // behind the world labels in the list and so on top of them.
      canvases.emplace_back(canvas->sortingOrder, o);
      return;
    }
    if (o->GetComponent<WorldLabel>() && !UnderCanvas(*o)) {
      // A label inside another label is laid out with the outer one.
      bool nested = false;
      for (const GameObject* p = o->parent(); p != nullptr && !nested; p = p->parent())
        nested = p->GetComponent<WorldLabel>() != nullptr;
      if (!nested) Walk(*o, full, Mapping{}, o, view, out);
    }
  });
  // The sort has to be stable to keep the visiting order among canvases with equal sortingOrder.
  std::stable_sort(canvases.begin(), canvases.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  for (const auto& entry : canvases) Walk(*entry.second, full, Mapping{}, entry.second, view, out);
  return out;
}

namespace {

bool IsRaycastTarget(const GameObject& o) {
  // A Button or InputField counts even when it is disabled; the pick then reports it as a blocker
  // instead of letting the press fall through.
  if (o.GetComponent<Button>() || o.GetComponent<InputField>()) return true;
  const auto* image = o.GetComponent<Image>();
  return image && image->raycastTarget && image->isActiveAndEnabled();
}

}  // namespace

PointerTarget PickPointerTarget(const std::vector<LayoutNode>& layout, Vec2 point) {
  for (auto it = layout.rbegin(); it != layout.rend(); ++it) {
    if (!BoxContains(it->box, point) || !IsRaycastTarget(*it->object)) continue;
    for (GameObject* o = it->object; o != nullptr; o = o->parent()) {
      if (auto* button = o->GetComponent<Button>())
        return button->clickable() ? PointerTarget{PointerTargetKind::Button, o}
                                   : PointerTarget{PointerTargetKind::Blocker, o};
      if (auto* field = o->GetComponent<InputField>())
        return field->isActiveAndEnabled() ? PointerTarget{PointerTargetKind::Field, o}
                                           : PointerTarget{PointerTargetKind::Blocker, o};
      // The test comes after the component checks, so a root that is itself a button still
      // answers, but nothing above the root does.
      if (o == it->root) break;
    }
    return {PointerTargetKind::Blocker, it->object};
  }
  return {};
}

}  // namespace ma
