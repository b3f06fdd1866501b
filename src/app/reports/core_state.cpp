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

nlohmann::json Number(float v) { return StateNumber(v); }

nlohmann::json Numbers(const std::array<float, 3>& values) {
  nlohmann::json list = nlohmann::json::array();
  for (float v : values) list.push_back(Number(v));
  return list;
}

nlohmann::json Active(const GameObject* object) {
  if (!object) return nullptr;
  return object->activeSelf();
}

nlohmann::json RemoteSettingsJson(const RemoteSettingHelper& r) {
  return {
      {"DNAforFoodMonster", r.DNAforFoodMonster},
      {"biteButtonTimer", Number(r.biteButtonTimer)},
      {"percentAddDamage", r.percentAddDamage},
      {"chanceCriticalDamage", r.chanceCriticalDamage},
      {"coefToCriticBiteDamage", Number(r.coefToCriticBiteDamage)},
      {"delayShowEndGameButtons", Number(r.delayShowEndGameButtons)},
      {"baseCostMaxHealth", Numbers(r.baseCostMaxHealth)},
      {"baseCostDamage", Numbers(r.baseCostDamage)},
      {"baseCostSpeed", Numbers(r.baseCostSpeed)},
      {"coefficientsGrowthMaxHealth", Numbers(r.coefficientsGrowthMaxHealth)},
      {"coefficientsGrowthDamage", Numbers(r.coefficientsGrowthDamage)},
      {"coefficientsGrowthSpeed", Numbers(r.coefficientsGrowthSpeed)},
      {"foodAmountToIncreaseDna", r.foodAmountToIncreaseDna},
      {"foodMultiply", Number(r.foodMultiply)},
      {"limitOfDNAIncreasing", r.limitOfDNAIncreasing},
      {"sBaseCostMaxHealth", r.sBaseCostMaxHealth},
      {"sBaseCostDamage", r.sBaseCostDamage},
      {"sBaseCostSpeed", r.sBaseCostSpeed},
      {"sCoefficientsGrowthMaxHealth", r.sCoefficientsGrowthMaxHealth},
      {"sCoefficientsGrowthDamage", r.sCoefficientsGrowthDamage},
      {"sCoefficientsGrowthSpeed", r.sCoefficientsGrowthSpeed},
  };
}

nlohmann::json AllVariablesJson() {
  using V = All_Variables;
  return {
      {"heightWorldField", V::heightWorldField},
      {"widthWorldField", V::widthWorldField},
      {"enemyDistanceSpawn", V::enemyDistanceSpawn},
      {"enemyDistanceAttack", V::enemyDistanceAttack},
      {"enemyDistanceCoef", Number(V::enemyDistanceCoef)},
      {"enemyDistancePursuitCoef", Number(V::enemyDistancePursuitCoef)},
      {"enemyDistanceEat", V::enemyDistanceEat},
      {"standartMaxHp", V::standartMaxHp},
      {"standartSpeed", Number(V::standartSpeed)},
      {"standartDamage", V::standartDamage},
      {"standartPlayerDamage", V::standartPlayerDamage},
      {"improSpeedCoef", Number(V::improSpeedCoef)},
      {"improHealthCoef", Number(V::improHealthCoef)},
      {"improDamageCoef", Number(V::improDamageCoef)},
      {"temporalSpeedCoolDown", V::temporalSpeedCoolDown},
      {"temporalSpeedTime", V::temporalSpeedTime},
      {"maxLevel", V::maxLevel},
      {"startValueExp", V::startValueExp},
      {"botDelayRandSound", Number(V::botDelayRandSound)},
  };
}

}  // namespace

nlohmann::json CoreStateJson(const GameScene& s) {
  nlohmann::json state = nlohmann::json::object();
  if (s.gameLogic) {
    state["gameStatus"] = s.gameLogic->getGameStatus();
    state["botCount"] = s.gameLogic->botCount;
  }
  state["screens"] = {
      {"objMainMenu", Active(s.objMainMenu)},
      {"objGameInterface", Active(s.objGameInterface)},
      {"objEndGameMenu", Active(s.objEndGameMenu)},
      {"objRecommendGame", Active(s.objRecommendGame)},
      {"objUIMonster", Active(s.objUIMonster)},
      {"objGamePlay", Active(s.objGamePlay)},
      {"objParticleBubbles", Active(s.objParticleBubbles)},
  };
  if (const PlayerController* p = s.playerController) {
    state["player"] = {
        {"pHealth", Number(p->pHealth)},
        {"pMaxHealth", Number(p->pMaxHealth)},
        {"pExp", p->pExp},
        {"pImprDamage", p->pImprDamage},
        {"pImprHealth", p->pImprHealth},
        {"pImprSpeed", p->pImprSpeed},
        {"pImprFreq", p->pImprFreq},
        {"plLevel", p->plLevel},
    };
  }
  if (s.txtPlayerNickName) state["txtPlayerNickName"] = s.txtPlayerNickName->text();
  if (s.remoteSettings) state["RemoteSettingHelper"] = RemoteSettingsJson(*s.remoteSettings);
  state["All_Variables"] = AllVariablesJson();
  return state;
}

}  // namespace ma
