#pragma once
// The improvement shop of the main menu: the prices of the damage, health and speed
// levels of the selected monster, the buy → confirm → accept / cancel sequence, and
// the labels and buttons of the shop (the player's level and DNA, each level, and for
// each kind whether it can still be bought and whether it looks affordable). When the
// player cannot pay, the no-money sub-menu of the round-end manager takes over.

#include <cstdint>
#include <optional>

#include "platform/services/remote_config.h"  // Connection
#include "platform/runtime/component.h"
#include "platform/runtime/sprite_renderer.h"

namespace ma {

class GameObject;
class Image;
class PreferenceStore;
class Text;

class ShopController : public Component {
 public:
  ShopController() = default;
  ShopController(const ShopController&) = default;

  // --- Filled in by the scene.
  GameObject* subConfirmMenuBuy = nullptr;
  Text* subConfirmText = nullptr;
  Text* subConfirmCost = nullptr;
  Text* txtPlayerLevel = nullptr;
  Text* txtPlayerExp = nullptr;
  Text* txtImproDamage = nullptr;
  Text* txtImproHealth = nullptr;
  Text* txtImproSpeed = nullptr;
  Text* txtGameExp = nullptr;
  Image* imgButDamage = nullptr;
  Image* imgButHealth = nullptr;
  Image* imgButSpeed = nullptr;
  Sprite sprButActivePlus;
  Sprite sprButInActivePlus;

  // Drops a purchase left waiting by an earlier run, closes the confirmation and
  // refreshes the display; the display is refreshed again whenever the remote prices
  // change, so the buttons' affordable look follows them.
  void Start() override;

  // The price in DNA of the next level of a kind for the selected monster; 100 for
  // any other kind.
  std::int32_t getCostImpro(std::int32_t improID) const;
  void buyImpro(std::int32_t improID);
  bool showConfirmMenu(std::int32_t improID);
  void confirmMenuAccept();
  void confirmMenuCancel();
  // A change of screen or of monster: an open question is closed as by its cancel, and
  // nothing is bought. Nothing happens when none is open.
  void CloseConfirmation();
  void updateInterfaceElement();

 private:
  PreferenceStore& prefs() const;
  void ShowMenuMonster(bool shown);
  void RefreshButton(Image* button, std::int32_t kind);

  // The kind and price the open confirmation shows: accepting charges this price even
  // when a remote update changed the prices while it was open.
  std::optional<std::int32_t> shownKind_;
  std::int32_t shownPrice_ = 0;
  Connection updated_;
};

}  // namespace ma
