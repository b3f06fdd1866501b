// What happens when a bot touches something: it eats food, turns away from the arena
// border, hurts the player and its rival on contact, and dies in a deadly zone.

#include "core/All_Variables.h"
#include "core/GameLogic.h"
#include "core/remote_keys.h"
#include "creatures/EnemyController.h"
#include "creatures/MonstersBattle.h"
#include "creatures/PlayerController.h"
#include "creatures/bot_rules.h"
#include "hazards/zone_tags.h"
#include "platform/runtime/game_object.h"
#include "platform/services/services.h"
#include "platform/runtime/world.h"

namespace ma {
namespace {

const GameObject& BodyOf(const PlayerController& player) {
  return player.bodyTransform ? *player.bodyTransform : player.gameObject();
}

}  // namespace

// delayDamageTimer is the setting and the running countdown in one, so this call restarts a wait
// already under way.
void EnemyController::GetValuesfromRS() {
  delayDamageTimer = world().remote().GetFloat(remote_keys::kDelayDamageTimer);
}

float EnemyController::contactDamage() const {
  return bot_rules::BotDamage(All_Variables::Monster(world()).improDamageCoef, enemyImprDamage);
}

void EnemyController::OnTriggerEnter(GameObject& other) {
  if (other.CompareTag("Food") || other.CompareTag("FoodMonster")) OnEatFood(other);
}

// Tested while the contact lasts and not only at entry, so a bot already inside dies when the
// other object takes on the deadly tag.
void EnemyController::OnTriggerStay(GameObject& other) {
  if (other.CompareTag(kTagDeathZone)) onEnemyDeath(gameObject());
}

void EnemyController::OnCollisionEnter(GameObject& other) {
  if (!other.CompareTag("LevelBorder")) return;
  // Turn away from the border toward the nearest food, and keep that direction.
  findNearFood();
  notChangedDir = Normalized(foodFind.position - body().position());
}

void EnemyController::OnCollisionStay(GameObject& other) {
  GameLogic* logic = GameLogic::LinkOnObj;
  if (!logic) return;
  const float dt = world().deltaTime();

  if (other.CompareTag("Player")) {
    if (logic->getGameStatus() != GameLogic::INTERFACE_GAME) return;
    // The wait runs down only during contact, and the player and the rival share it. The call that
    // empties it does not hit; the next one can.
    if (delayDamageTimer > 0.0f) {
      delayDamageTimer -= dt;
      return;
    }
    if (PlayerController* player = logic->plController) {
      const float zB = body().rotationZ();
      const float zP = BodyOf(*player).rotationZ();
      const float y = body().InverseTransformPoint(other.position()).y;
      // Either condition is enough: the two headings pass the face-to-face test, or the player is
      // at y >= 0 in the bot's own frame.
      if (bot_rules::FaceToFace(zB, zP, bot_rules::kPlayerFacingTolerance) || y >= 0.0f) {
        // Set before the health changes, so whatever that call sets off can already read who did
        // the harm.
        logic->harmedBy = &gameObject();
        logic->setPlayerHealth(player->pHealth - contactDamage());
      }
    }
    // Restarts even when the facing test failed, so a missed try also costs a full interval.
    delayDamageTimer = bot_rules::kDamageInterval;
    return;
  }

  // Only the current rival; contacts with any other bot are ignored.
  if (!other.CompareTag("Enemy") || !enemyFind.enemyObj || &other != enemyFind.enemyObj) return;
  if (delayDamageTimer > 0.0f) {
    delayDamageTimer -= dt;
    return;
  }
  EnemyController* rival = enemyFind.enemyController;
  const GameObject* rivalBody = enemyFind.enemyTrs ? enemyFind.enemyTrs : enemyFind.enemyObj;
  const float zB = body().rotationZ();
  const float zR = rivalBody->rotationZ();
  const float y = body().InverseTransformPoint(other.position()).y;
  if (rival && y >= bot_rules::kRivalFrontReach) {
    // Face to face, this bot takes the rival's damage; otherwise it deals its own to the rival.
    // harmedBy names the dealer in both cases.
    if (bot_rules::FaceToFace(zB, zR, bot_rules::kRivalFacingTolerance)) {
      logic->harmedBy = &rival->gameObject();
      logic->setEnemyHealth(*this, enemyHealth - rival->contactDamage());
    } else {
      logic->harmedBy = &gameObject();
      logic->setEnemyHealth(*rival, rival->enemyHealth - contactDamage());
    }
  }
  delayDamageTimer = bot_rules::kDamageInterval;
}

void EnemyController::OnEatFood(GameObject& gObject) {
  GameLogic* logic = GameLogic::LinkOnObj;
  if (gObject.CompareTag("FoodMonster")) {
    gObject.SetActive(false);
  } else if (logic) {
    logic->spawnEat(gObject);
  }
  if (logic) {
    const MonstersBattle* battle = MonstersBattle::Link;
    const float percent = battle ? static_cast<float>(battle->foodHPpercent) : 0.0f;
    const float fixed = battle ? static_cast<float>(battle->foodHPfixed) : 0.0f;
    // The percentage is of the current health, not of the maximum: 80 health with 10 percent and 5
    // fixed gives 80 + 8 + 5 = 93.
    const float h = enemyHealth;
    logic->setEnemyHealth(*this, h + h * percent / 100.0f + fixed);
  }
  // Comes after the food was moved or switched off, so the search does not pick the piece just
  // eaten at its old place.
  findNearFood();
  clearNotChangedDir();
}

}  // namespace ma
