#pragma once
// Small builders for the widgets of the game's interface: a rectangle placed on the
// 1280 × 720 reference canvas or stretched over its parent, a full-screen panel, a
// label, a picture, a button.

#include <string>

#include "platform/base/color.h"
#include "platform/base/math.h"

namespace ma {

class Button;
class GameObject;
class Image;
class RectTransform;
class Text;
class World;

// Anchor points on a parent's rectangle, from its bottom left (0, 0) to its top right (1, 1).
inline constexpr Vec2 kAnchorCentre{0.5f, 0.5f};
inline constexpr Vec2 kAnchorTop{0.5f, 1.0f};
inline constexpr Vec2 kAnchorBottom{0.5f, 0.0f};
inline constexpr Vec2 kAnchorTopLeft{0.0f, 1.0f};
inline constexpr Vec2 kAnchorTopRight{1.0f, 1.0f};
inline constexpr Vec2 kAnchorLeft{0.0f, 0.5f};
inline constexpr Vec2 kAnchorRight{1.0f, 0.5f};

// The click of a menu button (silent while no sound manager is in the scene).
void PlayButtonClick();

// A rectangle of `size` centred at `center`, relative to the anchor point of the parent.
RectTransform& PlaceWidget(GameObject& o, Vec2 anchor, Vec2 center, Vec2 size);
// The whole of the parent's rectangle.
RectTransform& StretchWidget(GameObject& o);
// A child that covers the whole of its parent (a menu or the round's interface on the
// canvas, a dim behind a dialog, a layer of panels).
GameObject& AddScreen(World& world, GameObject& canvas, const std::string& name);
Text& AddLabel(GameObject& o, const std::string& text, float fontSize);
// A picture tinted by `color` (white: as drawn).
Image& AddPicture(GameObject& o, const std::string& picture, Color color = {});
// A button object with a picture and, when `label` is not empty, a bold caption of
// `labelSize` over the whole button.
Button& AddPictureButton(World& world, GameObject& parent, const std::string& name, const std::string& picture,
                         const std::string& label, Vec2 anchor, Vec2 center, Vec2 size, float labelSize = 36.0f);

}  // namespace ma
