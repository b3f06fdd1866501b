#pragma once
// The main menu: the nickname field with its letter filter, the sound switch, the play
// button, starting the whole game over (after a confirmation and a reward video), the
// social page, and the way back from a finished round, which shows the rating prompt
// when it is due.

#include "meta/offer_screen.h"
#include "platform/runtime/component.h"
#include "platform/runtime/sprite_renderer.h"

namespace ma {

class Button;
class GameObject;
class Image;
class InputField;

class MenuInterfaceController : public Component {
 public:
  // The one instance, set when the component is created.
  static inline MenuInterfaceController* Link = nullptr;

  MenuInterfaceController() = default;
  MenuInterfaceController(const MenuInterfaceController&) = default;
  ~MenuInterfaceController() override;

  // --- Filled in by the scene.
  GameObject* subMenuAgainGame = nullptr;  // the start-over confirmation
  InputField* inptInputName = nullptr;     // the nickname field
  Sprite sprSoundOn;
  Sprite sprSoundOff;
  Image* imgSoundSpr = nullptr;  // the sound button's picture
  // The play button: the scene builds it not interactable, and it becomes so when the
  // scene starts, since a round started before the start-up sequence (which opens the
  // main menu) would be left with the game's status under the menu.
  Button* butPlay = nullptr;

  void Awake() override { Link = this; }
  // Applies the stored sound setting, closes the confirmation, readies the play button.
  void Start() override;

  // "Settings_Sound" 1: the sound-on picture and unmuted sound; else sound off.
  void updateSoundSprite();
  // Flips "Settings_Sound" between 1 and 0.
  void changeSoundSettings();
  // At every change of the field: drops a just-typed filtered letter.
  void inputChangeSymbol();
  // At the end of editing: filters, stores and shows the name.
  void inputSetName();
  void butStartGame();
  // Opens the start-over confirmation over the menu's monster.
  void butAgainGame();
  // Asks for the reward video that starts the game over (at once in the editor). Its
  // completion pays only while the confirmation it was asked on is still open.
  void newAgainGameOk();
  // The whole record reset and loaded again, the first monster selected.
  void adsAgainGameShowed();
  void newAgainGameCancel();
  void ClickOnSocialButton();
  // From a finished round: the main menu, with the rating prompt over it when due.
  void butBackToMenu();
  // The rate-us control: opens the prompt and starts the count over, unless the player
  // has already rated (the automatic prompt is then never armed again).
  void ShowMarkMenu();

 private:
  bool filtering_ = false;  // the filter's own change of the text is not examined again
  OfferScreen againGame_;   // the start-over confirmation: opened by butAgainGame, left by cancel
};

}  // namespace ma
