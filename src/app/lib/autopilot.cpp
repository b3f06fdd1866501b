#include "app/lib/autopilot.h"

#include <cmath>
#include <limits>

#include "core/GameLogic.h"
#include "creatures/EnemyController.h"
#include "creatures/PlayerController.h"
#include "meta/GameManager.h"
#include "platform/widgets.h"
#include "platform/world.h"
#include "scene/game_scene.h"

namespace ma {
namespace {

constexpr float kThreatRadius = 6.0f;
constexpr float kChaseRadius = 5.0f;
constexpr float kBiteReach = 1.5f;
constexpr float kArenaHalf = 24.0f;

}  // namespace

bool Autopilot::ClickIfPossible(const char* name) {
  for (GameObject* o : world_.Objects()) {
    if (o->name() != name) continue;
    if (auto* b = o->GetComponent<Button>(); b && b->clickable()) return b->Click();
  }
  return false;
}

void Autopilot::BeforeFrame() {
  GameLogic* logic = scene_.gameLogic;
  if (!logic) return;
  const int status = logic->getGameStatus();
  if (status != lastStatus_) {
    if (status == GameLogic::INTERFACE_END_GAME) ++deaths_;
    lastStatus_ = status;
    waitFrames_ = 45;  // a person takes a moment to react to a new screen
  }
  if (waitFrames_ > 0) {
    --waitFrames_;
    world_.input().SetAxis("Horizontal", 0.0f);
    world_.input().SetAxis("Vertical", 0.0f);
    return;
  }
  if (scene_.objMainMenu && scene_.objMainMenu->activeInHierarchy()) {
    if (ClickIfPossible("butStartGame")) ++rounds_;
    waitFrames_ = 30;
    return;
  }
  if (status == GameLogic::INTERFACE_END_GAME) {
    if (!ClickIfPossible("ExitToMenu")) ClickIfPossible("butBackToMenu");
    waitFrames_ = 30;
    return;
  }
  if (status == GameLogic::INTERFACE_GAME) PlayRound();
}

void Autopilot::PlayRound() {
  PlayerController* player = scene_.playerController;
  if (!player || !player->bodyTransform) return;
  if (!expSeen_ || player->pExp > lastExp_) {
    if (expSeen_) ++foodEaten_;
    lastExp_ = player->pExp;
    expSeen_ = true;
  }
  lastExp_ = player->pExp;
  const Vec3 me = player->bodyTransform->position();
  const int myLevel = player->plLevel;

  Vec2 flee{};
  bool threatened = false;
  const EnemyController* prey = nullptr;
  float preyDist = kChaseRadius;
  for (const EnemyController* bot : scene_.enemies) {
    if (!bot || !bot->bodyTransform || !bot->gameObject().activeInHierarchy()) continue;
    const Vec3 p = bot->bodyTransform->position();
    const float d = PlanarDistance(me, p);
    if (bot->botLevel > myLevel && d < kThreatRadius) {
      const Vec2 away = Normalized(Vec2{me.x - p.x, me.y - p.y});
      flee = flee + away * (kThreatRadius - d);
      threatened = true;
    } else if (bot->botLevel < myLevel && d < preyDist) {
      prey = bot;
      preyDist = d;
    }
  }

  Vec2 goal{};
  if (threatened) {
    goal = flee;
  } else if (prey) {
    const Vec3 p = prey->bodyTransform->position();
    goal = {p.x - me.x, p.y - me.y};
  } else {
    float best = std::numeric_limits<float>::max();
    for (const auto* pool : {&scene_.food, &scene_.monsterFood}) {
      for (const GameObject* f : *pool) {
        if (!f->activeInHierarchy()) continue;
        const Vec3 p = f->position();
        const float d = PlanarDistance(me, p);
        if (d < best) {
          best = d;
          goal = {p.x - me.x, p.y - me.y};
        }
      }
    }
  }
  // Keep off the walls: steer back toward the middle near the border.
  if (std::fabs(me.x) > kArenaHalf - 1.0f) goal.x = -me.x;
  if (std::fabs(me.y) > kArenaHalf - 1.0f) goal.y = -me.y;
  const Vec2 dir = Normalized(goal);
  world_.input().SetAxis("Horizontal", dir.x);
  world_.input().SetAxis("Vertical", dir.y);

  if (threatened) ClickIfPossible("btnTempSpeed");
  if (prey && preyDist <= kBiteReach) {
    const Vec3 local = player->bodyTransform->InverseTransformPoint(prey->bodyTransform->position());
    if (local.y > 0.0f) ClickIfPossible("BiteEnemy");
  }
}

nlohmann::json Autopilot::Report() const {
  nlohmann::json report{{"rounds", rounds_}, {"deaths", deaths_}, {"foodEaten", foodEaten_}};
  report["kills"] = GameManager::Link ? GameManager::Link->amountKills : 0;
  report["dna"] = scene_.playerController ? scene_.playerController->pExp : 0;
  return report;
}

}  // namespace ma
