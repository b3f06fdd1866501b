#include "scene/hud_widgets.h"

#include "platform/game_object.h"
#include "platform/widgets.h"
#include "platform/world.h"

namespace ma {

RectTransform& PlaceWidget(GameObject& o, Vec2 anchor, Vec2 center, Vec2 size) {
  auto* rt = o.GetComponent<RectTransform>();
  if (!rt) rt = o.AddComponent<RectTransform>();
  rt->SetCentered(anchor, center, size);
  return *rt;
}

Text& AddLabel(GameObject& o, const std::string& text, float fontSize) {
  auto* t = o.AddComponent<Text>();
  t->setText(text);
  t->fontSize = fontSize;
  return *t;
}

Button& AddPictureButton(World& world, GameObject& parent, const std::string& name, const std::string& picture,
                         const std::string& label, Vec2 anchor, Vec2 center, Vec2 size) {
  GameObject& o = world.CreateObject(name, &parent);
  PlaceWidget(o, anchor, center, size);
  o.AddComponent<Image>()->picture = picture;
  auto* button = o.AddComponent<Button>();
  if (!label.empty()) {
    GameObject& caption = world.CreateObject("Label", &o);
    auto* rt = caption.AddComponent<RectTransform>();
    rt->anchorMin = {0.0f, 0.0f};
    rt->anchorMax = {1.0f, 1.0f};
    rt->offsetMin = {0.0f, 0.0f};
    rt->offsetMax = {0.0f, 0.0f};
    AddLabel(caption, label, 36.0f).bold = true;
  }
  return *button;
}

}  // namespace ma
