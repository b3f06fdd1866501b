#pragma once
// The game's keys and gamepad buttons:
//
//   WASD / arrows, d-pad    steer (while no finger or stick does)
//   Space, pad A            the speed boost (clicks btnTempSpeed); Space's release is reported too
//   Z, pad B                bite (reported on release as "Z")
//   Escape, pad Back/Start  "Escape" on release: resumes a paused round, closes the
//                           open panel (a question, the no-money offer), pauses a round
//   P                       "P" on release: pauses and resumes a round
//   Enter                   "Return" on release: plays from the main menu
//   F3                      the debug overlay
//   F11                     full screen

#include "platform/runtime/input_bindings.h"

namespace ma {

InputBindings GameBindings();

}  // namespace ma
