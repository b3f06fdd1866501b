#include "scene/player_wiring.h"

#include "core/GameLogic.h"
#include "creatures/MonstersBattle.h"
#include "creatures/PlayerController.h"
#include "meta/GameManager.h"
#include "platform/game_object.h"
#include "platform/widgets.h"
#include "platform/world.h"
#include "scene/hud_widgets.h"

namespace ma {

void butBackToMenu() {
  if (GameLogic::LinkOnObj) GameLogic::LinkOnObj->showInterface(GameLogic::INTERFACE_MAIN_MENU);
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
    // At the foot of the end-of-round panel (game_scene), centred on the screen.
    Button& exit = AddPictureButton(world, *s.objEndGameMenu, "ExitToMenu", "ui/button", "MENU", {0.5f, 0.5f},
                                    {-155.0f, -95.0f}, {290.0f, 110.0f});
    exit.AddListener([] {
      if (GameManager::Link) GameManager::Link->ExitToMenu();
      butBackToMenu();
    });
  }
  return battle;
}

}  // namespace ma
