#pragma once
// The game's keys and gamepad buttons:
//
//   WASD / arrows, d-pad    steer (while no finger or stick does)
//   Space, pad A            the speed boost (clicks btnTempSpeed); Space's release is reported too
//   Z, pad B                bite (reported on release as "Z")
//   Escape, pad Back/Start  "Escape" on release
//   P                       "P" on release (the pause panel)
//   Enter                   "Return" on release
//   F3                      the debug overlay
//   F11                     full screen

#include "platform/input_bindings.h"

namespace ma {

InputBindings GameBindings();

}  // namespace ma
