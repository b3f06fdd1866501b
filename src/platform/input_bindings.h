#pragma once
// What the keys and gamepad buttons do, as the scene hands it to the window: the
// window knows devices, the scene knows the game's buttons and key names. A control
// may have several bindings (a press that clicks, and its release reported).

#include <string>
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
  Control control = Control::Key;
  // A key by its name on the keyboard ("Space", "Z", "Left", "F3"); a pad button as
  // gamepad mappings name it ("a", "b", "back", "start", "dpleft").
  std::string name;
  Action action = Action::Click;
  std::string target;
};

using InputBindings = std::vector<InputBinding>;

}  // namespace ma
