/*
 * Describes audio sources and animators as JSON, one at a time through AudioSourceJson and
 * AnimatorJson, and for the whole scene through SoundStateJson, which calls both. A clip is traced
 * back to the sound manager's field by comparing pointers, using the manager's static link and not
 * the scene's pointer. Missing sources become null, while the animators key is left out when the
 * player has no animator.
 */
#include "app/reports/sound_state.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "creatures/EnemyController.h"
#include "meta/SoundManager.h"
#include "platform/runtime/animator.h"
#include "platform/services/audio.h"

namespace ma {
namespace {

// The sound manager's field that holds a clip ("audioEat", "audioMonsterAttack[1]"),
// or null when none does (a silent scene, a clip of someone else's).
nlohmann::json ClipField(const AudioClip* clip) {
  const SoundManager* sound = SoundManager::LinkOnObj;
  if (!clip || !sound) return nullptr;
  // The tables hold pointers to the fields, so no shared pointer is copied. A clip field added to
  // the manager has to be listed here too, or its clip reports null.
  const std::pair<const char*, const std::shared_ptr<const AudioClip>*> single[] = {
      {"audioBackGame", &sound->audioBackGame},
      {"audioBackMenu", &sound->audioBackMenu},
      {"audioEat", &sound->audioEat},
      {"audioButtonClick", &sound->audioButtonClick},
  };
  // The match is by identity, not by name: another clip object with the same name does not count.
  // The first match wins, so a clip held by two fields is reported under the earlier one. An empty
  // field cannot match, as clip is not null here.
  for (const auto& [name, held] : single)
    if (held->get() == clip) return name;
  const std::pair<const char*, const std::vector<std::shared_ptr<const AudioClip>>*> lists[] = {
      {"audioMonsterAttack", &sound->audioMonsterAttack},
      {"audioRandMonster", &sound->audioRandMonster},
  };
  for (const auto& [name, list] : lists)
    for (std::size_t i = 0; i < list->size(); ++i)
      if ((*list)[i].get() == clip) return std::string(name) + "[" + std::to_string(i) + "]";
  return nullptr;
}

}  // namespace

nlohmann::json AudioSourceJson(const AudioSource& source) {
  return {{"clip", source.clip ? nlohmann::json(source.clip->name) : nlohmann::json()},
          {"clipField", ClipField(source.clip.get())},
          {"playing", source.isPlaying()},
          {"mute", source.mute()},
          {"loop", source.loop},
          {"plays", source.playCount()}};
}

nlohmann::json AnimatorJson(const Animator& animator) {
  // Starting from an object and not a default value makes an animator with no flags report {}
  // instead of null.
  nlohmann::json flags = nlohmann::json::object();
  for (const auto& [name, on] : animator.flags()) flags[name] = on;
  nlohmann::json plays = nlohmann::json::object();
  for (const auto& [name, count] : animator.statePlays()) plays[name] = count;
  return {{"enabled", animator.enabled()},
          {"state", animator.state()},
          {"flags", flags},
          {"plays", animator.playCount()},
          {"statePlays", plays}};
}

nlohmann::json SoundStateJson(const GameScene& s) {
  nlohmann::json state = nlohmann::json::object();
  nlohmann::json sound = nlohmann::json::object();
  if (const SoundManager* manager = s.soundManager) {
    sound["sourceBackground"] = manager->sourceBackground ? AudioSourceJson(*manager->sourceBackground) : nullptr;
    sound["sourceSound"] = manager->sourceSound ? AudioSourceJson(*manager->sourceSound) : nullptr;
  }
  nlohmann::json bots = nlohmann::json::array();
  // Bots without a source add null, which keeps each entry at the bot's index in s.enemies.
  for (const EnemyController* bot : s.enemies)
    bots.push_back(bot && bot->audioSound ? AudioSourceJson(*bot->audioSound) : nlohmann::json());
  sound["bots"] = bots;
  state["sound"] = sound;
  if (const Animator* animator = s.playerAnimator) {
    nlohmann::json player = AnimatorJson(*animator);
    // These two are added here and not in AnimatorJson because they ask for a flag and a state by
    // name, which only the player's report needs.
    player["isMoved"] = animator->GetBool("isMoved");
    player["biteEnemyPlays"] = animator->playCount("BiteEnemy");
    state["animators"] = {{"player", player}};
  }
  return state;
}

}  // namespace ma
