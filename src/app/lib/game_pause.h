#pragma once
// Why the game is paused now. Each host reports the reasons it knows of (the page: tab
// hidden, the rotate prompt; the desktop: window minimised or unfocused); the game is
// paused while any reason holds and resumes when the last one ends. The game host
// keeps it (GameHost::SetPaused): while paused no game frame runs (the world's frame
// time reads 0), and the presenter lets no input reach the round and holds the sound
// where it is.
//
// Whether the player is looking at the game ("focused": window focus on the desktop,
// a visible tab in the browser) is tracked beside it; its changes become the World's
// focus notification (Component::OnApplicationFocus). A component that sets the game's
// own time scale on focus changes does not end a pause: the pause is not the time
// scale, it stands above it.

#include <cstdint>
#include <string>
#include <vector>

namespace ma {

enum class PauseReason : std::uint8_t { TabHidden, RotatePrompt, WindowMinimised, WindowUnfocused };

// The names used in automation and the page ("tab-hidden", "rotate-prompt", ...).
const char* PauseReasonName(PauseReason reason);
bool ParsePauseReason(const std::string& name, PauseReason& out);

class GamePause {
 public:
  // Returns true when this changed whether the game is paused.
  bool Set(PauseReason reason, bool on);
  bool Has(PauseReason reason) const { return (bits_ & Bit(reason)) != 0; }
  bool paused() const { return bits_ != 0; }
  std::vector<std::string> ReasonNames() const;

 private:
  static std::uint8_t Bit(PauseReason r) { return static_cast<std::uint8_t>(1u << static_cast<unsigned>(r)); }
  std::uint8_t bits_ = 0;
};

}  // namespace ma
