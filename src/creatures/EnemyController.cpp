#include "creatures/EnemyController.h"

#include "core/All_Variables.h"
#include "core/GameLogic.h"
#include "platform/game_object.h"
#include "platform/random.h"
#include "platform/saturate.h"
#include "platform/services.h"
#include "platform/world.h"

namespace ma {
namespace {

// A bot spends its level - 1 points with at most this many draws.
constexpr std::int32_t kLastSpawnDraw = 51;

}  // namespace

bool EnemyController::isNotChangeDirection() const {
  return notChangedDir.x != kNoDirection && notChangedDir.y != kNoDirection && notChangedDir.z != kNoDirection;
}

void EnemyController::clearNotChangedDir() { notChangedDir = {kNoDirection, kNoDirection, kNoDirection}; }

void EnemyController::onEnemyDeath(GameObject& gObject) {
  // A bot that cannot get any health (a maximum of 0 or below) would die again inside
  // its own respawn; that death is not run twice.
  if (dying_) return;
  dying_ = true;
  GameLogic* logic = GameLogic::LinkOnObj;

  if (enemyFind.enemyObj && enemyFind.enemyController && enemyFind.enemyController->enemyFind.enemyObj)
    enemyFind.enemyController->enemyFind.enemyObj = nullptr;
  foodFind.obj = nullptr;
  enemyFind.enemyObj = nullptr;

  // Damage numbers stay where the bot died instead of following it to its new place.
  const Vec3 deathPosition = gObject.position();
  for (GameObject* label : gObject.world().FindAllWithTag("UIDamageZone")) {
    label->SetParent(nullptr, true);
    label->setPosition(deathPosition);
  }

  if (logic) {
    logic->spawnMonsterEat(gObject);
    logic->spawnEnemy(gObject, 0);
  }
  clearNotChangedDir();
  dying_ = false;
}

void EnemyController::onEnemySpawn() {
  GameLogic* logic = GameLogic::LinkOnObj;
  if (!logic) return;
  chanceAttack = false;
  logic->setEnemyImprove(*this, GameLogic::IMPROVE_DAMAGE, 0);
  logic->setEnemyImprove(*this, GameLogic::IMPROVE_HEALTH, 0);
  logic->setEnemyImprove(*this, GameLogic::IMPROVE_SPEED, 0);

  Random& random = *world().services().random;
  std::int32_t points = SaturatingAdd(botLevel, -1);
  for (std::int32_t i = 0; points > 0; ++i) {
    if (i >= kLastSpawnDraw) points = 0;
    const std::int32_t kind = GameLogic::IMPROVE_DAMAGE + random.Range(0, 3);
    const std::int32_t level = logic->getEnemyImprove(*this, kind);
    if (level <= 16) {
      logic->setEnemyImprove(*this, kind, level + 1);
      --points;
    }
  }

  enemyMaxHealth = MaxHealthForLevel(enemyImprHealth);
  const std::int32_t whole = ToInt(enemyMaxHealth);
  const std::int32_t r = random.Range(0, whole / 2);
  logic->setEnemyHealth(*this, enemyMaxHealth * 0.5f + static_cast<float>(r));
}

// The scaling reads the round-end manager's kill and death counts and its remote base;
// it is wired in together with that manager.
void EnemyController::RecalculateDamage() {}

void EnemyController::RemapReferences(const CloneMap& map) {
  sprDamageLeft = map.Map(sprDamageLeft);
  sprDamageRight = map.Map(sprDamageRight);
  sprBody = map.Map(sprBody);
  sprSpeedLeft = map.Map(sprSpeedLeft);
  sprSpeedRight = map.Map(sprSpeedRight);
  sprTail = map.Map(sprTail);
  thisController = map.Map(thisController);
  rBody = map.Map(rBody);
  bodyTransform = map.Map(bodyTransform);
  audioSound = map.Map(audioSound);
  trsHealthBar = map.Map(trsHealthBar);
  txtBarName = map.Map(txtBarName);
  foodFind.obj = map.Map(foodFind.obj);
  enemyFind.enemyObj = map.Map(enemyFind.enemyObj);
  enemyFind.enemyTrs = map.Map(enemyFind.enemyTrs);
  enemyFind.enemyController = map.Map(enemyFind.enemyController);
}

}  // namespace ma
