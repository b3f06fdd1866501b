// The bot's decision loop: which food it goes for, which rival it notices, whether it
// dares a stronger one, whether it chases or flees, and how it turns and moves.

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

#include "core/All_Variables.h"
#include "core/GameLogic.h"
#include "core/pref_keys.h"
#include "creatures/EnemyController.h"
#include "creatures/PlayerController.h"
#include "creatures/bot_rules.h"
#include "creatures/senses.h"
#include "platform/services/audio.h"
#include "platform/runtime/game_object.h"
#include "platform/runtime/physics_body.h"
#include "platform/base/random.h"
#include "platform/services/services.h"
#include "platform/runtime/world.h"

namespace ma {
namespace {

// A food counts as moved (eaten and placed elsewhere) from this squared distance on.
constexpr float kFoodMovedSquared = 1e-10f;

PlayerController* ThePlayer() {
  GameLogic* logic = GameLogic::LinkOnObj;
  return logic ? logic->plController : nullptr;
}

// The player's body: its position is the player's position, its Z angle its heading.
const GameObject* PlayerBody(const PlayerController& player) {
  if (player.bodyTransform) return player.bodyTransform;
  return &player.gameObject();
}

// False as well when no GameLogic is in the scene, so callers need no null test of their own.
bool InGame() {
  const GameLogic* logic = GameLogic::LinkOnObj;
  return logic && logic->getGameStatus() == GameLogic::INTERFACE_GAME;
}

float SquaredDistance(Vec3 a, Vec3 b) {
  const Vec3 d = a - b;
  return d.x * d.x + d.y * d.y + d.z * d.z;
}

// The rival's body, or its object when the body is missing.
const GameObject* RivalBody(const EnemyController::enemyArray& rival) {
  return rival.enemyTrs ? rival.enemyTrs : rival.enemyObj;
}

}  // namespace

// Position and heading are read through here: from the body transform when it is set, otherwise
// from the bot's own object.
const GameObject& EnemyController::body() const {
  return bodyTransform ? *bodyTransform : gameObject();
}

float EnemyController::normalizeAngle(float angle) { return bot_rules::NormalizeAngle(angle); }

// Food is searched for at once, so the first Update can already have a target. The first growl
// waits between one and two times botDelayRandSound, which spreads the growls of bots started
// together. The remote values are read once here and again on each signal held by updated_.
void EnemyController::Start() {
  findNearFood();
  Random& random = *world().services().random;
  delayRandSound = All_Variables::botDelayRandSound + random.Range(0.0f, All_Variables::botDelayRandSound);
  GetValuesfromRS();
  updated_ = world().remote().Connect([this] { GetValuesfromRS(); });
}

// One frame: the timer may renew the targets, chooseDirection turns them into a direction, and the
// body then moves and turns toward it. Targets are renewed only when findEnemyTimer runs out, but
// the direction is worked out on every call, so a moving rival is followed between searches.
void EnemyController::Update() {
  const Vec3 pos = body().position();
  const float dt = world().deltaTime();

  findEnemyTimer -= dt;
  if (findEnemyTimer <= 0.0f) retarget();

  chooseDirection(pos);

  const float ang = bot_rules::HeadingFor(direction);
  // The factor compares the wanted heading with the rotation the body still has, so it must be
  // taken before the turn below.
  const float factor = bot_rules::SpeedFactor(ang, body().rotationZ());
  const MonsterParameters& monster = All_Variables::Monster(world());
  const Vec2 step = Vec2{direction.x, direction.y} * monster.standartSpeed *
                    (monster.improSpeedCoef * static_cast<float>(enemyImprSpeed) + 1.0f) * multiply * factor;
  if (rBody) rBody->MovePosition(pos.xy() + step);

  if (bodyTransform) {
    // The share of the remaining turn made this frame, capped at 1 so that a long frame ends on
    // the heading and does not overshoot. With a rotationSpeed of 5, a dt of 0.02 turns a tenth of
    // the way, and a dt of 0.3 gives 1.5, cut to 1.
    const float fraction = std::min(dt * rotationSpeed, 1.0f);
    bodyTransform->setRotationZ(LerpRotationZ(bodyTransform->rotationZ(), ang, fraction));
  }

  growl(dt);
}

// Renews food and rival, then raises the enter and exit events. The moved-food test has to come
// before findNearFood, which overwrites the remembered position it compares with. The zone flags
// change last because isBotNear and isPlayerNear choose their radius by them.
void EnemyController::retarget() {
  findEnemyTimer = findEnemyTimeLimit;

  // The food went: eaten and placed elsewhere, or (a monster food) switched off where it stood.
  if (foodFind.obj && (!foodFind.obj->activeInHierarchy() ||
                       SquaredDistance(foodFind.obj->position(), foodFind.position) >= kFoodMovedSquared))
    clearNotChangedDir();
  // A rival that is still near is kept even if another bot has come closer. When the search finds
  // nobody the old rival stays too, until the pursuit radius test below drops it.
  if (!isBotNear()) findNearEnemy();
  findNearFood();

  if (enemyFind.enemyObj) {
    const GameObject* rival = RivalBody(enemyFind);
    if (PlanarDistance(body().position(), rival->position()) >= bot_rules::PursuitRadius(All_Variables::Senses(world()), botLevel))
      enemyFind.enemyObj = nullptr;
  }

  // The flag gives the zone two borders: the player enters at the attack radius and leaves at the
  // pursuit radius. With radii of 3 and 5, a player at 4 is ignored on the way in but still
  // followed on the way out. The end of the round also counts as leaving, since isPlayerNear is
  // then false.
  if (!isPlayerInAttackZone && isPlayerNear()) {
    OnPlayerEnterAttackZone();
    isPlayerInAttackZone = true;
  }
  if (isPlayerInAttackZone && !isPlayerNear()) {
    isPlayerInAttackZone = false;
    OnPlayerExitAttackZone();
  }

  // The event marks the change from no rival to some rival. If one rival directly replaces another
  // the flag stays set, so no new dare is drawn.
  if (!isBotInAttackZone && enemyFind.enemyObj) {
    isBotInAttackZone = true;
    OnBotEnterAttackZone(enemyFind);
  }
  if (isBotInAttackZone && !enemyFind.enemyObj) {
    chanceAttack = false;
    isBotInAttackZone = false;
  }
}

// A kept direction wins over everything else; food comes next, and a chase or flight overrides
// food. When no case applies, the direction of the previous call stays. The enter events and moved
// food call clearNotChangedDir, so that a kept direction does not hide the new situation.
void EnemyController::chooseDirection(Vec3 pos) {
  if (isNotChangeDirection()) {
    direction = notChangedDir;
    return;
  }
  // Food is taken when nobody is near, or on the way when isPursuitNearFood allows it. In the
  // second case the code below may still replace direction in this call, but notChangedDir keeps
  // the way to the food.
  if (foodFind.obj && (isNoPursuit() || isPursuitNearFood())) {
    direction = Normalized(foodFind.obj->position() - pos);
    notChangedDir = direction;
  }
  // The player can be dereferenced here because isPursuitPlayerProfit is true only when
  // isPlayerNear has found one. The unit vector points at the opponent and is reversed if the
  // opponent is the stronger; equal strength means a chase.
  if (isPursuitPlayerProfit()) {
    const Vec3 u = Normalized(PlayerBody(*ThePlayer())->position() - pos);
    direction = playerOrBotStronger(this) == bot_rules::kFirstStronger ? u * -1.0f : u;
  } else if (isBotNear()) {
    const Vec3 u = Normalized(RivalBody(enemyFind)->position() - pos);
    direction = whoBotIsStronger(this, enemyFind.enemyController) == bot_rules::kSecondStronger ? u * -1.0f : u;
  }
}

// With the sound off the countdown stands still and goes on from the same value later. A new delay
// is drawn even if there was no clip to play, so an empty list is not tried again every frame.
void EnemyController::growl(float dt) {
  const PreferenceStore* prefs = world().services().prefs;
  if (!prefs || prefs->GetInt(pref_keys::kSettingsSound) != 1) return;
  if (delayRandSound > 0.0f) {
    delayRandSound -= dt;
    return;
  }
  Random& random = *world().services().random;
  if (!audioRandMonster.empty() && audioSound) {
    const int count = static_cast<int>(audioRandMonster.size());
    // The upper end of the integer draw is excluded, so the index stays below count.
    const auto index = static_cast<std::size_t>(random.Range(0, count));
    audioSound->clip = audioRandMonster[index];
    audioSound->Play();
  }
  delayRandSound = All_Variables::botDelayRandSound + random.Range(0.0f, All_Variables::botDelayRandSound);
}

// Without a GameLogic the old target is kept. If no food is found only the object is cleared; the
// old position remains but is not read while the object is null.
void EnemyController::findNearFood() {
  GameLogic* logic = GameLogic::LinkOnObj;
  if (!logic) return;
  const Vec3 here = body().position();
  GameObject* best = senses::PlainScan()
                         ? senses::ScanNearFood(here, logic->objPoolEat, logic->objPoolMonsterEat)
                         : senses::IndexNearFood(logic->foodIndex, world().frameCount(), here, logic->objPoolEat,
                                                 logic->objPoolMonsterEat);
  foodFind.obj = best;
  if (best) foodFind.position = best->position();
}

void EnemyController::findNearEnemy() {
  GameLogic* logic = GameLogic::LinkOnObj;
  if (!logic) return;
  const Vec3 here = body().position();
  const float radius = bot_rules::AttackRadius(All_Variables::Senses(world()), botLevel);
  GameObject* bot = senses::PlainScan()
                        ? senses::ScanNearEnemy(here, radius, logic->objPoolEnemy, &gameObject())
                        : senses::IndexNearEnemy(logic->botIndex, world().frameCount(), here, radius,
                                                 logic->objPoolEnemy, &gameObject());
  if (!bot) return;
  auto* controller = bot->GetComponent<EnemyController>();
  enemyFind.enemyObj = bot;
  enemyFind.enemyTrs = controller->bodyTransform;
  enemyFind.enemyController = controller;
}

// A rival that is already pursuing the player does not count as near, so this bot neither chases
// nor flees it. Once isBotInAttackZone is set, enemyDistanceEat replaces the attack radius as the
// limit.
bool EnemyController::isBotNear() const {
  if (!enemyFind.enemyObj || !enemyFind.enemyController) return false;
  const PlayerController* player = ThePlayer();
  if (player && player->botThatPursuit && player->botThatPursuit == enemyFind.enemyController) return false;
  const float d = PlanarDistance(body().position(), RivalBody(enemyFind)->position());
  if (isBotInAttackZone) return d <= static_cast<float>(All_Variables::Senses(world()).enemyDistanceEat);
  return d <= bot_rules::AttackRadius(All_Variables::Senses(world()), botLevel);
}

// The player is left to a pursuer of the same or a higher level. While a level 4 bot holds
// botThatPursuit, other bots up to level 4 do not notice the player, but a level 5 bot does.
bool EnemyController::isPlayerNear() const {
  if (!InGame()) return false;
  const PlayerController* player = ThePlayer();
  if (!player) return false;
  const float d = PlanarDistance(body().position(), PlayerBody(*player)->position());
  const EnemyController* pursuer = player->botThatPursuit;
  if (pursuer && pursuer != this && pursuer->botLevel >= botLevel) return false;
  if (!isPlayerInAttackZone) return d <= bot_rules::AttackRadius(All_Variables::Senses(world()), botLevel);
  return d <= bot_rules::PursuitRadius(All_Variables::Senses(world()), botLevel);
}

bool EnemyController::isNoPursuit() const { return !isBotNear() && !isPlayerNear(); }

// Allows a bite of food during a pursuit: the food is under 2 away, almost straight ahead, and
// nearer to this bot than to the opponent. With dF 1.5, dOF 3 and dOM 4 it is true; with dOF 1 the
// opponent would be there first. Without an opponent dOF stays 0, cannot exceed dF, and the answer
// is false.
bool EnemyController::isPursuitNearFood() const {
  if (!foodFind.obj) return false;
  const Vec3 here = body().position();
  const Vec3 food = foodFind.obj->position();
  const float dF = Distance(here, food);
  const float delta = bot_rules::HeadingFor(direction) - normalizeAngle(body().rotationZ());
  float dOF = 0.0f;
  float dOM = 0.0f;
  const GameObject* other = nullptr;
  if (isPlayerNear()) other = PlayerBody(*ThePlayer());
  else if (isBotNear()) other = RivalBody(enemyFind);
  if (other) {
    dOF = Distance(other->position(), food);
    dOM = Distance(other->position(), here);
  }
  return dOF <= dOM && std::fabs(delta) < 5.0f && dF < 2.0f && dOF > dF;
}

// With both opponents near, the player is preferred only if not stronger than this bot and weaker
// than the rival. Otherwise chooseDirection deals with the rival.
bool EnemyController::isPursuitPlayerProfit() const {
  if (!isPlayerNear()) return false;
  if (!isBotNear()) return true;
  if (playerOrBotStronger(this) == bot_rules::kFirstStronger) return false;
  return playerOrBotStronger(enemyFind.enemyController) == bot_rules::kSecondStronger;
}

// A missing side gives kNoneStronger, which chooseDirection treats as leave to chase. The
// chanceAttack passed on is this bot's own, even when enemy1 is the rival.
std::int32_t EnemyController::playerOrBotStronger(const EnemyController* enemy1) const {
  const PlayerController* player = ThePlayer();
  if (!player || !enemy1) return bot_rules::kNoneStronger;
  return bot_rules::PlayerOrBotStronger(chanceAttack, player->plLevel, enemy1->botLevel);
}

std::int32_t EnemyController::whoBotIsStronger(const EnemyController* enemy1, const EnemyController* enemy2) const {
  if (!enemy1 || !enemy2) return bot_rules::kNoneStronger;
  return bot_rules::WhoBotIsStronger(chanceAttack, enemy1->botLevel, enemy2->botLevel);
}

// A weaker bot draws once per entry whether it dares the player; a dare already won against a
// rival is kept without a draw. The pursuer's slot is taken only if it is empty and the bot is
// going to chase, so a fleeing bot does not block others.
void EnemyController::OnPlayerEnterAttackZone() {
  clearNotChangedDir();
  PlayerController* player = ThePlayer();
  if (!player) return;
  if (!chanceAttack && botLevel < player->plLevel) {
    const std::int32_t k = bot_rules::LevelGap(player->plLevel, botLevel);
    const std::int32_t a = world().services().random->Range(0, bot_rules::kDareDrawEnd);
    chanceAttack = bot_rules::DaresPlayer(k, a);
  }
  if (!player->botThatPursuit && (chanceAttack || botLevel >= player->plLevel)) player->botThatPursuit = this;
}

void EnemyController::OnPlayerExitAttackZone() {
  chanceAttack = false;
  // The slot is emptied whichever bot held it.
  if (PlayerController* player = ThePlayer()) player->botThatPursuit = nullptr;
}

// The same draw against a stronger rival, with no slot to claim. The result goes into the
// chanceAttack shared with the player's zone, and leaving either zone clears it.
void EnemyController::OnBotEnterAttackZone(const enemyArray& enemy) {
  clearNotChangedDir();
  if (chanceAttack || !enemy.enemyController) return;
  const std::int32_t rivalLevel = enemy.enemyController->botLevel;
  if (botLevel < rivalLevel) {
    const std::int32_t k = bot_rules::LevelGap(rivalLevel, botLevel);
    const std::int32_t a = world().services().random->Range(0, bot_rules::kDareDrawEnd);
    chanceAttack = bot_rules::DaresBot(k, a);
  }
}

}  // namespace ma
