// The game's music and effects: which clip plays on which source, when.

#include <gtest/gtest.h>

#include "meta/SoundManager.h"
#include "player_fixture.h"
#include "art/generated_sound.h"
#include "support/generated_assets.h"

namespace ma::test {
namespace {

// Takes the usual player scene and adds only the sounds. The config stores a pointer, not a copy,
// so the generated sounds have to outlive each game opened with it.
SceneConfig SoundScene() {
  SceneConfig c = PlayerScene();
  c.sounds = &test::GeneratedSoundsOnce();
  return c;
}

// A null source or one without a clip gives an empty name, so a comparison fails with a readable
// message instead of dereferencing null.
std::string ClipOn(const AudioSource* source) { return source && source->clip ? source->clip->name : ""; }

TEST(SoundManager, MenuAndRoundEachPlayTheirTuneFromTheStart) {
  PlayerGame g;
  g.Open(SoundScene());
  SoundManager& sound = *SoundManager::LinkOnObj;
  EXPECT_EQ(ClipOn(sound.sourceBackground), "music/menu");
  EXPECT_TRUE(sound.sourceBackground->loop);
  // The clip stays music/menu when the menu is shown again, so the name cannot reveal a restart;
  // the play count can.
  const int plays = sound.sourceBackground->playCount();
  g.logic().showInterface(GameLogic::INTERFACE_MAIN_MENU);  // shown again: the tune restarts
  EXPECT_EQ(sound.sourceBackground->playCount(), plays + 1);
  ASSERT_TRUE(g.Click("butStartGame"));
  EXPECT_EQ(ClipOn(sound.sourceBackground), "music/game");
  EXPECT_TRUE(sound.sourceBackground->isPlaying());
}

TEST(SoundManager, EatingCutsOffAnAttackSoundAndMuteKeepsPlaying) {
  PlayerGame g;
  g.Play(SoundScene());
  g.ParkBots();
  SoundManager& sound = *SoundManager::LinkOnObj;
  sound.playMonsterAttack();
  // rfind with position 0 matches at the start of the name alone, so whichever attack clip was
  // chosen passes.
  EXPECT_EQ(ClipOn(sound.sourceSound).rfind("sfx/attack", 0), 0u);
  // Eating uses the same source as the attack, so its clip takes the attack's place.
  g.player().eatFood(*g.scene().food[0]);
  EXPECT_EQ(ClipOn(sound.sourceSound), "sfx/eat");
  EXPECT_TRUE(sound.sourceSound->isPlaying());

  sound.offSound();
  EXPECT_TRUE(sound.sourceSound->mute());
  EXPECT_TRUE(sound.sourceBackground->mute());
  EXPECT_TRUE(sound.sourceBackground->isPlaying());  // muted, still running
  sound.onSound();
  EXPECT_FALSE(sound.sourceBackground->mute());
}

TEST(SoundManager, ABiteWithATargetPlaysAnAttackAndWaitsForItsEnd) {
  PlayerGame g;
  g.Play(SoundScene());
  g.ParkBots();
  SoundManager& sound = *SoundManager::LinkOnObj;
  const int plays = sound.sourceSound->playCount();  // the play button's click
  g.battle().BiteEnemy();  // no bot beside the player: no sound
  EXPECT_EQ(sound.sourceSound->playCount(), plays);
  // A bot right in front of the player.
  g.scene().bots[0]->setPosition(g.scene().playerBody->position() + Vec3{0.0f, 1.0f, 0.0f});
  g.battle().BiteEnemy();
  ASSERT_EQ(ClipOn(sound.sourceSound).rfind("sfx/attack", 0), 0u);
  // The assertion above also proves that the clip is not null before its length is read here.
  EXPECT_FLOAT_EQ(g.battle().delaySoundDamage, sound.sourceSound->clip->length);
}

}  // namespace
}  // namespace ma::test
