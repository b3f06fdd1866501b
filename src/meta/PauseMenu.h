#pragma once
// The pause of a round: the pause button (or Escape, or P) stops the round's time and
// covers it with a panel that resumes it, switches the sound, or leaves for the main
// menu (the scene wires that button to the round's own exit). While paused the host
// runs no game frames at all: nothing moves, counts down or is hurt; the widgets still answer the pointer and the keys.

#include <cstdint>

#include "platform/component.h"

namespace ma {

class Button;
class GameObject;
class Text;

class PauseMenu : public ComponentT<PauseMenu> {
 public:
  static inline PauseMenu* Link = nullptr;

  PauseMenu() = default;
  PauseMenu(const PauseMenu&) = default;
  ~PauseMenu() override;

  // --- Scene settings.
  GameObject* objPausePanel = nullptr;  // hidden while not paused
  GameObject* objPauseButton = nullptr;  // the round's pause button
  Text* txtSound = nullptr;              // the sound switch's caption

  void Awake() override;
  void Start() override;

  bool paused() const { return paused_; }
  // Only a running round pauses.
  void Pause();
  void Resume();
  // Ends the paused round for the main menu: resumes, clears the arena's zones and
  // damage numbers, ends the round's measured time (reported as the exit's is) and sets
  // the game status to the end of a game, so nothing behind the menu moves, hurts or
  // dies; no death is counted and no offer is made.
  void LeaveRound();
  // The main menu's sound switch: the stored setting, the sound sources and the menu
  // button's picture.
  void SwitchSound();
  void RemapReferences(const CloneMap& map) override;

 private:
  void ShowSound();
  bool paused_ = false;
};

}  // namespace ma
