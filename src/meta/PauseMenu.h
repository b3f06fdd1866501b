#pragma once
// The pause of a round: the pause button (or Escape, or P) stops the round's time and
// covers it with a panel that resumes it, switches the sound, or leaves for the main
// menu (the scene wires that button to the round's own exit). While paused the host
// runs no game frames at all: nothing moves, counts down or is hurt; the widgets still answer the pointer and the keys.
//
// A round never moves straight out of a pause: every resume (the panel's, or the end of
// a host's pause such as the rotate prompt) shows a 3-2-1 countdown first, and the
// host holds the round's frames until it is over. A host's pause that takes the
// player away (focus lost, a hidden tab, a minimised window) opens the panel, so the
// player comes back to it rather than to a running round.

#include <cstdint>

#include "platform/runtime/component.h"

namespace ma {

class Button;
class GameObject;
class Text;

class PauseMenu : public Component {
 public:
  static inline PauseMenu* Link = nullptr;

  PauseMenu() = default;
  PauseMenu(const PauseMenu&) = default;
  ~PauseMenu() override;

  static constexpr float kCountdownSeconds = 3.0f;

  // --- Scene settings.
  GameObject* objPausePanel = nullptr;  // hidden while not paused
  GameObject* objPauseButton = nullptr;  // the round's pause button
  Text* txtSound = nullptr;              // the sound switch's caption
  GameObject* objCountdown = nullptr;    // shown while the countdown runs
  Text* txtCountdown = nullptr;          // its 3, 2, 1

  void Awake() override;
  void Start() override;

  bool paused() const { return paused_; }
  // Only a running round pauses. `click`: the button's sound (not for a host's pause).
  void Pause(bool click = true);
  // Hides the panel and starts the countdown.
  void Resume();
  // The countdown before a running round moves again (nothing outside a round).
  void StartCountdown();
  void CancelCountdown();
  bool counting() const { return countdownFrames_ > 0; }
  // Whole seconds the countdown shows now (0 when none runs).
  int countdownShown() const;
  // Asked by the host once per logic step: true while the round must wait (paused, or
  // counting down; each call is one step of the countdown).
  bool HoldRound();
  // Ends the paused round for the main menu: resumes, clears the arena's zones and
  // damage numbers, ends the round's measured time (reported as the exit's is) and sets
  // the game status to the end of a game, so nothing behind the menu moves, hurts or
  // dies; no death is counted and no offer is made.
  void LeaveRound();
  // The main menu's sound switch: the stored setting, the sound sources and the menu
  // button's picture.
  void SwitchSound();

 private:
  void ShowSound();
  void ShowCountdown();
  bool paused_ = false;
  int countdownFrames_ = 0;  // logic steps left
};

}  // namespace ma
