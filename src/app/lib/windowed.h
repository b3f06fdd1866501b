#pragma once

#include <iosfwd>

namespace ma {

class GameHost;

// Runs the game in a window: the presenter's display frame (fixed 60 Hz logic steps,
// at most a few catch-up steps after a stall, then one interpolated draw) in a loop
// until the window closes or --frames is reached. With --automation the protocol runs
// beside it; `step` answers once that many frames have been played.
// Returns the exit code; 2 when no window could be opened.
int RunWindowed(GameHost& host, std::istream& in, std::ostream& out);

}  // namespace ma
