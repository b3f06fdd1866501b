/*
 * Assembles the five parts of the player's report, each from its own helper. The creature and the
 * food pools come from the scene passed in, but the DNA count and the battle come from the static
 * Link pointers of their classes, so those two do not follow the scene argument. The five keys are
 * present in each report, with null for a missing source and an empty array for a pool with
 * nothing active.
 */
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

nlohmann::json Position(const GameObject& o) {
  const Vec3 p = o.position();
  return {StateNumber(p.x), StateNumber(p.y)};
}

nlohmann::json ActiveObjects(const std::vector<GameObject*>& pool) {
  nlohmann::json list = nlohmann::json::array();
  for (std::size_t i = 0; i < pool.size(); ++i) {
    const GameObject* o = pool[i];
    // Inactive slots are skipped, yet "index" keeps the slot in the pool: if only slots 1 and 3 of
    // four are active, the entries carry 1 and 3, not 0 and 1.
    if (!o || !o->activeSelf()) continue;
    list.push_back({{"index", i}, {"position", Position(*o)}});
  }
  return list;
}

nlohmann::json CreatureJson(const GameScene& s) {
  const PlayerController* p = s.playerController;
  if (!p) return nullptr;
  // The body's transform is preferred for place and heading, and the player object stands in when
  // it is unset. With neither, both keys are left out.
  const GameObject* body = p->bodyTransform ? p->bodyTransform : s.player;
  nlohmann::json j = {
      {"oldAngleRoatate", StateNumber(p->oldAngleRoatate)},
      {"TempSpeedCoef", StateNumber(p->TempSpeedCoef)},
      {"TempSpeedTimer", StateNumber(p->TempSpeedTimer)},
      {"TempSpeedCoolDown", StateNumber(p->TempSpeedCoolDown)},
  };
  if (body) {
    j["position"] = Position(*body);
    j["heading"] = StateNumber(body->rotationZ());
  }
  // The two boost widgets are checked apart, so either key can be missing without the other.
  if (p->objTmpSpeedAvailable) j["boostReadiness"] = StateNumber(p->objTmpSpeedAvailable->fillAmount());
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
  // The bar and the label are optional widgets; the counters above are reported without them.
  if (d->progressBar) j["bar"] = StateNumber(d->progressBar->value());
  if (d->dnaTxt) j["dnaTxt"] = d->dnaTxt->text();
  return j;
}

nlohmann::json BattleJson() {
  const MonstersBattle* b = MonstersBattle::Link;
  if (!b) return nullptr;
  return {
      {"GameMode", b->GameMode == MonstersBattle::gameMode::AddBites ? "AddBites" : "SimpleQuorm"},
      {"enemies", b->enemies.size()},
      {"delayDamageButton", StateNumber(b->delayDamageButton)},
      {"foodHPpercent", b->foodHPpercent},
      {"foodHPfixed", b->foodHPfixed},
      {"coefToBiteDamage", StateNumber(b->coefToBiteDamage)},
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
