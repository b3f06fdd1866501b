/*
 * Keeps track of which of the three monsters is selected and loads what depends on that choice.
 * Start and Select both run SetParams, which puts the monster's improvement levels into the player
 * controller, and then SetActiveMonster, which shows it as locked, unlockable by video or usable,
 * saves the selection and applies its coefficient lists. Two things gate the second and third
 * monster: mainLevel, the best level on record, and an opened flag in the preference store, which
 * a reward video sets.
 */
#include "meta/MonstersManager.h"

#include <algorithm>

#include <spdlog/spdlog.h>

#include "core/All_Variables.h"
#include "core/GameLogic.h"
#include "core/comma_list.h"
#include "core/pref_keys.h"
#include "core/progression_rules.h"
#include "core/remote_keys.h"
#include "creatures/PlayerController.h"
#include "meta/ShopController.h"
#include "meta/SkinController.h"
#include "meta/last_monster.h"
#include "meta/roster_rules.h"
#include "platform/runtime/game_object.h"
#include "platform/services/preference_store.h"
#include "platform/services/remote_config.h"
#include "platform/base/saturate.h"
#include "platform/services/services.h"
#include "platform/runtime/world.h"
#include "services/AdsManager.h"

namespace ma {
namespace {

// Copies each piece into a string of its own, so the result does not depend on the source text
// staying alive.
std::vector<std::string> SplitToStrings(const std::string& text) {
  std::vector<std::string> out;
  for (std::string_view piece : SplitCommaList(text)) out.emplace_back(piece);
  return out;
}

// A stored level as it is (64-bit values clamp to 32 bits).
std::int32_t StoredLevel(const PreferenceStore& store, const char* key) { return StoredImproveLevel(store.GetInt(key)); }

}  // namespace

MonstersManager::~MonstersManager() {
  if (Link == this) Link = nullptr;
}

void MonstersManager::Awake() { Link = this; }

PreferenceStore& MonstersManager::prefs() const { return *world().services().prefs; }

void MonstersManager::Start() {
  // A later remote update only replaces the list strings. They reach the game's parameters when
  // SetImproCoefs next runs, that is, at the next SetActiveMonster.
  updated_ = world().remote().Connect([this] { GetValuesFromRemote(); });
  GetValuesFromRemote();
  // Without a saved selection currentMonster keeps the value it already has.
  if (prefs().HasKey(pref_keys::kLastMonster)) currentMonster = StoredLastMonster(prefs(), loggedStored_);
  SetParams();
  SetActiveMonster();
}

void MonstersManager::GetValuesFromRemote() {
  namespace k = remote_keys;
  const RemoteConfig& remote = world().remote();
  // A list with fewer than three values stands for none: the key's own default, never
  // the values of the monster that was applied before.
  auto read = [&remote](const char* key, const char* fallback) {
    // A list such as "5,6" has two values, so the whole default is taken; the two are not mixed
    // with a default third.
    std::string list = remote.GetString(key, fallback);
    if (SplitCommaList(list).size() >= 3) return list;
    spdlog::warn("roster: \"{}\" has fewer than three values; its default \"{}\" is used", key, fallback);
    return std::string(fallback);
  };
  improCoefs1 = read(k::kImproCoefficients1, k::kImproCoefficients1Default);
  improCoefs2 = read(k::kImproCoefficients2, k::kImproCoefficients2Default);
  improCoefs3 = read(k::kImproCoefficients3, k::kImproCoefficients3Default);
  startParam1 = read(k::kStartParameters1, k::kStartParameters1Default);
  startParam2 = read(k::kStartParameters2, k::kStartParameters2Default);
  startParam3 = read(k::kStartParameters3, k::kStartParameters3Default);
  startFreq = read(k::kStartFrequencyValues, k::kStartFrequencyValuesDefault);
}

// Raises mainLevel to the player's level but does not lower it to match: with 12 stored, a level
// of 9 leaves 12, and a level of 14 stores 14. GameLogic::LinkOnObj is used unchecked, so callers
// must test it first, as SetParams and CheckLevelToUnlock do.
void MonstersManager::UpdateMainLevel() {
  GameLogic& logic = *GameLogic::LinkOnObj;
  logic.countedPlayerLevel();
  PreferenceStore& store = prefs();
  if (store.HasKey(pref_keys::kLevel)) mainLevel = ClampToInt32(store.GetInt(pref_keys::kLevel));
  // Equality counts too, so the key gets written even when the level has not risen above an
  // unsaved mainLevel.
  if (logic.getPlayerLevel() >= mainLevel) {
    mainLevel = logic.getPlayerLevel();
    store.SetInt(pref_keys::kLevel, mainLevel);
  }
}

void MonstersManager::RefreshShop() {
  if (GameLogic::LinkOnObj && GameLogic::LinkOnObj->shopController)
    GameLogic::LinkOnObj->shopController->updateInterfaceElement();
}

// Fills the four improvement levels of the player controller for currentMonster. Nothing is done
// without a GameLogic and its controller.
void MonstersManager::SetParams() {
  GameLogic* logic = GameLogic::LinkOnObj;
  if (!logic || !logic->plController) return;
  // The number indexes the key table and the start lists below, so an unknown one falls back to
  // the first monster here.
  if (!IsMonster(currentMonster)) currentMonster = 0;
  const auto m = static_cast<std::size_t>(currentMonster);
  const pref_keys::ImproveKeys& keys = pref_keys::kMonsterImproveKeys[m];
  PlayerController& p = *logic->plController;
  const PreferenceStore& store = prefs();
  const SkinController* skins = SkinController::Link;
  // The damage key alone tells whether a monster has a record. The first monster is read from the
  // store in either case.
  if (m > 0 && !store.HasKey(keys.damage)) {
    // Never played: the monster's own start levels.
    std::array<std::int32_t, 3> start{0, 0, 0};
    // Without a skin controller or an entry for this monster the levels stay 0. A short list fills
    // only its own places: {3, 2} gives damage 3, health 2 and speed 0.
    if (skins && m < skins->monsterSkins.size()) {
      const auto& list = skins->monsterSkins[m].startImproves;
      for (std::size_t i = 0; i < start.size() && i < list.size(); ++i)
        start[i] = StoredImproveLevel(list[i]);
    }
    p.pImprDamage = start[0];
    p.pImprHealth = start[1];
    p.pImprSpeed = start[2];
    p.pImprFreq = StoredImproveLevel(ToInt(arrStartFreq[m]));
  } else {
    p.pImprDamage = StoredLevel(store, keys.damage);
    p.pImprHealth = StoredLevel(store, keys.health);
    p.pImprSpeed = StoredLevel(store, keys.speed);
    p.pImprFreq = StoredLevel(store, keys.frequency);
  }
  // These come after the levels are set, so the level count and the shop refresh run with the new
  // monster's levels in the controller.
  UpdateMainLevel();
  RefreshShop();
}

void MonstersManager::ShowUsable(bool usable) {
  SetActive(Monsters, usable);
  SetActive(ButtonPlay, usable);
  for (GameObject* holder : buttonsBuy) SetActive(holder, usable);
}

// Shows a monster that may be locked. The level is tested first, so a monster already marked as
// opened still shows its lock while mainLevel is too low. An opened one goes to its unlock method,
// which turns back on what ShowUsable(false) has just hidden.
void MonstersManager::ShowLocked(GameObject* otherLock, GameObject* otherUnlock, GameObject* lock,
                                 GameObject* unlock, bool levelReached, bool opened, void (MonstersManager::*open)()) {
  SetActive(otherLock, false);
  SetActive(otherUnlock, false);
  ShowUsable(false);
  if (!levelReached) {
    SetActive(lock, true);
  } else if (opened) {
    (this->*open)();
  } else {
    SetActive(unlock, true);
  }
}

// Uses the same two conditions as CheckLevelToUnlock, but with mainLevel as last updated; it does
// not count the level again.
bool MonstersManager::selectedUsable() const {
  const PreferenceStore& store = prefs();
  switch (currentMonster) {
    case 1:
      return mainLevel >= kSecondMonsterLevel && store.GetInt(pref_keys::kOpenedSecMonster) == 1;
    case 2:
      return mainLevel >= kThirdMonsterLevel && store.GetInt(pref_keys::kOpenedThirdMonster) == 1;
    default:
      return true;
  }
}

void MonstersManager::CheckLevelToUnlock() {
  if (!GameLogic::LinkOnObj || !GameLogic::LinkOnObj->plController) return;
  UpdateMainLevel();
  const PreferenceStore& store = prefs();
  switch (currentMonster) {
    case 1:
      ShowLocked(LockThirdMonster, unlockThirdMonster, LockSecondMonster, unlockSecondMonster,
                 mainLevel >= kSecondMonsterLevel, store.GetInt(pref_keys::kOpenedSecMonster) == 1,
                 &MonstersManager::UnlockSecondMonster);
      break;
    case 2:
      ShowLocked(LockSecondMonster, unlockSecondMonster, LockThirdMonster, unlockThirdMonster,
                 mainLevel >= kThirdMonsterLevel, store.GetInt(pref_keys::kOpenedThirdMonster) == 1,
                 &MonstersManager::UnlockThirdMonster);
      break;
    // The first monster has no level or video condition, so both locks and both unlock offers are
    // cleared.
    default:
      if (SkinController::Link) SkinController::Link->ChangeSkin(0);
      SetActive(LockSecondMonster, false);
      SetActive(LockThirdMonster, false);
      SetActive(unlockSecondMonster, false);
      SetActive(unlockThirdMonster, false);
      ShowUsable(true);
      RefreshShop();
      break;
  }
}

void MonstersManager::SetActiveMonster() {
  // A purchase question asked for the monster shown before buys nothing for this one.
  if (GameLogic::LinkOnObj && GameLogic::LinkOnObj->shopController)
    GameLogic::LinkOnObj->shopController->CloseConfirmation();
  CheckLevelToUnlock();
  // The selection is saved even when the monster is locked, so a restart can come back to a locked
  // one.
  prefs().SetInt(pref_keys::kLastMonster, currentMonster);
  if (SkinController* skins = SkinController::Link; skins && skins->objSprTail) {
    GameObject& tail = skins->objSprTail->gameObject();
    const Vec3 at = tail.localPosition();
    // Only the depth changes with the monster; x and y are kept.
    tail.setLocalPosition({at.x, at.y, currentMonster == 1 ? 0.1f : -0.1f});
  }
  SetImproCoefs();
}

void MonstersManager::SetImproCoefs() {
  const std::string* coefs = &improCoefs1;
  const std::string* params = &startParam1;
  if (currentMonster == 1) {
    coefs = &improCoefs2;
    params = &startParam2;
  } else if (currentMonster == 2) {
    coefs = &improCoefs3;
    params = &startParam3;
  }
  arrImproCoefs = SplitToStrings(*coefs);
  arrStartParam = SplitToStrings(*params);
  SetValuesToAll_Variable();
}

// Starts from the parameters now in force and overwrites only the groups whose list has three
// values, so a short list leaves its group unchanged while the other is still applied.
void MonstersManager::SetValuesToAll_Variable() {
  MonsterParameters values = All_Variables::Monster(world());
  bool refused = false;
  if (arrImproCoefs.size() >= 3) {
    values.improDamageCoef = ReadListNumber(arrImproCoefs[0]);
    values.improHealthCoef = ReadListNumber(arrImproCoefs[1]);
    values.improSpeedCoef = ReadListNumber(arrImproCoefs[2]);
  } else {
    refused = true;
  }
  if (arrStartParam.size() >= 3) {
    values.standartPlayerDamage = ReadListInt(arrStartParam[0]);
    values.standartMaxHp = ReadListInt(arrStartParam[1]);
    values.standartSpeed = ReadListNumber(arrStartParam[2]);
  } else {
    refused = true;
  }
  All_Variables::ApplyMonsterParameters(world(), values);
  const std::vector<std::string> freq = SplitToStrings(startFreq);
  if (freq.size() >= 3) {
    // Unlike the other lists, which hold three values of one monster, this one holds a value per
    // monster; SetParams picks its own by index.
    for (std::size_t i = 0; i < arrStartFreq.size(); ++i) arrStartFreq[i] = ReadListNumber(freq[i]);
  } else {
    refused = true;
  }
  // The flag is set after the first refusal, so repeated monster changes do not repeat the
  // warning.
  if (refused && !loggedLists_)
    spdlog::warn("roster: a remote list with fewer than three values was ignored, its values stay as they were");
  loggedLists_ = loggedLists_ || refused;
}

void MonstersManager::Select(std::int32_t monster) {
  // Runs while the old monster's levels are still in the controller, so its level can raise
  // mainLevel before SetParams replaces them.
  CheckLevelToUnlock();
  currentMonster = monster;
  // Must precede SetActiveMonster: it corrects an unknown monster number before that is shown and
  // saved.
  SetParams();
  SetActiveMonster();
  prefs().SetInt(pref_keys::kLastMonster, currentMonster);
}

void MonstersManager::ButtonRight() { Select(NextMonster(currentMonster)); }

void MonstersManager::ButtonLeft() { Select(PreviousMonster(currentMonster)); }

// Reached both when a video has paid and, through ShowLocked, each time an already opened monster
// is shown; writing the flag again changes nothing. It dresses the display for currentMonster, so
// the second monster must be the selected one.
void MonstersManager::UnlockSecondMonster() {
  if (SkinController::Link) SkinController::Link->ChangeSkin(currentMonster);
  SetActive(LockSecondMonster, false);
  SetActive(LockThirdMonster, false);
  SetActive(unlockSecondMonster, false);
  SetActive(unlockThirdMonster, false);
  ShowUsable(true);
  RefreshShop();
  prefs().SetInt(pref_keys::kOpenedSecMonster, 1);
}

// Same contract as UnlockSecondMonster, with the third monster selected.
void MonstersManager::UnlockThirdMonster() {
  if (SkinController::Link) SkinController::Link->ChangeSkin(currentMonster);
  SetActive(LockSecondMonster, false);
  SetActive(LockThirdMonster, false);
  SetActive(unlockSecondMonster, false);
  SetActive(unlockThirdMonster, false);
  ShowUsable(true);
  RefreshShop();
  prefs().SetInt(pref_keys::kOpenedThirdMonster, 1);
}

void MonstersManager::WatchVideoToUnlockSec() {
  if (world().services().app.editor) {
    UnlockSecondMonster();
    return;
  }
  if (!AdsManager::Instance) return;
  // The video may end after the player moved on to another monster: the unlock is
  // stored then, and shown when the second monster is selected again.
  AdsManager::Instance->ShowRewardedVideo([this] {
    // Calling the unlock method with another monster selected would show the play button for that
    // one, even if it were still locked. With the flag alone stored, ShowLocked finds it on the
    // next visit and opens the monster without a second video.
    if (currentMonster == 1) UnlockSecondMonster();
    else prefs().SetInt(pref_keys::kOpenedSecMonster, 1);
  });
}

void MonstersManager::WatchVideoToUnlockThird() {
  if (world().services().app.editor) {
    UnlockThirdMonster();
    return;
  }
  if (!AdsManager::Instance) return;
  AdsManager::Instance->ShowRewardedVideo([this] {
    // Checked when the video completes, not when it is requested, because the selection may have
    // changed in between.
    if (currentMonster == 2) UnlockThirdMonster();
    else prefs().SetInt(pref_keys::kOpenedThirdMonster, 1);
  });
}

}  // namespace ma
