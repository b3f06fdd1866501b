#pragma once
// The automation protocol's replay commands:
//   {"cmd":"replay-save","path":"..."}   writes the session so far as a replay file;
//   {"cmd":"replay-load","path":"..."}   checks a replay file and describes it (a file
//                                        that is damaged, truncated, from a newer
//                                        format or inconsistent is refused with why);
//   {"cmd":"replay-status"}              the recording (frames, bytes, kept replays),
//                                        or, in a replay, how its checkpoints went.

namespace ma {

class Automation;
class GameHost;

void AddReplayCommands(Automation& automation, GameHost& host);

}  // namespace ma
