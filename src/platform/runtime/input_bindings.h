#pragma once
// What the keys and gamepad buttons do: one table, which the scene hands to the
// window and to the game's host. The window knows devices, the scene knows the game's
// buttons and key names. A control may have several bindings (a press that clicks,
// and its release reported).

#include <string>
#include <utility>
#include <vector>

namespace ma {

struct InputBinding {
  enum class Control { Key, PadButton };
  enum class Action {
    Click,           // a press clicks the button object named `target`
    Release,         // a release is reported as the key `target` (Input::GetKeyUp)
    SteerLeft,       // held: steers, as the joystick would
    SteerRight,
    SteerUp,
    SteerDown,
    ToggleOverlay,   // the debug overlay
    ToggleFullscreen,
  };
  InputBinding() = default;
  InputBinding(Control c, std::string n, Action a, std::string t, std::vector<std::string> k = {})
      : control(c), name(std::move(n)), action(a), target(std::move(t)), clicks(std::move(k)) {}

  Control control = Control::Key;
  // A key by its name on the keyboard ("Space", "Z", "Left", "F3"); a pad button as
  // gamepad mappings name it ("a", "b", "back", "start", "dpleft").
  std::string name;
  Action action = Action::Click;
  std::string target;
  // For a Release: the buttons the released key clicks, the first of them that can be
  // clicked then. The host applies these on the next logic frame, so a key reported
  // by the window and one played through automation do the same; the window ignores them.
  std::vector<std::string> clicks;
};

using InputBindings = std::vector<InputBinding>;

}  // namespace ma
