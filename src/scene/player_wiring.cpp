#include "scene/player_wiring.h"

#include "core/GameLogic.h"
#include "creatures/MonstersBattle.h"
#include "creatures/PlayerController.h"
#include "hud/DNAProgressBarController.h"
#include "hud/GI_MenuEndGameButtonsPanel.h"
#include "meta/MenuInterfaceController.h"
#include "platform/game_object.h"
#include "platform/widgets.h"
#include "platform/world.h"
#include "scene/hud_widgets.h"

namespace ma {

void ExitToMenu() {
  if (DNAProgressBarController::Link) DNAProgressBarController::Link->ResetReceivedDNA();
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
    // The buttons sit at the foot of the end-of-round panel (game_scene), centred on
    // the screen, and show a moment after it.
    GameObject& holder = world.CreateObject("EndGameButtons", s.objEndGameMenu);
    PlaceWidget(holder, {0.5f, 0.5f}, {0.0f, 0.0f}, {1280.0f, 720.0f});
    auto* panel = holder.AddComponent<GI_MenuEndGameButtonsPanel>();
    s.endGameButtons = panel;

    // Try again: a fresh round at once, as the play button starts one.
    Button& again = AddPictureButton(world, holder, "butTryAgain", "ui/button", "TRY AGAIN", {0.5f, 0.5f},
                                     {0.0f, -62.0f}, {340.0f, 104.0f});
    again.AddListener([] {
      ExitToMenu();
      if (MenuInterfaceController* menu = MenuInterfaceController::Link) menu->butStartGame();
    });
    // No thanks: the player does not want another go now and leaves for the menu, the
    // same way as the exit control.
    Button& decline = AddPictureButton(world, holder, "butDontTryAgain", "ui/buttonPlain", "", {0.5f, 0.5f},
                                       {0.0f, -152.0f}, {230.0f, 62.0f});
    GameObject& declineLabel = world.CreateObject("Label", &decline.gameObject());
    PlaceWidget(declineLabel, {0.5f, 0.5f}, {0.0f, 0.0f}, {230.0f, 62.0f});
    Text& declineText = AddLabel(declineLabel, "NO, THANKS", 24.0f);
    declineText.bold = true;
    declineText.color = Color{0.2f, 0.26f, 0.38f, 1.0f};
    // The exit control: a home button in the panel's top left corner.
    Button& exit = AddPictureButton(world, holder, "ExitToMenu", "ui/home", "", {0.5f, 0.5f}, {-262.0f, 162.0f},
                                    {76.0f, 76.0f});
    for (Button* b : {&decline, &exit})
      b->AddListener([] {
        ExitToMenu();
        if (MenuInterfaceController* menu = MenuInterfaceController::Link) menu->butBackToMenu();
      });
    for (Button* b : {&again, &decline, &exit}) {
      b->gameObject().SetActive(false);
      panel->buttons.push_back(&b->gameObject());
    }
  }
  return battle;
}

}  // namespace ma
