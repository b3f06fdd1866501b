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
#include "meta/MonstersManager.h"
#include "meta/ShopController.h"
#include "meta/shop_rules.h"
#include "platform/services/clock.h"
#include "platform/services/services.h"
#include "platform/runtime/widgets.h"
#include "platform/runtime/world.h"
#include "scene/game_scene.h"
#include "scene/hazard_wiring.h"
#include "services/AdsManager.h"

namespace ma {
namespace {

constexpr float kThreatRadius = 6.0f;
constexpr float kChaseRadius = 5.0f;
constexpr float kBiteReach = 1.5f;
constexpr float kArenaHalf = 24.0f;
// A video plays 90 frames headless; the autopilot waits for it and a moment more.
constexpr int kVideoWaitFrames = 150;
// The best levels that open the second and third monster.
constexpr std::int32_t kSecondMonsterLevel = 25;
constexpr std::int32_t kThirdMonsterLevel = 51;
constexpr int kUnlockTries = 3;

bool ActiveObject(const GameObject* o) { return o && o->activeInHierarchy(); }

}  // namespace

AutopilotMode AutopilotModeNamed(const std::string& name) {
  if (name == "videos") return AutopilotMode::Videos;
  if (name == "switcher") return AutopilotMode::Switcher;
  return AutopilotMode::Plain;
}

const char* AutopilotModeName(AutopilotMode mode) {
  switch (mode) {
    case AutopilotMode::Videos: return "videos";
    case AutopilotMode::Switcher: return "switcher";
    case AutopilotMode::Plain: break;
  }
  return "plain";
}

bool Autopilot::ClickIfPossible(const char* name) {
  // The click, which may make and destroy objects, comes after the search.
  GameObject* button = world_.FindObject([name](const GameObject& o) {
    if (o.name() != name) return false;
    const auto* b = o.GetComponent<Button>();
    return b && b->clickable();
  });
  return button && button->GetComponent<Button>()->Click();
}

void Autopilot::BeforeFrame() {
  GameLogic* logic = scene_.gameLogic;
  if (!logic) return;
  // The hourly cap of the no-money videos counts hours of play.
  if (mode_ == AutopilotMode::Videos && world_.hasServices() && world_.services().clock)
    world_.services().clock->Set(kClockEpoch + static_cast<std::int64_t>(world_.time()));
  // The scene starts on the first frame: nothing is pressed before it has.
  if (world_.frameCount() == 0) return;
  TrackBank();
  // A video watched while a round is open (play on, the doubling) belongs to it; one
  // between rounds to the next.
  if (AutopilotRound* open = log_.current()) {
    open->videos += videos_;
    videos_ = 0;
  }
  const int status = logic->getGameStatus();
  if (status != lastStatus_) {
    if (status == GameLogic::INTERFACE_END_GAME) {
      ++deaths_;
      RecordDeath();
    }
    lastStatus_ = status;
    waitFrames_ = 45;  // a person takes a moment to react to a new screen
  }
  if (status == GameLogic::INTERFACE_GAME) TrackRound();
  if (waitFrames_ > 0) {
    --waitFrames_;
    world_.input().SetAxis("Horizontal", 0.0f);
    world_.input().SetAxis("Vertical", 0.0f);
    return;
  }
  if (scene_.objMainMenu && scene_.objMainMenu->activeInHierarchy()) {
    if (mode_ == AutopilotMode::Switcher && RosterStep()) return;
    // Between rounds: a purchase a moment, as a person would tap through the shop.
    if (ShopStep()) {
      if (waitFrames_ == 0) waitFrames_ = 10;
      return;
    }
    if (waitFrames_ > 0) return;  // a video asked for in the shop plays first
    // A round counts only when the press really started one.
    if (ClickIfPossible("butStartGame") && logic->getGameStatus() == GameLogic::INTERFACE_GAME &&
        !scene_.objMainMenu->activeInHierarchy())
      StartRound();
    waitFrames_ = 30;
    return;
  }
  if (status == GameLogic::INTERFACE_END_GAME) {
    if (mode_ == AutopilotMode::Videos && OfferStep()) return;
    if (ClickIfPossible("ExitToMenu") || ClickIfPossible("butBackToMenu")) log_.Close();
    waitFrames_ = 30;
    return;
  }
  if (status == GameLogic::INTERFACE_GAME) PlayRound();
}

void Autopilot::TrackBank() {
  const PlayerController* player = scene_.playerController;
  if (!player) return;
  const std::int64_t bank = player->pExp;
  if (bankSeen_ >= 0) {
    if (bank > bankSeen_) earned_ += bank - bankSeen_;
    else spent_ += bankSeen_ - bank;
  }
  bankSeen_ = bank;
  if (AdsManager::Instance) {
    const int paid = AdsManager::Instance->videosPaid();
    if (paid > totalVideos_) videos_ += paid - totalVideos_;
    totalVideos_ = paid;
  }
}

void Autopilot::StartRound() {
  ++rounds_;
  const GameLogic* logic = scene_.gameLogic;
  AutopilotRound r;
  r.startTime = world_.time();
  r.endTime = r.startTime;
  r.level = scene_.playerController ? scene_.playerController->plLevel : 0;
  r.monster = MonstersManager::Link ? MonstersManager::Link->currentMonster : 0;
  r.bestLevel = MonstersManager::Link ? MonstersManager::Link->mainLevel : 0;
  r.damage = logic->getPlayerImprove(GameLogic::IMPROVE_DAMAGE);
  r.health = logic->getPlayerImprove(GameLogic::IMPROVE_HEALTH);
  r.speed = logic->getPlayerImprove(GameLogic::IMPROVE_SPEED);
  r.purchases = purchases_;
  r.bank = bankSeen_ > 0 ? bankSeen_ : 0;
  r.earned = earned_;
  r.spent = spent_;
  r.videos = videos_;
  for (const EnemyController* bot : scene_.enemies)
    if (bot && bot->gameObject().activeInHierarchy()) r.botLevels.push_back(bot->botLevel);
  purchases_ = 0;
  videos_ = 0;
  withoutZones_ = 0.0f;
  log_.Open(std::move(r));
}

// While the round runs: its figures so far, and how long the arena has gone without a
// zone.
void Autopilot::TrackRound() {
  AutopilotRound* r = log_.current();
  if (!r) return;
  const bool zones = !world_.FindAllWithTag(kTagDeathZone).empty() || !world_.FindAllWithTag(kTagWarningZone).empty();
  withoutZones_ = zones ? 0.0f : withoutZones_ + world_.deltaTime();
  if (withoutZones_ > r->longestWithoutZones) r->longestWithoutZones = withoutZones_;
  r->endTime = world_.time();
}

Autopilot::Threats Autopilot::SurveyThreats(Vec3 me, int myLevel) const {
  Threats t;
  t.preyDist = kChaseRadius;
  for (const EnemyController* bot : scene_.enemies) {
    if (!bot || !bot->bodyTransform || !bot->gameObject().activeInHierarchy()) continue;
    const Vec3 p = bot->bodyTransform->position();
    const float d = PlanarDistance(me, p);
    if (bot->botLevel > myLevel && d < kThreatRadius) {
      const Vec2 away = Normalized(Vec2{me.x - p.x, me.y - p.y});
      t.flee = t.flee + away * (kThreatRadius - d);
      t.threatened = true;
    } else if (bot->botLevel < myLevel && d < t.preyDist) {
      t.prey = bot;
      t.preyDist = d;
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
      t.flee = t.flee + Normalized(Vec2{me.x - p.x, me.y - p.y}) * (reach - d);
      t.threatened = true;
    }
  }
  return t;
}

Vec2 Autopilot::TowardNearestFood(Vec3 me) const {
  Vec2 goal{};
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
  return goal;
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
  const Threats t = SurveyThreats(me, player->plLevel);
  Vec2 goal{};
  if (t.threatened) {
    goal = t.flee;
  } else if (t.prey) {
    const Vec3 p = t.prey->bodyTransform->position();
    goal = {p.x - me.x, p.y - me.y};
  } else {
    goal = TowardNearestFood(me);
  }
  // Keep off the walls: steer back toward the middle near the border.
  if (std::fabs(me.x) > kArenaHalf - 1.0f) goal.x = -me.x;
  if (std::fabs(me.y) > kArenaHalf - 1.0f) goal.y = -me.y;
  const Vec2 dir = Normalized(goal);
  world_.input().SetAxis("Horizontal", dir.x);
  world_.input().SetAxis("Vertical", dir.y);

  if (t.threatened) ClickIfPossible("btnTempSpeed");
  if (t.prey && t.preyDist <= kBiteReach) {
    const Vec3 local = player->bodyTransform->InverseTransformPoint(t.prey->bodyTransform->position());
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
  if (best == 0) return mode_ == AutopilotMode::Videos && AskForMissingDna();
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

void Autopilot::RecordDeath() {
  const RoundTally* tally = scene_.roundTally;
  AutopilotRound* r = log_.current();
  if (!tally || !r) return;
  const RoundFigures& f = tally->figures();
  r->seconds = f.secondsSurvived;
  r->dna = f.dnaGained;
  r->food = f.foodEaten;
  r->kills = f.botsBitten;
  r->endTime = world_.time();
  // The tally names the cause on its next frame step; a death without a bot's last hit
  // is a dead zone's.
  AutopilotDeath d;
  d.byZone = f.endedBy.kind != RoundEnd::Kind::Bot;
  d.killerLevel = d.byZone ? 0 : f.endedBy.level;
  d.atSeconds = f.secondsSurvived;
  r->deaths.push_back(d);
}

bool Autopilot::OfferStep() {
  // The round's DNA still grows on this screen (a doubling): keep its figures current.
  if (AutopilotRound* r = log_.current(); r && scene_.roundTally) r->dna = scene_.roundTally->figures().dnaGained;
  for (const char* offer : {"RecoveryClickAds", "DoubleDnaClickAds"}) {
    if (ClickIfPossible(offer)) {
      waitFrames_ = kVideoWaitFrames;
      return true;
    }
  }
  return false;
}

bool Autopilot::RosterStep() {
  MonstersManager* roster = MonstersManager::Link;
  if (!roster) return false;
  const std::int32_t best = roster->mainLevel;
  const std::int32_t wanted = best >= kThirdMonsterLevel ? 2 : best >= kSecondMonsterLevel ? 1 : 0;
  // It never goes back to a weaker monster, and gives up on a video that never pays.
  if (roster->currentMonster > wanted || unlockTries_ >= kUnlockTries) return false;
  GameObject* offer = roster->currentMonster == 1   ? roster->unlockSecondMonster
                      : roster->currentMonster == 2 ? roster->unlockThirdMonster
                                                    : nullptr;
  if (ActiveObject(offer)) {
    // The unlock panel of the monster on show: watch its video.
    ClickIfPossible(roster->currentMonster == 1 ? "WatchVideoToUnlockSec" : "WatchVideoToUnlockThird");
    ++unlockTries_;
    waitFrames_ = kVideoWaitFrames;
    return true;
  }
  if (roster->currentMonster == wanted) return false;
  roster->ButtonRight();
  unlockTries_ = 0;
  waitFrames_ = 20;
  return true;
}

bool Autopilot::AskForMissingDna() {
  ShopController* shop = scene_.shopController;
  GameLogic* logic = scene_.gameLogic;
  GameManager* manager = GameManager::Link;
  if (!shop || !logic || !manager) return false;
  std::int32_t cheapest = 0;
  std::int32_t cheapestPrice = 0;
  for (std::int32_t kind : {GameLogic::IMPROVE_DAMAGE, GameLogic::IMPROVE_HEALTH, GameLogic::IMPROVE_SPEED}) {
    if (logic->getPlayerImprove(kind) > kHighestBuyableLevel) continue;
    const std::int32_t price = shop->getCostImpro(kind);
    if (cheapest == 0 || price < cheapestPrice) {
      cheapest = kind;
      cheapestPrice = price;
    }
  }
  if (cheapest == 0) return false;
  // The buy button of a kind it cannot pay opens the no-money sub-menu with its offer.
  shop->buyImpro(cheapest);
  // Under the hourly cap, or without a video, the offer's button cannot be pressed.
  if (!ActiveObject(manager->subMenuNoMoney)) {
    manager->CloseShop();
    return false;
  }
  if (!ClickIfPossible("ShowRewardAd")) {
    manager->CloseShop();
    return false;
  }
  waitFrames_ = kVideoWaitFrames;
  return true;
}

nlohmann::json Autopilot::Report() const {
  nlohmann::json report{
      {"mode", AutopilotModeName(mode_)}, {"rounds", rounds_}, {"deaths", deaths_}, {"foodEaten", foodEaten_}};
  report["kills"] = GameManager::Link ? GameManager::Link->amountKills : 0;
  report["dna"] = scene_.playerController ? scene_.playerController->pExp : 0;
  report["level"] = scene_.playerController ? scene_.playerController->plLevel : 0;
  report["bestLevel"] = MonstersManager::Link ? MonstersManager::Link->mainLevel : 0;
  report["monster"] = MonstersManager::Link ? MonstersManager::Link->currentMonster : 0;
  report["purchases"] = totalPurchases_;
  report["earned"] = earned_;
  report["spent"] = spent_;
  report["videos"] = totalVideos_;
  report["gameTime"] = world_.time();
  const bool running = scene_.gameLogic && scene_.gameLogic->getGameStatus() == GameLogic::INTERFACE_GAME;
  report["roundLog"] = log_.Json(running, world_.time());
  return report;
}

}  // namespace ma
