#include "scene/player_wiring.h"

#include "core/GameLogic.h"
#include "creatures/MonstersBattle.h"
#include "creatures/PlayerController.h"
#include "hud/GI_MenuEndGameButtonsPanel.h"
#include "meta/GameManager.h"
#include "meta/MenuInterfaceController.h"
#include "platform/game_object.h"
#include "platform/widgets.h"
#include "platform/world.h"
#include "scene/hud_widgets.h"

namespace ma {

void AddEndGameButton(GI_MenuEndGameButtonsPanel& panel, GameObject& button) {
  button.SetActive(false);
  panel.buttons.push_back(&button);
}

void BackToMenu() {
  if (GameManager::Link) GameManager::Link->ExitToMenu();
  if (MenuInterfaceController* menu = MenuInterfaceController::Link) menu->butBackToMenu();
  if (GameManager::Link) GameManager::Link->ShowMonster();
}

MonstersBattle& WirePlayer(World& world, GameScene& s, const SceneConfig& config) {
  GameObject& battleObject = world.CreateObject("MonstersBattle");
  auto& battle = *battleObject.AddComponent<MonstersBattle>();
  battle.GameMode = config.battleMode;
  battle.player = s.player;

  PlayerController* player = s.playerController;
  if (s.btnTempSpeed && player) {
    player->btnTempSpeed = s.btnTempSpeed;
    s.btnTempSpeed->AddListener([player] { player->useTempSpeed(); });
  }

  if (s.objEndGameMenu) {
    // At the foot of the end-of-round panel (game_scene), centred on the screen; the
    // buttons show a moment after the screen.
    auto* panel = s.objEndGameMenu->AddComponent<GI_MenuEndGameButtonsPanel>();
    s.endGameButtons = panel;
    Button& exit = AddPictureButton(world, *s.objEndGameMenu, "ExitToMenu", "ui/button", "MENU", {0.5f, 0.5f},
                                    {-155.0f, -97.0f}, {290.0f, 100.0f});
    // No thanks: the player does not want another go now and leaves for the menu, the
    // same way as the exit control.
    Button& decline = AddPictureButton(world, *s.objEndGameMenu, "butDontTryAgain", "ui/buttonPlain", "",
                                       {0.5f, 0.5f}, {0.0f, -194.0f}, {230.0f, 58.0f});
    GameObject& declineLabel = world.CreateObject("Label", &decline.gameObject());
    PlaceWidget(declineLabel, {0.5f, 0.5f}, {0.0f, 0.0f}, {230.0f, 58.0f});
    Text& declineText = AddLabel(declineLabel, "NO, THANKS", 24.0f);
    declineText.bold = true;
    declineText.color = Color{0.2f, 0.26f, 0.38f, 1.0f};
    for (Button* b : {&exit, &decline}) {
      b->AddListener(BackToMenu);
      AddEndGameButton(*s.endGameButtons, b->gameObject());
    }
    // The maker's social page, as from the menu's corner: in the screen's top right.
    Button& social = AddPictureButton(world, *s.objEndGameMenu, "ClickOnSocialButton", "ui/social", "",
                                      {1.0f, 1.0f}, {-70.0f, -66.0f}, {88.0f, 88.0f});
    GameObject& socialLabel = world.CreateObject("Caption", &social.gameObject());
    PlaceWidget(socialLabel, {0.5f, 0.0f}, {0.0f, -16.0f}, {140.0f, 26.0f});
    AddLabel(socialLabel, "NEWS", 18.0f).bold = true;
    social.AddListener([] {
      if (MenuInterfaceController* menu = MenuInterfaceController::Link) menu->ClickOnSocialButton();
    });
    AddEndGameButton(*s.endGameButtons, social.gameObject());
  }
  return battle;
}

}  // namespace ma
