// The player creature's eating: food and monster food, the heal, the DNA.

#include "core/GameLogic.h"
#include "core/RemoteSettingHelper.h"
#include "creatures/MonstersBattle.h"
#include "creatures/PlayerController.h"
#include "meta/SoundManager.h"
#include "creatures/player_rules.h"
#include "hazards/zone_tags.h"
#include "hud/DNAProgressBarController.h"
#include "hud/RoundTally.h"
#include "platform/runtime/game_object.h"

namespace ma {
namespace {

constexpr char kTagFood[] = "Food";
constexpr char kTagFoodMonster[] = "FoodMonster";
// Built-in DNA of a monster food, used while no remote settings component is in the scene.
constexpr std::int32_t kDNAforFoodMonster = 30;

}  // namespace

void PlayerController::OnTriggerEnter(GameObject& other) {
  if (other.CompareTag(kTagFood) || other.CompareTag(kTagFoodMonster)) eatFood(other);
}

void PlayerController::OnTriggerStay(GameObject& other) {
  if (other.CompareTag(kTagDeathZone)) OnPlayerDeath();
}

// Nothing is eaten outside a running round, though the creature may still touch food then. The
// heal uses the percentages held by MonstersBattle, or zeros without it.
void PlayerController::eatFood(GameObject& gObject) {
  GameLogic* logic = GameLogic::LinkOnObj;
  if (!logic || logic->getGameStatus() != GameLogic::INTERFACE_GAME) return;

  DNAProgressBarController* dna = DNAProgressBarController::Link;
  const MonstersBattle* battle = MonstersBattle::Link;
  const std::int32_t percent = battle ? battle->foodHPpercent : 0;
  const std::int32_t fixed = battle ? battle->foodHPfixed : 0;

  if (gObject.CompareTag(kTagFoodMonster)) {
    const std::int32_t value =
        RemoteSettingHelper::Link ? RemoteSettingHelper::Link->GetDNAforFoodMonster() : kDNAforFoodMonster;
    if (dna) dna->EatMonsterFood(value);
    // Monster food is switched off where it stood, while ordinary food is handed to spawnEat. The
    // bots' retarget recognises eaten food by either sign, inactive or moved, so a new way of
    // removing food must show one of them.
    gObject.SetActive(false);
    logic->setPlayerHealth(FoodHealTarget(pHealth, percent, fixed));
    logic->addPlayerExp(value, GameLogic::typeofReceivedExp::food);
  } else {
    if (dna) dna->IncreaseAmountOfFood();
    logic->spawnEat(gObject);
    logic->setPlayerHealth(FoodHealTarget(pHealth, percent, fixed));
    // Without the progress bar an ordinary food still gives 1 DNA. The amount is asked for after
    // IncreaseAmountOfFood, so this food is already counted.
    logic->addPlayerExp(dna ? dna->GetDnaForFood() : 1, GameLogic::typeofReceivedExp::food);
  }
  if (RoundTally::Link) RoundTally::Link->OnPlayerAte();
  if (SoundManager::LinkOnObj) SoundManager::LinkOnObj->playEatSound();
}

}  // namespace ma
