#include "app/reports/player_state.h"
#include "app/reports/state_number.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "creatures/MonstersBattle.h"
#include "creatures/PlayerController.h"
#include "hud/DNAProgressBarController.h"
#include "platform/runtime/game_object.h"
#include "platform/runtime/widgets.h"

namespace ma {
namespace {

nlohmann::json Number(float v) { return StateNumber(v); }

nlohmann::json Position(const GameObject& o) {
  const Vec3 p = o.position();
  return {Number(p.x), Number(p.y)};
}

nlohmann::json ActiveObjects(const std::vector<GameObject*>& pool) {
  nlohmann::json list = nlohmann::json::array();
  for (std::size_t i = 0; i < pool.size(); ++i) {
    const GameObject* o = pool[i];
    if (!o || !o->activeSelf()) continue;
    list.push_back({{"index", i}, {"position", Position(*o)}});
  }
  return list;
}

nlohmann::json CreatureJson(const GameScene& s) {
  const PlayerController* p = s.playerController;
  if (!p) return nullptr;
  const GameObject* body = p->bodyTransform ? p->bodyTransform : s.player;
  nlohmann::json j = {
      {"oldAngleRoatate", Number(p->oldAngleRoatate)},
      {"TempSpeedCoef", Number(p->TempSpeedCoef)},
      {"TempSpeedTimer", Number(p->TempSpeedTimer)},
      {"TempSpeedCoolDown", Number(p->TempSpeedCoolDown)},
  };
  if (body) {
    j["position"] = Position(*body);
    j["heading"] = Number(body->rotationZ());
  }
  if (p->objTmpSpeedAvailable) j["boostReadiness"] = Number(p->objTmpSpeedAvailable->fillAmount());
  if (p->btnTempSpeed) j["boostInteractable"] = p->btnTempSpeed->interactable;
  return j;
}

nlohmann::json DnaJson() {
  const DNAProgressBarController* d = DNAProgressBarController::Link;
  if (!d) return nullptr;
  nlohmann::json j = {
      {"amountOfFood", d->amountOfFood},
      {"dnaPerRaund", d->dnaPerRaund},
      {"n", d->n},
      {"lastLimit", d->lastLimit},
      {"target", d->GetPurposeDNA()},
  };
  if (d->progressBar) j["bar"] = Number(d->progressBar->value());
  if (d->dnaTxt) j["dnaTxt"] = d->dnaTxt->text();
  return j;
}

nlohmann::json BattleJson() {
  const MonstersBattle* b = MonstersBattle::Link;
  if (!b) return nullptr;
  return {
      {"GameMode", b->GameMode == MonstersBattle::gameMode::AddBites ? "AddBites" : "SimpleQuorm"},
      {"enemies", b->enemies.size()},
      {"delayDamageButton", Number(b->delayDamageButton)},
      {"foodHPpercent", b->foodHPpercent},
      {"foodHPfixed", b->foodHPfixed},
      {"coefToBiteDamage", Number(b->coefToBiteDamage)},
  };
}

}  // namespace

nlohmann::json PlayerStateJson(const GameScene& s) {
  return {
      {"playerCreature", CreatureJson(s)},
      {"foods", ActiveObjects(s.food)},
      {"monsterFoods", ActiveObjects(s.monsterFood)},
      {"dnaRound", DnaJson()},
      {"battle", BattleJson()},
  };
}

}  // namespace ma
