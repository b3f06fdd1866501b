/*
 * Puts interface widgets together from game objects and components, with AddPictureButton
 * combining the smaller helpers. The references returned let callers adjust a widget further.
 */
#include "scene/hud_widgets.h"

#include "meta/SoundManager.h"
#include "platform/runtime/game_object.h"
#include "platform/runtime/widgets.h"
#include "platform/runtime/world.h"

namespace ma {

void PlayButtonClick() {
  if (SoundManager* sound = SoundManager::LinkOnObj) sound->playButtonClick();
}

// Reuses a RectTransform the object already has, so a second call moves the widget. With a top
// left anchor, centre (70, -66) and size 88 × 88, it spans 26 to 114 across and 22 to 110 below
// the parent's top edge.
RectTransform& PlaceWidget(GameObject& o, Vec2 anchor, Vec2 center, Vec2 size) {
  auto* rt = o.GetComponent<RectTransform>();
  if (!rt) rt = o.AddComponent<RectTransform>();
  rt->SetCentered(anchor, center, size);
  return *rt;
}

RectTransform& StretchWidget(GameObject& o) {
  auto* rt = o.GetComponent<RectTransform>();
  if (!rt) rt = o.AddComponent<RectTransform>();
  rt->anchorMin = {0.0f, 0.0f};
  rt->anchorMax = {1.0f, 1.0f};
  rt->offsetMin = {0.0f, 0.0f};
  rt->offsetMax = {0.0f, 0.0f};
  return *rt;
}

GameObject& AddScreen(World& world, GameObject& canvas, const std::string& name) {
  GameObject& o = world.CreateObject(name, &canvas);
  StretchWidget(o);
  return o;
}

Text& AddLabel(GameObject& o, const std::string& text, float fontSize) {
  auto* t = o.AddComponent<Text>();
  t->setText(text);
  t->fontSize = fontSize;
  return *t;
}

Image& AddPicture(GameObject& o, const std::string& picture, Color color) {
  auto* img = o.AddComponent<Image>();
  img->picture = picture;
  img->color = color;
  return *img;
}

Button& AddPictureButton(World& world, GameObject& parent, const std::string& name, const std::string& picture,
                         const std::string& label, Vec2 anchor, Vec2 center, Vec2 size, float labelSize) {
  GameObject& o = world.CreateObject(name, &parent);
  PlaceWidget(o, anchor, center, size);
  AddPicture(o, picture);
  auto* button = o.AddComponent<Button>();
  // The caption is a child stretched over the button, so it follows the button's size. An empty
  // label creates no child and leaves labelSize unused; callers can then add their own caption.
  if (!label.empty()) {
    GameObject& caption = world.CreateObject("Label", &o);
    StretchWidget(caption);
    AddLabel(caption, label, labelSize).bold = true;
  }
  return *button;
}

}  // namespace ma
