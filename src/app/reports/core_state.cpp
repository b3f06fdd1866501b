/*
 * Builds one JSON object section by section from the pointers the scene holds. A section whose
 * source pointer is null is left out, with two exceptions: the screens, whose flags each turn null
 * on their own, and the tuning values, which fall back to built-in ones when there is no world.
 * CoreStateJson is the entry point and hands the two long lists to the helpers above it, which
 * pass their fractional values through StateNumber.
 */
#include "app/reports/core_state.h"
#include "app/reports/state_number.h"

#include <cmath>
#include <string>

#include <nlohmann/json.hpp>
#include <spdlog/fmt/fmt.h>

#include "core/All_Variables.h"
#include "core/GameLogic.h"
#include "core/RemoteSettingHelper.h"
#include "creatures/PlayerController.h"
#include "platform/runtime/game_object.h"
#include "platform/runtime/widgets.h"

namespace ma {
namespace {

// Keeps each value at its own index, since one that is not finite becomes null instead of being
// dropped: {2, NaN, 0.5} gives [2.0, null, 0.5].
nlohmann::json Numbers(const std::array<float, 3>& values) {
  nlohmann::json list = nlohmann::json::array();
  for (float v : values) list.push_back(StateNumber(v));
  return list;
}

nlohmann::json RemoteSettingsJson(const RemoteSettingHelper& r) {
  // The JSON library makes an object of a braced list only while each entry is a pair that starts
  // with a string. One entry with a third element would turn the whole result into an array, so
  // keep new entries in the same two-part form.
  return {
      {"DNAforFoodMonster", r.DNAforFoodMonster},
      {"biteButtonTimer", StateNumber(r.biteButtonTimer)},
      {"percentAddDamage", r.percentAddDamage},
      {"chanceCriticalDamage", r.chanceCriticalDamage},
      {"coefToCriticBiteDamage", StateNumber(r.coefToCriticBiteDamage)},
      {"delayShowEndGameButtons", StateNumber(r.delayShowEndGameButtons)},
      {"baseCostMaxHealth", Numbers(r.baseCostMaxHealth)},
      {"baseCostDamage", Numbers(r.baseCostDamage)},
      {"baseCostSpeed", Numbers(r.baseCostSpeed)},
      {"coefficientsGrowthMaxHealth", Numbers(r.coefficientsGrowthMaxHealth)},
      {"coefficientsGrowthDamage", Numbers(r.coefficientsGrowthDamage)},
      {"coefficientsGrowthSpeed", Numbers(r.coefficientsGrowthSpeed)},
      {"foodAmountToIncreaseDna", r.foodAmountToIncreaseDna},
      {"foodMultiply", StateNumber(r.foodMultiply)},
      {"limitOfDNAIncreasing", r.limitOfDNAIncreasing},
      {"sBaseCostMaxHealth", r.sBaseCostMaxHealth},
      {"sBaseCostDamage", r.sBaseCostDamage},
      {"sBaseCostSpeed", r.sBaseCostSpeed},
      {"sCoefficientsGrowthMaxHealth", r.sCoefficientsGrowthMaxHealth},
      {"sCoefficientsGrowthDamage", r.sCoefficientsGrowthDamage},
      {"sCoefficientsGrowthSpeed", r.sCoefficientsGrowthSpeed},
  };
}

nlohmann::json AllVariablesJson(const World* world) {
  using V = All_Variables;
  // Both sets come from the same choice, so the report never mixes values of a live world with
  // built-in ones for these two structures.
  const MonsterParameters m = world ? V::Monster(*world) : V::BuiltInMonsterParameters();
  const BotSenses senses = world ? V::Senses(*world) : V::BuiltInBotSenses();
  // Entries read from V directly do not depend on the world passed in; those read from m and
  // senses do.
  return {
      {"heightWorldField", V::heightWorldField},
      {"widthWorldField", V::widthWorldField},
      {"enemyDistanceSpawn", V::enemyDistanceSpawn},
      {"enemyDistanceAttack", senses.enemyDistanceAttack},
      {"enemyDistanceCoef", StateNumber(senses.enemyDistanceCoef)},
      {"enemyDistancePursuitCoef", StateNumber(senses.enemyDistancePursuitCoef)},
      {"enemyDistanceEat", senses.enemyDistanceEat},
      {"standartMaxHp", m.standartMaxHp},
      {"standartSpeed", StateNumber(m.standartSpeed)},
      {"standartDamage", V::standartDamage},
      {"standartPlayerDamage", m.standartPlayerDamage},
      {"improSpeedCoef", StateNumber(m.improSpeedCoef)},
      {"improHealthCoef", StateNumber(m.improHealthCoef)},
      {"improDamageCoef", StateNumber(m.improDamageCoef)},
      {"temporalSpeedCoolDown", V::temporalSpeedCoolDown},
      {"temporalSpeedTime", V::temporalSpeedTime},
      {"maxLevel", V::maxLevel},
      {"startValueExp", V::startValueExp},
      {"botDelayRandSound", StateNumber(V::botDelayRandSound)},
  };
}

}  // namespace

nlohmann::json CoreStateJson(const GameScene& s) {
  nlohmann::json state = nlohmann::json::object();
  if (s.gameLogic) {
    state["gameStatus"] = s.gameLogic->getGameStatus();
    state["botCount"] = s.gameLogic->botCount;
  }
  // Assigned whether or not the objects exist, so a reader finds the same seven keys and tells a
  // hidden screen (false) from an absent one (null).
  state["screens"] = {
      {"objMainMenu", StateActive(s.objMainMenu)},
      {"objGameInterface", StateActive(s.objGameInterface)},
      {"objEndGameMenu", StateActive(s.objEndGameMenu)},
      {"objRecommendGame", StateActive(s.objRecommendGame)},
      {"objUIMonster", StateActive(s.objUIMonster)},
      {"objGamePlay", StateActive(s.objGamePlay)},
      {"objParticleBubbles", StateActive(s.objParticleBubbles)},
  };
  if (const PlayerController* p = s.playerController) {
    state["player"] = {
        {"pHealth", StateNumber(p->pHealth)},
        {"pMaxHealth", StateNumber(p->pMaxHealth)},
        {"pExp", p->pExp},
        {"pImprDamage", p->pImprDamage},
        {"pImprHealth", p->pImprHealth},
        {"pImprSpeed", p->pImprSpeed},
        {"pImprFreq", p->pImprFreq},
        {"plLevel", p->plLevel},
    };
  }
  // The label's own text is reported, that is, what the widget holds at this moment.
  if (s.txtPlayerNickName) state["txtPlayerNickName"] = s.txtPlayerNickName->text();
  if (s.remoteSettings) state["RemoteSettingHelper"] = RemoteSettingsJson(*s.remoteSettings);
  state["All_Variables"] = AllVariablesJson(s.world);
  return state;
}

}  // namespace ma
