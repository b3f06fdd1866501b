/*
 * Builds the table that maps keys and pad buttons to actions. Fixed rows come first, and the
 * steering keys are appended from a smaller table. Rows for different controls may share a
 * reported name or a button list, so they act alike.
 */
#include "scene/game_bindings.h"

namespace ma {

InputBindings GameBindings() {
  using C = InputBinding::Control;
  using A = InputBinding::Action;
  // What a released key clicks: the first of these buttons that can be clicked now.
  const std::vector<std::string> escape = {"btnResume", "confirmMenuCancel", "CloseShop", "btnPause"};
  // Resume stands before pause, so one key does both: it resumes if that button can be clicked and
  // otherwise tries to pause.
  const std::vector<std::string> pause = {"btnResume", "btnPause"};
  const std::vector<std::string> play = {"butStartGame"};
  // A control may have several rows: Space both clicks the boost and reports its release. The
  // fourth value is the button or the reported name, so Keypad Enter reports "Return" and pad b
  // reports "Z".
  InputBindings b = {
      {C::Key, "Space", A::Click, "btnTempSpeed"},
      {C::Key, "Space", A::Release, "Space"},
      {C::Key, "Z", A::Release, "Z"},
      {C::Key, "Escape", A::Release, "Escape", escape},
      {C::Key, "P", A::Release, "P", pause},
      {C::Key, "Return", A::Release, "Return", play},
      {C::Key, "Keypad Enter", A::Release, "Return", play},
      {C::Key, "F3", A::ToggleOverlay, ""},
      {C::Key, "F11", A::ToggleFullscreen, ""},
      {C::PadButton, "a", A::Click, "btnTempSpeed"},
      {C::PadButton, "b", A::Release, "Z"},
      {C::PadButton, "back", A::Release, "Escape", escape},
      {C::PadButton, "start", A::Release, "Escape", escape},
      {C::PadButton, "dpleft", A::SteerLeft, ""},
      {C::PadButton, "dpright", A::SteerRight, ""},
      {C::PadButton, "dpup", A::SteerUp, ""},
      {C::PadButton, "dpdown", A::SteerDown, ""},
  };
  // Two keys per direction, giving eight more rows with no target name.
  const struct {
    const char* key;
    A action;
  } steer[] = {{"A", A::SteerLeft}, {"Left", A::SteerLeft},   {"D", A::SteerRight}, {"Right", A::SteerRight},
               {"W", A::SteerUp},   {"Up", A::SteerUp},       {"S", A::SteerDown},  {"Down", A::SteerDown}};
  for (const auto& s : steer) b.push_back({C::Key, s.key, s.action, ""});
  return b;
}

}  // namespace ma
