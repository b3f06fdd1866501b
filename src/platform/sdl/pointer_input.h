#pragma once
// Pointer input (mouse, touches, injected automation events) reaching the scene:
// a press on the topmost interactable button clicks it when released inside; a press
// on an input field focuses it for typing; a press on the left half of the screen
// where no widget takes it starts the floating joystick, which writes the axes
// "Horizontal" and "Vertical". Several pointers at once each keep their own press.

#include <cstdint>
#include <map>

#include "platform/base/math.h"
#include "platform/runtime/object_handle.h"
#include "platform/sdl/ui_layout.h"
#include "platform/sdl/virtual_joystick.h"

namespace ma {

class InputField;
class World;

struct PointerEvent {
  enum class Action { Down, Move, Up };
  Action action = Action::Down;
  float x = 0.0f;  // canvas pixels from the left
  float y = 0.0f;  // canvas pixels from the top
  std::int64_t id = 0;
};

class PointerRouter {
 public:
  explicit PointerRouter(float joystickRadius = 110.0f) : stick_(joystickRadius) {}

  void Handle(World& world, const CanvasView& view, const PointerEvent& event);
  // Drops references to objects that are gone, hidden or no longer editing.
  void Validate(World& world);
  // Ends typing in the focused field (Enter, or focus moving elsewhere).
  void EndEdit(World& world);

  const VirtualJoystick& joystick() const { return stick_; }
  bool joystickEnabled() const { return joystickEnabled_; }
  // Switching it off ends a drag in progress; the axes fall to zero at the next Validate.
  void SetJoystickEnabled(bool on);
  // Ends every press without a click (input paused): the stick lets go, buttons come
  // up, typing ends; the axes fall to zero at once.
  void CancelAll(World& world);
  // The field being typed into, or null.
  InputField* focused(const World& world) const;
  GameObject* focusedObject() const { return focus_.Get(); }
  // Pointers currently held down.
  std::size_t pressCount() const { return presses_.size(); }

 private:
  // Presses and the focus last across frames, so they hold checked handles: a button
  // destroyed meanwhile reads as gone, even when a new object takes its address.
  struct Press {
    ObjectHandle button;
    bool joystick = false;
  };
  void WriteAxes(World& world) const;
  void Release(World& world, const Press& press);

  VirtualJoystick stick_;
  bool joystickEnabled_ = true;
  bool axesToClear_ = false;
  std::map<std::int64_t, Press> presses_;
  ObjectHandle focus_;
};

}  // namespace ma
