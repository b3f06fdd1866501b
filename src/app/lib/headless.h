#pragma once

#include <iosfwd>

namespace ma {

class GameHost;

// Runs the game with no window: `frames` steps (or until the protocol says quit when
// automation is on), then prints the one-line JSON summary.
int RunHeadless(GameHost& host, std::istream& in, std::ostream& out);

// Plays the host's replay to its end (or the frame --until names) at full speed and
// prints one JSON line: the final state hash, the checkpoints checked and whether
// every one matched, the first that did not (its frame and the part of the state that
// differs first), and why the replay stopped early, if it did. Exit code 0 when every
// checkpoint matched, 3 when the replay diverged or stopped.
int RunReplayHeadless(GameHost& host, std::ostream& out);

// Exit code of a replay that diverged, stopped early or was refused.
inline constexpr int kExitReplayDiverged = 3;

}  // namespace ma
