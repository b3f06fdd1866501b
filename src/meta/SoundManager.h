#pragma once
// The game's two sound channels: music (the menu and the round each have a tune) and
// short effects (eating, a button click, the player's attacks). Every play replaces
// the clip of its source and starts it from the beginning; muting keeps the sources
// playing silently. The bots' random calls are only held here: each bot plays them on
// its own source.

#include <memory>
#include <vector>

#include "platform/services/audio.h"
#include "platform/runtime/component.h"

namespace ma {

class SoundManager : public Component {
 public:
  static inline SoundManager* LinkOnObj = nullptr;

  std::shared_ptr<const AudioClip> audioBackGame;
  std::shared_ptr<const AudioClip> audioBackMenu;
  std::shared_ptr<const AudioClip> audioEat;
  std::shared_ptr<const AudioClip> audioButtonClick;
  std::vector<std::shared_ptr<const AudioClip>> audioMonsterAttack;
  std::vector<std::shared_ptr<const AudioClip>> audioRandMonster;
  AudioSource* sourceBackground = nullptr;
  AudioSource* sourceSound = nullptr;

  ~SoundManager() override;
  void Awake() override { LinkOnObj = this; }

  void playMenuMusic();
  void playGameMusic();
  void playEatSound();
  void playButtonClick();
  // One of the attack sounds, drawn uniformly; none when the list is empty.
  void playMonsterAttack();
  void offSound();
  void onSound();
};

}  // namespace ma
