#pragma once
// The line at the top of every screen that tells the player their progress is not
// being saved this session (the record could not be written at start-up).

#include <string>

namespace ma {

class GameObject;
class Text;
class World;

// The words on the notice.
inline constexpr const char* kRecordNotSavedText = "Progress will not be saved: the saved game cannot be written";

// Adds the notice, shown for the whole session, to the canvas; returns its text.
Text& BuildRecordNotice(World& world, GameObject& canvas);

}  // namespace ma
