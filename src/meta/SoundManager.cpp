/*
 * Routes every play request to one of two audio sources, so a new effect cuts off the one before
 * it while the music plays on. A null source makes its call do nothing.
 */
#include "meta/SoundManager.h"

#include "platform/runtime/game_object.h"
#include "platform/services/services.h"
#include "platform/runtime/world.h"

namespace ma {
namespace {

void PlayOn(AudioSource* source, const std::shared_ptr<const AudioClip>& clip) {
  if (!source) return;
  source->clip = clip;
  source->Play();
}

}  // namespace

SoundManager::~SoundManager() {
  // Clears the shared pointer only if it still names this instance, so destroying an older one
  // leaves a newer registration in place.
  if (LinkOnObj == this) LinkOnObj = nullptr;
}

void SoundManager::playMenuMusic() { PlayOn(sourceBackground, audioBackMenu); }
void SoundManager::playGameMusic() { PlayOn(sourceBackground, audioBackGame); }
void SoundManager::playEatSound() { PlayOn(sourceSound, audioEat); }
void SoundManager::playButtonClick() { PlayOn(sourceSound, audioButtonClick); }

void SoundManager::playMonsterAttack() {
  // Returns before the draw, so an empty list is never indexed and takes no number from the random
  // service.
  if (audioMonsterAttack.empty()) return;
  const int count = static_cast<int>(audioMonsterAttack.size());
  const int i = world().services().random->Range(0, count);
  PlayOn(sourceSound, audioMonsterAttack[static_cast<std::size_t>(i)]);
}

void SoundManager::offSound() {
  if (sourceSound) sourceSound->setMute(true);
  if (sourceBackground) sourceBackground->setMute(true);
}

void SoundManager::onSound() {
  if (sourceSound) sourceSound->setMute(false);
  if (sourceBackground) sourceBackground->setMute(false);
}

}  // namespace ma
