// The player's progression and its saved record: DNA, improvement levels, the player's
// level, the nickname.

#include <spdlog/spdlog.h>

#include "core/All_Variables.h"
#include "core/GameLogic.h"
#include "core/pref_keys.h"
#include "core/progression_rules.h"
#include "creatures/PlayerController.h"
#include "meta/GameManager.h"
#include "meta/MonstersManager.h"
#include "meta/ShopController.h"
#include "meta/SkinController.h"
#include "meta/nickname_filter.h"
#include "platform/services/preference_store.h"
#include "platform/base/saturate.h"
#include "platform/runtime/widgets.h"

namespace ma {
namespace {

// updateNickName shows this on the label when the stored name is empty; it is not written to the
// record.
constexpr char kDefaultNickName[] = "Player";

// The four keys of a monster, or nothing for an index outside 0 to 2.
const pref_keys::ImproveKeys* MonsterKeys(std::int32_t monster) {
  if (monster < 0 || static_cast<std::size_t>(monster) >= pref_keys::kMonsterImproveKeys.size()) return nullptr;
  return &pref_keys::kMonsterImproveKeys[static_cast<std::size_t>(monster)];
}

}  // namespace

// Without a monster roster the index is 0, so levels are read and saved under the first monster's
// keys, such as "Impro_Damage".
std::int32_t GameLogic::activeMonsterIndex() const {
  return MonstersManager::Link ? MonstersManager::Link->currentMonster : 0;
}

void GameLogic::refreshShop() {
  if (shopController) shopController->updateInterfaceElement();
}

void GameLogic::dressWithPlayerLevels(GameObject* creature) {
  if (SkinController && creature)
    SkinController->changeSkin(*creature, getPlayerImprove(IMPROVE_DAMAGE), getPlayerImprove(IMPROVE_HEALTH),
                               getPlayerImprove(IMPROVE_SPEED));
}

// Must run after the damage, health or speed level changes, since plLevel is a cached sum: 0, 0, 0
// gives 1 and 1, 0, 0 gives 2. The analytics call is made at every recount that gives 2, a load
// included, not only at the step up from 1.
void GameLogic::countedPlayerLevel() {
  PlayerController& p = *plController;
  p.plLevel = PlayerLevelFrom(p.pImprDamage, p.pImprHealth, p.pImprSpeed);
  if (p.plLevel == 2) AddAnalyticToCheckSecondLevel();
}

std::int32_t GameLogic::getPlayerLevel() const { return plController->plLevel; }

void GameLogic::addPlayerExp(std::int32_t amount, typeofReceivedExp source) {
  // The doubled amount goes both to the balance and to the round's total: 30 from food adds 60 to
  // each, 30 from another source adds 30.
  const std::int32_t gain = ExpGainAmount(amount, source == typeofReceivedExp::food);
  plController->pExp = ExpAfterGain(plController->pExp, gain);
  savePlayerData();
  if (GameManager::Link) GameManager::Link->AddRoundDNA(gain);
  refreshShop();
}

std::int32_t GameLogic::getPlayerExp() const { return plController->pExp; }

// Replaces the balance outright and leaves the round's DNA total alone, unlike addPlayerExp.
void GameLogic::setPlayerExp(std::int32_t exp) {
  plController->pExp = exp < 0 ? 0 : exp;
  savePlayerData();
  refreshShop();
}

std::int32_t GameLogic::getPlayerImprove(std::int32_t kind) const {
  const PlayerController& p = *plController;
  switch (kind) {
    case IMPROVE_DAMAGE: return p.pImprDamage;
    case IMPROVE_HEALTH: return p.pImprHealth;
    case IMPROVE_SPEED: return p.pImprSpeed;
    case IMPROVE_FREQUENCY: return p.pImprFreq;
    // -1 lies outside the 0 to 17 of real levels, so a caller can tell an unknown kind from level
    // 0.
    default: return -1;
  }
}

// Changes memory only: storing the level takes SetNewImproves or savePlayerData, and plLevel stays
// as it was until countedPlayerLevel. A level out of range is dropped, not clamped, so 18 leaves
// the old one in place.
void GameLogic::setPlayerImprove(std::int32_t kind, std::int32_t level) {
  if (!IsImproveLevel(level)) return;
  PlayerController& p = *plController;
  switch (kind) {
    case IMPROVE_DAMAGE: p.pImprDamage = level; break;
    case IMPROVE_HEALTH: p.pImprHealth = level; break;
    case IMPROVE_SPEED: p.pImprSpeed = level; break;
    case IMPROVE_FREQUENCY: p.pImprFreq = level; break;
    default: break;
  }
}

// Call it while the levels in PlayerController still belong to the active monster. If the index
// moves first, one monster's levels overwrite the other's record: at index 1 damage goes to
// "Impro_Damage2".
void GameLogic::SetNewImproves() {
  const pref_keys::ImproveKeys* keys = MonsterKeys(activeMonsterIndex());
  if (!keys) return;
  const PlayerController& p = *plController;
  PreferenceStore& store = prefs();
  store.SetInt(keys->damage, p.pImprDamage);
  store.SetInt(keys->health, p.pImprHealth);
  store.SetInt(keys->speed, p.pImprSpeed);
  store.SetInt(keys->frequency, p.pImprFreq);
}

void GameLogic::savePlayerData() {
  SetNewImproves();
  // DNA has a single key shared by the monsters, so it is saved even when the monster index has no
  // improvement keys.
  prefs().SetInt(pref_keys::kDataExp, plController->pExp);
}

void GameLogic::loadMonsterImproves() {
  const pref_keys::ImproveKeys* keys = MonsterKeys(activeMonsterIndex());
  // An index without keys leaves both the current levels and plLevel untouched.
  if (!keys) return;
  // Stored levels are clamped to the shop's 0..17: a damaged record cannot give the
  // player a negative maximum health.
  const PreferenceStore& store = prefs();
  PlayerController& p = *plController;
  p.pImprDamage = StoredImproveLevel(store.GetInt(keys->damage));
  p.pImprHealth = StoredImproveLevel(store.GetInt(keys->health));
  p.pImprSpeed = StoredImproveLevel(store.GetInt(keys->speed));
  p.pImprFreq = StoredImproveLevel(store.GetInt(keys->frequency));
  countedPlayerLevel();
}

void GameLogic::loadPlayerData() {
  // With a roster present its SetParams runs instead of the direct load. The recount at the end
  // brings plLevel in line with the levels whichever branch ran.
  if (MonstersManager::Link) MonstersManager::Link->SetParams();
  else loadMonsterImproves();
  plController->pExp = StoredExp(prefs().GetInt(pref_keys::kDataExp));
  countedPlayerLevel();
}

void GameLogic::removePlayerData() {
  spdlog::info("delete: every value of the saved record (progress, improvements, nickname); it starts again from "
               "DNA {}, sound on", All_Variables::startValueExp);
  PreferenceStore& store = prefs();
  store.DeleteAll();
  store.SetInt(pref_keys::kSettingsSound, 1);
  store.SetInt(pref_keys::kImproDamage, 0);
  store.SetInt(pref_keys::kImproHealth, 0);
  store.SetInt(pref_keys::kImproSpeed, 0);
  store.SetInt(pref_keys::kDataExp, All_Variables::startValueExp);
  store.SetInt(pref_keys::kFirstStart, 1);
  // The roster's best level mirrors "level", which went with the record: it starts
  // again from the level the record now gives, not from the deleted one.
  if (MonstersManager::Link) MonstersManager::Link->mainLevel = 0;
}

void GameLogic::updateNickName() {
  // The record may hold any bytes: what is shown went through the name's filter and cut,
  // as a typed name does (the record itself is left as it is).
  const std::string name = ShownNickName(prefs().GetString(pref_keys::kDataName));
  if (txtPlayerNickName) {
    // A typed name is drawn as typed: markup in it is not interpreted.
    txtPlayerNickName->setRichText(false);
    txtPlayerNickName->setText(name.empty() ? std::string(kDefaultNickName) : name);
  }
  if (txtPlayerNickNameField) txtPlayerNickNameField->setText(name);
}

}  // namespace ma
