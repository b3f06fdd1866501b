/*
 * Counts the food eaten in a round, raises the DNA rate as the count passes growing targets, and
 * shows both through a bar, a rate text and floating labels. IncreaseAmountOfFood does the
 * counting, and GetDnaForFood compares that count with the target and may raise the rate. Each new
 * label fetches its number through GetDNAforRaund when it starts, so the values it reads must be
 * set before it is spawned.
 */
#include "hud/DNAProgressBarController.h"

#include "core/RemoteSettingHelper.h"
#include "hud/dna_rate.h"
#include "hud/plus_number.h"
#include "platform/runtime/game_object.h"
#include "platform/base/saturate.h"
#include "platform/runtime/widgets.h"
#include "platform/runtime/world.h"

namespace ma {
namespace {

// Built-in pacing, used while no remote settings component is in the scene.
constexpr std::int32_t kFoodAmountToIncreaseDna = 20;
constexpr float kFoodMultiplierToIncreaseDna = 2.0f;
constexpr std::int32_t kLimitOfDNAIncreasing = 10;

// Link is looked up on every call, so the pacing follows the settings component as soon as it
// appears or goes.
std::int32_t FoodAmountToIncrease() {
  return RemoteSettingHelper::Link ? RemoteSettingHelper::Link->GetFoodAmountToIncreaseDna()
                                   : kFoodAmountToIncreaseDna;
}
float FoodMultiplier() {
  return RemoteSettingHelper::Link ? RemoteSettingHelper::Link->GetFoodMultiply() : kFoodMultiplierToIncreaseDna;
}
std::int32_t RateLimit() {
  return RemoteSettingHelper::Link ? RemoteSettingHelper::Link->GetLimitOfDNAIncreasing() : kLimitOfDNAIncreasing;
}

}  // namespace

DNAProgressBarController::~DNAProgressBarController() {
  if (Link == this) Link = nullptr;
}

void DNAProgressBarController::Awake() { Link = this; }

void DNAProgressBarController::Start() {
  ResetReceivedDNA();
  SetBar(0.0f);
  ShowRate();
  monsterfood = false;
}

void DNAProgressBarController::IncreaseAmountOfFood() {
  amountOfFood = SaturatingAdd(amountOfFood, 1);
  UpdateProgressBar();
  SpawnPlusDNAobj();
}

// Not a plain getter: it can raise the rate. It does not count the food itself, so
// IncreaseAmountOfFood has to run first for the new food to matter.
std::int32_t DNAProgressBarController::GetDnaForFood() {
  const std::int32_t target = GetPurposeDNA();
  if (amountOfFood > target) {
    if (DnaRateRises(amountOfFood, target, dnaPerRaund, RateLimit())) {
      dnaPerRaund = SaturatingAdd(dnaPerRaund, 1);
      // The bar's next stretch starts at the present count, and the higher n gives GetPurposeDNA
      // its next target.
      lastLimit = amountOfFood;
      n = SaturatingAdd(n, 1);
      SetBar(0.0f);
    }
    ShowRate();
  }
  return dnaPerRaund;
}

void DNAProgressBarController::EatMonsterFood(std::int32_t dna) {
  // The value and the flag are set before the label is spawned, because the label reads them
  // through GetDNAforRaund.
  monserFoodDna = dna;
  monsterfood = true;
  SpawnPlusDNAobj();
}

std::int32_t DNAProgressBarController::GetPurposeDNA() const {
  return DnaTarget(FoodMultiplier(), FoodAmountToIncrease(), n);
}

void DNAProgressBarController::UpdateProgressBar() { SetBar(DnaProgress(amountOfFood, lastLimit, GetPurposeDNA())); }

void DNAProgressBarController::SpawnPlusDNAobj() {
  if (!plusDNAtemplate || !spawnerPlusDNAobj) return;
  // Labels still in flight keep their lanes: the new one takes the next lane to the
  // right, so several read side by side instead of piling into one shape.
  int inFlight = 0;
  for (const GameObject* child : spawnerPlusDNAobj->children())
    if (child != plusDNAtemplate && child->activeSelf() && !child->destroyed()) ++inFlight;
  GameObject* copy = world().Instantiate(*plusDNAtemplate, spawnerPlusDNAobj);
  if (!copy) return;
  GameObject& label = *copy;
  label.setPosition(spawnerPlusDNAobj->position());
  label.setRotationZ(spawnerPlusDNAobj->rotationZ());
  if (auto* rt = label.GetComponent<RectTransform>()) {
    // Lanes wrap around: with kLabelLanes labels in flight the remainder is 0 and the new one uses
    // the first lane again. Both offsets move by the same amount, which keeps the label's width.
    const float dx = kLabelLaneWidth * static_cast<float>(inFlight % kLabelLanes);
    rt->offsetMin.x += dx;
    rt->offsetMax.x += dx;
  }
  label.SetActive(true);
}

// Reading uses up the monster-food flag, so only the first call after such food returns its value;
// the next returns the normal rate. Either is doubled: a rate of 3 shows as 6.
std::int32_t DNAProgressBarController::GetDNAforRaund() {
  if (monsterfood) {
    monsterfood = false;
    return SaturatingMul(monserFoodDna, 2);
  }
  return SaturatingMul(dnaPerRaund, 2);
}

void DNAProgressBarController::ResetReceivedDNA() {
  n = 0;
  amountOfFood = 0;
  // The rate starts at 1, so food is worth something before the first target is passed.
  dnaPerRaund = 1;
  lastLimit = 0;
  SetBar(0.0f);
  ShowRate();
}

void DNAProgressBarController::ShowRate() {
  if (dnaTxt) dnaTxt->setText(PlusNumber(dnaPerRaund));
}

void DNAProgressBarController::SetBar(float value) {
  if (progressBar) progressBar->setValue(value);
}

}  // namespace ma
