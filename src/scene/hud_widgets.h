#pragma once
// Small builders for the widgets of the round's interface: a rectangle placed on the
// 1280 × 720 reference canvas, a label, a picture, a round button.

#include <string>

#include "platform/math.h"

namespace ma {

class Button;
class GameObject;
class Image;
class RectTransform;
class Text;
class World;

// A rectangle of `size` centred at `center`, relative to the anchor point of the parent.
RectTransform& PlaceWidget(GameObject& o, Vec2 anchor, Vec2 center, Vec2 size);
Text& AddLabel(GameObject& o, const std::string& text, float fontSize);
// A button object with a picture and, when `label` is not empty, a caption.
Button& AddPictureButton(World& world, GameObject& parent, const std::string& name, const std::string& picture,
                         const std::string& label, Vec2 anchor, Vec2 center, Vec2 size);

}  // namespace ma
