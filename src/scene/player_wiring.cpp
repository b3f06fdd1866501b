#include "scene/player_wiring.h"

#include "core/GameLogic.h"
#include "creatures/MonstersBattle.h"
#include "creatures/PlayerController.h"
#include "hud/GI_MenuEndGameButtonsPanel.h"
#include "meta/GameManager.h"
#include "meta/MarkController.h"
#include "meta/MenuInterfaceController.h"
#include "platform/runtime/game_object.h"
#include "platform/runtime/widgets.h"
#include "platform/runtime/world.h"
#include "scene/hud_widgets.h"
#include "scene/round_hud_wiring.h"

namespace ma {

void AddEndGameButton(GI_MenuEndGameButtonsPanel& panel, GameObject& button) {
  button.SetActive(false);
  panel.buttons.push_back(&button);
}

void BackToMenu() {
  if (GameManager::Link) GameManager::Link->ExitToMenu();
  if (MenuInterfaceController* menu = MenuInterfaceController::Link) menu->butBackToMenu();
  if (GameManager::Link) GameManager::Link->ShowMonster();
  // The rating prompt, when it came, stands over the menu: the menu's figure waits under
  // it, as it does for the rate-us control.
  const MarkController* mark = MarkController::Link;
  if (mark && mark->subMenuMark && mark->subMenuMark->activeInHierarchy() && GameManager::Link)
    GameManager::Link->HideMonster();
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
    // One way back to the menu (the pause panel's MENU does the same): a second button
    // beside it that went to the same place only made the player wonder which to take.
    Button& exit = AddPictureButton(world, *s.objEndGameMenu, "ExitToMenu", "ui/button", "MENU", {0.5f, 0.5f},
                                    {-155.0f, -97.0f}, {290.0f, 100.0f});
    exit.AddListener(BackToMenu);
    AddEndGameButton(*s.endGameButtons, exit.gameObject());
    // The maker's social page, as from the menu's corner: in the screen's top right (the
    // end-of-round screen's middle is moved right, so its corner is moved back).
    Button& social = AddPictureButton(world, *s.objEndGameMenu, "ClickOnSocialButton", "ui/social", "",
                                      {1.0f, 1.0f}, {-70.0f - kEndScreenShift, -66.0f}, {88.0f, 88.0f});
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
