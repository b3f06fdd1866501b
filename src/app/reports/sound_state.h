#pragma once
// What the sound and the animation components show to the automation protocol: for
// each audio source its clip (by its art name and by the sound manager's field that
// holds it), whether it plays, whether it is muted and how many times it was started;
// for each animation component its flags, its state and how many times each state was
// played.

#include <nlohmann/json_fwd.hpp>

#include "scene/game_scene.h"

namespace ma {

class AudioSource;

// {"clip", "clipField", "playing", "mute", "loop", "plays"}.
nlohmann::json AudioSourceJson(const AudioSource& source);
// {"enabled", "state", "flags", "plays", "statePlays"}.
nlohmann::json AnimatorJson(const Animator& animator);

// {"sound": {"sourceBackground", "sourceSound", "bots": [...]},
//  "animators": {"player": {... "isMoved", "biteEnemyPlays"}}}.
nlohmann::json SoundStateJson(const GameScene& scene);

}  // namespace ma
