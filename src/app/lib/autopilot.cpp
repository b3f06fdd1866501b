#include "app/lib/autopilot.h"

#include <cmath>
#include <limits>

#include <nlohmann/json.hpp>

#include "core/GameLogic.h"
#include "creatures/EnemyController.h"
#include "creatures/PlayerController.h"
#include "hazards/zone_tags.h"
#include "hud/RoundTally.h"
#include "meta/GameManager.h"
#include "meta/ShopController.h"
#include "meta/shop_rules.h"
#include "platform/widgets.h"
#include "platform/world.h"
#include "scene/game_scene.h"
#include "scene/hazard_wiring.h"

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
  // The scene starts on the first frame: nothing is pressed before it has.
  if (world_.frameCount() == 0) return;
  const int status = logic->getGameStatus();
  if (status != lastStatus_) {
    if (status == GameLogic::INTERFACE_END_GAME) {
      ++deaths_;
      RecordRound();
    }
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
    // Between rounds: a purchase a moment, as a person would tap through the shop.
    if (ShopStep()) {
      waitFrames_ = 10;
      return;
    }
    // A round counts only when the press really started one.
    if (ClickIfPossible("butStartGame") && logic->getGameStatus() == GameLogic::INTERFACE_GAME &&
        !scene_.objMainMenu->activeInHierarchy()) {
      ++rounds_;
      roundLevel_ = scene_.playerController ? scene_.playerController->plLevel : 0;
      roundPurchases_ = purchases_;
      purchases_ = 0;
    }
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

  // Dead zones and their warnings are fled like a stronger bot, from a little past
  // their edge.
  for (const char* tag : {kTagDeathZone, kTagWarningZone}) {
    for (const GameObject* zone : world_.FindAllWithTag(tag)) {
      const Vec3 p = zone->position();
      const float reach = kDeadZoneHalfSize * 1.5f + 1.5f;
      const float d = PlanarDistance(me, p);
      if (d >= reach) continue;
      flee = flee + Normalized(Vec2{me.x - p.x, me.y - p.y}) * (reach - d);
      threatened = true;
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

bool Autopilot::ShopStep() {
  ShopController* shop = scene_.shopController;
  GameLogic* logic = scene_.gameLogic;
  if (!shop || !logic) return false;
  std::int32_t best = 0;
  std::int32_t bestPrice = 0;
  for (std::int32_t kind : {GameLogic::IMPROVE_DAMAGE, GameLogic::IMPROVE_HEALTH, GameLogic::IMPROVE_SPEED}) {
    if (logic->getPlayerImprove(kind) > kHighestBuyableLevel) continue;
    const std::int32_t price = shop->getCostImpro(kind);
    if (price > logic->getPlayerExp()) continue;
    if (best == 0 || price < bestPrice) {
      best = kind;
      bestPrice = price;
    }
  }
  if (best == 0) return false;
  const std::int32_t before = logic->getPlayerImprove(best);
  // Through the shop's buttons, as a person taps them: the session's replay hears it.
  const std::string buy = "buyImpro" + std::to_string(best);
  if (!ClickIfPossible(buy.c_str())) return false;
  ClickIfPossible("confirmMenuAccept");
  if (logic->getPlayerImprove(best) <= before) return false;
  ++purchases_;
  ++totalPurchases_;
  return true;
}

void Autopilot::RecordRound() {
  const RoundTally* tally = scene_.roundTally;
  if (!tally) return;
  const RoundFigures& f = tally->figures();
  RoundRecord r;
  r.seconds = f.secondsSurvived;
  r.dna = f.dnaGained;
  r.food = f.foodEaten;
  r.kills = f.botsBitten;
  r.level = roundLevel_;
  r.purchases = roundPurchases_;
  // The tally names the cause on its next frame step; a death without a bot's last hit
  // is a dead zone's.
  r.byZone = f.endedBy.kind != RoundEnd::Kind::Bot;
  r.killerLevel = f.endedBy.kind == RoundEnd::Kind::Bot ? f.endedBy.level : 0;
  log_.push_back(r);
  if (log_.size() > kRoundLog) log_.pop_front();
}

nlohmann::json Autopilot::Report() const {
  nlohmann::json report{{"rounds", rounds_}, {"deaths", deaths_}, {"foodEaten", foodEaten_}};
  report["kills"] = GameManager::Link ? GameManager::Link->amountKills : 0;
  report["dna"] = scene_.playerController ? scene_.playerController->pExp : 0;
  report["level"] = scene_.playerController ? scene_.playerController->plLevel : 0;
  report["purchases"] = totalPurchases_;
  nlohmann::json rounds = nlohmann::json::array();
  for (const RoundRecord& r : log_) {
    nlohmann::json round{{"seconds", std::round(static_cast<double>(r.seconds) * 100.0) / 100.0},
                         {"dna", r.dna},
                         {"food", r.food},
                         {"kills", r.kills},
                         {"level", r.level},
                         {"purchases", r.purchases},
                         {"cause", r.byZone ? "deadZone" : "bot"}};
    if (!r.byZone) round["killerLevel"] = r.killerLevel;
    rounds.push_back(round);
  }
  report["roundLog"] = rounds;
  return report;
}

}  // namespace ma
