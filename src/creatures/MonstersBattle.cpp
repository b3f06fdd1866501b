/*
 * Lets the player bite the bots listed in enemies and keeps the remote tuning for bites and food.
 * A bite passes from the key, or a direct call of BiteEnemy, through the round and delay checks to
 * the choice of a target, then to the hit test, the damage roll and the bot's health in GameLogic.
 * Two countdowns run in Update: one spaces the bites, the other keeps attack sounds from
 * overlapping. Other code reaches the component through Link, which is set in Awake and cleared on
 * destruction.
 */
#include "creatures/MonstersBattle.h"

#include <algorithm>

#include "core/All_Variables.h"
#include "core/GameLogic.h"
#include "core/RemoteSettingHelper.h"
#include "core/remote_keys.h"
#include "creatures/AnimController.h"
#include "creatures/EnemyController.h"
#include "meta/SoundManager.h"
#include "creatures/PlayerController.h"
#include "creatures/bite_rules.h"
#include "creatures/senses.h"
#include "hud/DamageTxtManager.h"
#include "platform/runtime/game_object.h"
#include "platform/base/random.h"
#include "platform/base/saturate.h"
#include "platform/services/services.h"
#include "platform/runtime/world.h"

namespace ma {
namespace {

// Built-in bite tuning, used while no remote settings component is in the scene.
constexpr float kBiteButtonTimer = 0.01f;
constexpr float kCoefToCriticBiteDamage = 1.5f;
constexpr std::int32_t kPercentAddDamage = 20;

// Asked again for every bite, so a changed remote value applies from the next delay on.
float BiteButtonTimer() {
  return RemoteSettingHelper::Link ? RemoteSettingHelper::Link->GetBiteButtonTimer() : kBiteButtonTimer;
}

void SetAll(const std::vector<GameObject*>& objects, bool active) {
  for (GameObject* o : objects) SetActive(o, active);
}

}  // namespace

MonstersBattle::MonstersBattle() : biteIndex_(senses::BiteIndexPolicy()) {}

// Link is cleared only if it still points here; a component that woke later keeps its place.
MonstersBattle::~MonstersBattle() {
  if (Link == this) Link = nullptr;
}

void MonstersBattle::Awake() { Link = this; }

// The opening delay holds back the first bite just as a previous bite would.
void MonstersBattle::Start() {
  GetValuesFromRS();
  updated_ = world().remote().Connect([this] { GetValuesFromRS(); });
  if (GameMode != gameMode::SimpleQuorm) ShowBiteScene();
  else ShowSimpleScene();
  delayDamageButton = BiteButtonTimer();
}

void MonstersBattle::GetValuesFromRS() {
  const RemoteConfig& remote = world().remote();
  coefToBiteDamage = remote.GetFloat(remote_keys::kCoefToBiteDamage);
  foodHPpercent = remote.GetInt(remote_keys::kFoodHPpercent);
  foodHPfixed = remote.GetInt(remote_keys::kFoodHPfixed);
  // The coefficient is a divisor in BiteBaseDamage, so a zero from the remote settings becomes 1
  // and leaves the damage unchanged.
  if (coefToBiteDamage == 0.0f) coefToBiteDamage = 1.0f;
}

void MonstersBattle::ShowSimpleScene() {
  SetAll(simpleGameMode, true);
  SetAll(biteGameMode, false);
}

// The list set last decides for an object that is in both lists: it is shown here and hidden by
// ShowSimpleScene.
void MonstersBattle::ShowBiteScene() {
  SetAll(simpleGameMode, false);
  SetAll(biteGameMode, true);
}

// The delays run down before the key is read, so a bite is possible in the very frame its delay
// ends.
void MonstersBattle::Update() {
  const float dt = world().deltaTime();
  if (delaySoundDamage > 0.0f) delaySoundDamage -= dt;
  if (delayDamageButton > 0.0f) delayDamageButton -= dt;
  if (world().input().GetKeyUp("Z")) BiteEnemy();
}

// The animation plays even with nobody in reach, but such a bite returns early and costs no delay.
// With a target, hit and miss alike restart the delay and may sound.
void MonstersBattle::BiteEnemy() {
  // Only a running round bites: not the end-of-round screen behind which the arena stays.
  const GameLogic* running = GameLogic::LinkOnObj;
  if (!running || running->getGameStatus() != GameLogic::INTERFACE_GAME) return;
  if (delayDamageButton > 0.0f) return;
  if (AnimController::LinkOnObj) AnimController::LinkOnObj->PlayerBiteAnimation();

  GameObject* target = CheckEnemyBeside();
  if (!target) return;
  EnemyController* bot = target->GetComponent<EnemyController>();
  GameLogic* logic = GameLogic::LinkOnObj;
  if (!bot || !logic) return;

  // The player's body: its heading, and the space in which "in front" is measured.
  const PlayerController* pc = logic->plController;
  const GameObject* playerBody = pc && pc->bodyTransform ? pc->bodyTransform : player;
  const GameObject* botBody = bot->bodyTransform ? bot->bodyTransform : target;
  if (!playerBody) return;
  const float zP = playerBody->rotationZ();
  const float zB = botBody->rotationZ();
  const float y = playerBody->InverseTransformPoint(botBody->position()).y;

  const RemoteSettingHelper* rs = RemoteSettingHelper::Link;
  Random& random = *world().services().random;
  const std::int32_t g = random.Range(1, 100);
  // The draw is 1 to 99 and is critical up to and including the chance: at 20, draws 1 to 20
  // multiply the damage and 21 to 99 leave it as it is.
  const float c =
      BiteCriticalMultiplier(g, rs ? rs->GetChanceCriticalDamage() : RemoteSettingHelper::kBuiltInChanceCriticalDamage,
                             rs ? rs->GetCoefToCriticBiteDamage() : kCoefToCriticBiteDamage);

  if (BiteHits(zP, zB, y)) {
    const MonsterParameters& monster = All_Variables::Monster(world());
    // With a coefficient of 0.1, damage level 5, standard damage 20 and divisor 2, the base is 1.5
    // × 20 ÷ 2 = 15. A spread of 20 per cent gives 12 to 18, and a roll of 14 with a critical 1.5
    // takes 21.
    const float base = BiteBaseDamage(monster.improDamageCoef, logic->getPlayerImprove(GameLogic::IMPROVE_DAMAGE),
                                      monster.standartPlayerDamage, coefToBiteDamage);
    const DamageSpread spread = BiteDamageSpread(base, rs ? rs->GetPercentAddDamage() : kPercentAddDamage);
    const float r = random.Range(spread.low, spread.high);
    const float damage = c * r;
    if (DamageTxtManager* numbers = DamageTxtManager::Link) numbers->EnableDamageAnimation(*bot, ToInt(damage), g);
    const float h = logic->getEnemyHealth(*bot);
    // Set before the health changes, so that harmedBy already names the player while
    // setEnemyHealth runs.
    logic->harmedBy = player;
    logic->setEnemyHealth(*bot, h - damage);
  }

  // An attack sound for a hit or a miss; the next waits until this one has ended.
  SoundManager* sound = SoundManager::LinkOnObj;
  if (delaySoundDamage <= 0.0f && sound) {
    sound->playMonsterAttack();
    if (sound->sourceSound && sound->sourceSound->clip) delaySoundDamage = sound->sourceSound->clip->length;
  }

  delayDamageButton = BiteButtonTimer();
}

// Reach is measured from the player object, while BiteEnemy judges the facing from the body
// transform. Either search answers with an index into enemies, so the list must not change before
// it is used.
GameObject* MonstersBattle::CheckEnemyBeside() const {
  if (!player || enemies.empty()) return nullptr;
  const auto best = senses::PlainScan()
                        ? senses::ScanBiteTarget(player->position(), enemies)
                        : senses::IndexBiteTarget(biteIndex_, world().frameCount(), player->position(), enemies);
  return best ? enemies[*best] : nullptr;
}

void MonstersBattle::AddEnemy(GameObject& enemy) { enemies.push_back(&enemy); }

// Erasing keeps the order of the others, on which ties in reach depend. An unlisted bot is
// ignored, and one added twice needs two calls.
void MonstersBattle::DeleteEnemy(GameObject& enemy) {
  const auto it = std::find(enemies.begin(), enemies.end(), &enemy);
  if (it != enemies.end()) enemies.erase(it);
}

}  // namespace ma
