#include "scene/replay_wiring.h"

#include "platform/game_object.h"
#include "platform/widgets.h"
#include "platform/world.h"
#include "scene/hud_widgets.h"
#include "scene/player_wiring.h"

namespace ma {

void BuildWatchReplay(World& world, GameScene& s) {
  if (!s.objEndGameMenu) return;
  // Left of "no, thanks" at the foot of the panel, shown with the screen's other buttons.
  Button& watch = AddPictureButton(world, *s.objEndGameMenu, "butWatchReplay", "ui/buttonPlain", "WATCH REPLAY",
                                   {0.5f, 0.5f}, {-207.0f, -194.0f}, {172.0f, 58.0f}, 18.0f);
  s.butWatchReplay = &watch;
  for (GameObject* caption : watch.gameObject().children())
    if (auto* text = caption->GetComponent<Text>()) text->color = Color{0.2f, 0.26f, 0.38f, 1.0f};
  if (s.endGameButtons) AddEndGameButton(*s.endGameButtons, watch.gameObject());
}

}  // namespace ma
