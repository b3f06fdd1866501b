#pragma once

namespace ma {

class Automation;
class SdlFrontend;
class World;

// The protocol's `pointer` command, for every front end that draws the game:
// {"cmd":"pointer","action":"down"|"move"|"up","x":...,"y":...,"id":...}, in
// reference-canvas pixels from the top left, as a finger or the mouse would give them.
void AddPointerCommand(Automation& automation, SdlFrontend& frontend, World& world);

}  // namespace ma
