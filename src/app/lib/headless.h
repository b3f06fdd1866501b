#pragma once

#include <iosfwd>

namespace ma {

class GameHost;

// Runs the game with no window: `frames` steps (or until the protocol says quit when
// automation is on), then prints the one-line JSON summary.
int RunHeadless(GameHost& host, std::istream& in, std::ostream& out);

}  // namespace ma
