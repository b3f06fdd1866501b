/*
 * Puts the round-end manager on an object of its own and gives the clip list to each bot already
 * in scene.enemies; bots added later get none.
 */
#include "scene/bot_wiring.h"

#include "creatures/EnemyController.h"
#include "meta/GameManager.h"
#include "platform/runtime/game_object.h"
#include "platform/runtime/world.h"

namespace ma {

GameManager& WireBots(World& world, GameScene& scene,
                      const std::vector<std::shared_ptr<const AudioClip>>& monsterCalls) {
  GameObject& object = world.CreateObject("GameManager");
  auto* manager = object.AddComponent<GameManager>();
  for (EnemyController* bot : scene.enemies)
    if (bot) bot->audioRandMonster = monsterCalls;
  return *manager;
}

}  // namespace ma
