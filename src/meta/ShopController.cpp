/*
 * Sells improvement levels for DNA in two steps and keeps the shop's display in line with the
 * player's data. buyImpro checks the level, showConfirmMenu checks the balance and opens the
 * question, and only then is the kind stored under the purchase key. confirmMenuAccept reads that
 * key back, checks again, and charges. Accepted, dropped and cancelled purchases all end in
 * confirmMenuCancel, which clears the key and the shown kind before updateInterfaceElement redraws
 * from the current levels.
 */
#include "meta/ShopController.h"

#include <spdlog/spdlog.h>

#include "core/GameLogic.h"
#include "core/dna_text.h"
#include "meta/MonstersManager.h"
#include "core/RemoteSettingHelper.h"
#include "core/pref_keys.h"
#include "core/progression_rules.h"
#include "meta/GameManager.h"
#include "meta/SkinController.h"
#include "meta/shop_rules.h"
#include "platform/runtime/game_object.h"
#include "platform/services/preference_store.h"
#include "platform/base/saturate.h"
#include "platform/services/services.h"
#include "platform/runtime/widgets.h"
#include "platform/runtime/world.h"

namespace ma {
namespace {

void SetLabel(Text* label, const std::string& text) {
  if (label) label->setText(text);
}

// The round-end manager's no-money sub-menu shows what is missing.
void HandOverToNoMoneyMenu(std::int32_t improID) {
  spdlog::info("shop: not enough DNA for kind {}", improID);
  if (GameManager::Link) GameManager::Link->ShowNoMoneyMenu(improID);
}

}  // namespace

// The world must already hold a preference store when this is called, as the pointer is
// dereferenced directly.
PreferenceStore& ShopController::prefs() const { return *world().services().prefs; }

void ShopController::Start() {
  prefs().DeleteKey(pref_keys::kShopBuyImpro);
  shownKind_.reset();
  SetActive(subConfirmMenuBuy, false);
  updateInterfaceElement();
  updated_ = world().remote().Connect([this] { updateInterfaceElement(); });
}

std::int32_t ShopController::getCostImpro(std::int32_t improID) const {
  const GameLogic* logic = GameLogic::LinkOnObj;
  const RemoteSettingHelper* remote = RemoteSettingHelper::Link;
  // The fallback price also applies while the game logic or the remote settings do not exist yet.
  if (!logic || !remote) return kFallbackImprovePrice;
  const int m = logic->activeMonsterIndex();
  // The level already held goes into the formula, so each purchase moves the price on by one step
  // of growth.
  const std::int32_t level = logic->getPlayerImprove(improID);
  switch (improID) {
    case GameLogic::IMPROVE_DAMAGE:
      return ImprovePrice(remote->GetBaseCostDamage(m), remote->GetCoefficientsGrowthDamage(m), level);
    case GameLogic::IMPROVE_HEALTH:
      return ImprovePrice(remote->GetBaseCostsMaxHealth(m), remote->GetCoefficientsGrowthMaxHealth(m), level);
    case GameLogic::IMPROVE_SPEED:
      return ImprovePrice(remote->GetBaseCostSpeed(m), remote->GetCoefficientsGrowthSpeed(m), level);
    default:
      return kFallbackImprovePrice;
  }
}

void ShopController::buyImpro(std::int32_t improID) {
  GameLogic* logic = GameLogic::LinkOnObj;
  if (!logic || logic->getPlayerImprove(improID) > kHighestBuyableLevel) return;
  // The key is written only after the question has opened, so a player sent to the no-money menu
  // leaves no purchase waiting.
  if (showConfirmMenu(improID)) prefs().SetInt(pref_keys::kShopBuyImpro, improID);
}

void ShopController::ShowMenuMonster(bool shown) {
  const GameLogic* logic = GameLogic::LinkOnObj;
  if (logic && logic->objUIMonster) logic->objUIMonster->SetActive(shown);
}

bool ShopController::showConfirmMenu(std::int32_t improID) {
  GameLogic* logic = GameLogic::LinkOnObj;
  if (!logic) return false;
  const std::int32_t price = getCostImpro(improID);
  // A balance equal to the price is enough: 100 DNA pays for a price of 100.
  if (logic->getPlayerExp() < price) {
    HandOverToNoMoneyMenu(improID);
    return false;
  }
  SetActive(subConfirmMenuBuy, true);
  ShowMenuMonster(false);
  if (subConfirmText) {
    switch (improID) {
      case GameLogic::IMPROVE_DAMAGE:
        subConfirmText->setText("Do you really want to improve your <color=green>damage</color>?");
        break;
      case GameLogic::IMPROVE_SPEED:
        subConfirmText->setText("Do you really want to improve your <color=green>speed</color>?");
        break;
      case GameLogic::IMPROVE_HEALTH:
        subConfirmText->setText("Do you really want to improve your max <color=green>health</color>?");
        break;
      default:
        break;
    }
  }
  SetLabel(subConfirmCost, std::to_string(price));
  // Remembered together, so that accepting can tell whether the shown price belongs to the kind it
  // reads from the key.
  shownKind_ = improID;
  shownPrice_ = price;
  return true;
}

void ShopController::confirmMenuAccept() {
  GameLogic* logic = GameLogic::LinkOnObj;
  if (!logic) return;
  const std::int32_t k = ClampToInt32(prefs().GetInt(pref_keys::kShopBuyImpro));
  // Zero or less counts as no purchase waiting, so accepting then changes nothing and leaves the
  // menu as it is.
  if (k <= 0) return;
  const std::int32_t level = logic->getPlayerImprove(k);
  // If the question showed 120 and a remote update has since raised the price to 150, the player
  // still pays 120. The price is worked out afresh only when the shown kind is not the stored one.
  const std::int32_t price = shownKind_ == k ? shownPrice_ : getCostImpro(k);
  // A kind already at the top, or a balance that no longer covers the price, buys
  // nothing: DNA is never taken without a level in return and never goes below 0.
  if (level < 0 || level > kHighestBuyableLevel || logic->getPlayerExp() < price) {
    spdlog::info("shop: purchase of kind {} dropped (level {}, price {}, DNA {})", k, level, price,
                 logic->getPlayerExp());
    confirmMenuCancel();
    return;
  }
  // With 500 DNA, a price of 120 and level 3, this leaves 380 DNA and level 4. Saving comes after
  // both changes, so the stored data never has the payment without the level.
  logic->setPlayerExp(logic->getPlayerExp() - price);
  logic->setPlayerImprove(k, level + 1);
  logic->savePlayerData();
  // Nothing is undone here: the cancel only clears the waiting purchase, closes the question and
  // redraws with the new level.
  confirmMenuCancel();
}

void ShopController::confirmMenuCancel() {
  prefs().DeleteKey(pref_keys::kShopBuyImpro);
  shownKind_.reset();
  GameLogic* logic = GameLogic::LinkOnObj;
  if (logic) {
    // Comes before the redraw below, which prints the player's level.
    logic->countedPlayerLevel();
    if (SkinController::Link && logic->objMenuMonster)
      SkinController::Link->changeSkin(*logic->objMenuMonster, logic->getPlayerImprove(GameLogic::IMPROVE_DAMAGE),
                                       logic->getPlayerImprove(GameLogic::IMPROVE_HEALTH),
                                       logic->getPlayerImprove(GameLogic::IMPROVE_SPEED));
  }
  ShowMenuMonster(true);
  SetActive(subConfirmMenuBuy, false);
  updateInterfaceElement();
}

void ShopController::CloseConfirmation() {
  // Any one sign is enough, because they can differ: showConfirmMenu called by itself sets the
  // shown kind without storing the key.
  const bool open = shownKind_.has_value() || prefs().HasKey(pref_keys::kShopBuyImpro) ||
                    (subConfirmMenuBuy && subConfirmMenuBuy->activeSelf());
  if (open) confirmMenuCancel();
}

void ShopController::RefreshButton(Image* button, std::int32_t kind) {
  const GameLogic* logic = GameLogic::LinkOnObj;
  if (!button || !logic) return;
  // At the top level the button disappears. Below it, a button the player cannot afford only
  // changes its picture and stays active, so a press can still lead to the no-money menu.
  if (logic->getPlayerImprove(kind) >= kMaxImproveLevel) {
    button->gameObject().SetActive(false);
    return;
  }
  button->picture = (logic->getPlayerExp() >= getCostImpro(kind) ? sprButActivePlus : sprButInActivePlus).name;
}

void ShopController::updateInterfaceElement() {
  GameLogic* logic = GameLogic::LinkOnObj;
  if (!logic || !logic->plController) return;
  const std::int32_t damage = logic->getPlayerImprove(GameLogic::IMPROVE_DAMAGE);
  const std::int32_t health = logic->getPlayerImprove(GameLogic::IMPROVE_HEALTH);
  const std::int32_t speed = logic->getPlayerImprove(GameLogic::IMPROVE_SPEED);
  // A monster still locked shows the level it starts at, not one the player has.
  const MonstersManager* roster = MonstersManager::Link;
  const std::string level = std::to_string(logic->getPlayerLevel());
  SetLabel(txtPlayerLevel, roster && !roster->selectedUsable() ? "Starts at level " + level : "Level: " + level);
  const std::string exp = DnaText(logic->getPlayerExp());
  SetLabel(txtPlayerExp, exp);
  SetLabel(txtGameExp, exp);
  // Levels are stored from 0 and shown from 1, so a stored 4 reads 5. The sum is made in 64 bits
  // so that the largest 32-bit level cannot overflow.
  SetLabel(txtImproDamage, std::to_string(static_cast<std::int64_t>(damage) + 1));
  SetLabel(txtImproHealth, std::to_string(static_cast<std::int64_t>(health) + 1));
  SetLabel(txtImproSpeed, std::to_string(static_cast<std::int64_t>(speed) + 1));
  // RefreshButton only ever hides, so all three are switched on first; otherwise a button hidden
  // at one monster's top level would stay hidden for a monster that can still improve.
  for (Image* button : {imgButDamage, imgButHealth, imgButSpeed})
    if (button) button->gameObject().SetActive(true);
  RefreshButton(imgButDamage, GameLogic::IMPROVE_DAMAGE);
  RefreshButton(imgButHealth, GameLogic::IMPROVE_HEALTH);
  RefreshButton(imgButSpeed, GameLogic::IMPROVE_SPEED);
  if (SkinController::Link && logic->objMenuMonster)
    SkinController::Link->changeSkin(*logic->objMenuMonster, damage, health, speed);
  logic->updateNickName();
}

}  // namespace ma
