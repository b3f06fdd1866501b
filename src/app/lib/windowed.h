#pragma once

#include <iosfwd>

namespace ma {

class GameHost;

// Runs the game in a window: fixed 60 Hz logic steps from an accumulator (at most a
// few catch-up steps after a stall), then one draw. With --automation the protocol
// runs beside it; `step` answers once that many frames have been played.
// Returns the exit code; 2 when no window could be opened.
int RunWindowed(GameHost& host, std::istream& in, std::ostream& out);

}  // namespace ma
