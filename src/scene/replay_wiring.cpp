/*
 * Builds the menu's replay list first and then the end-of-round button, skipping whichever half
 * has no screen to hang on. The buttons, the rows and their labels are left in GameScene, where
 * the host finds them to fill in and bind. Only opening and closing the list is wired here.
 * WirePlayer has to run earlier, because it sets the endGameButtons panel that the watch button
 * joins.
 */
#include "scene/replay_wiring.h"

#include "platform/runtime/game_object.h"
#include "platform/runtime/widgets.h"
#include "platform/runtime/world.h"
#include "scene/hud_widgets.h"
#include "scene/player_wiring.h"

namespace ma {

void BuildReplayList(World& world, GameScene& s);

void BuildWatchReplay(World& world, GameScene& s) {
  BuildReplayList(world, s);
  if (!s.objEndGameMenu) return;
  // Left of "no, thanks" at the foot of the panel, shown with the screen's other buttons.
  Button& watch = AddPictureButton(world, *s.objEndGameMenu, "butWatchReplay", "ui/buttonPlain", "WATCH REPLAY",
                                   {0.5f, 0.5f}, {-207.0f, -194.0f}, {172.0f, 58.0f}, 18.0f);
  s.butWatchReplay = &watch;
  for (GameObject* caption : watch.gameObject().children())
    if (auto* text = caption->GetComponent<Text>()) text->color = Color{0.2f, 0.26f, 0.38f, 1.0f};
  // Joining the panel also hides the button until the screen's delay has passed. Without the panel
  // it is not hidden here.
  if (s.endGameButtons) AddEndGameButton(*s.endGameButtons, watch.gameObject());
}

namespace {

// Tints the text of direct children only; a child without a Text is passed over.
void DarkCaption(Button& button) {
  for (GameObject* caption : button.gameObject().children())
    if (auto* text = caption->GetComponent<Text>()) text->color = Color{0.2f, 0.26f, 0.38f, 1.0f};
}

}  // namespace

void BuildReplayList(World& world, GameScene& s) {
  if (!s.objMainMenu) return;
  // Under the nickname panel, on the left.
  Button& open = AddPictureButton(world, *s.objMainMenu, "butReplays", "ui/buttonPlain", "REPLAYS", {0.0f, 0.0f},
                                  {174.0f, 60.0f}, {230.0f, 58.0f}, 22.0f);
  DarkCaption(open);
  s.butReplays = &open;
  // Over the monster, between the two side panels.
  GameObject& panel = world.CreateObject("objReplayList", s.objMainMenu);
  PlaceWidget(panel, {0.5f, 0.5f}, {0.0f, -25.0f}, {560.0f, 450.0f});
  AddPicture(panel, "", Color{0.14f, 0.19f, 0.32f, 0.97f});
  s.objReplayList = &panel;
  GameObject& title = world.CreateObject("txtReplayListTitle", &panel);
  PlaceWidget(title, {0.5f, 1.0f}, {0.0f, -32.0f}, {400.0f, 40.0f});
  Text& caption = AddLabel(title, "REPLAYS", 28.0f);
  caption.bold = true;
  caption.color = Color{0.65f, 0.78f, 1.0f, 1.0f};
  // Rows are 48 high and 54 apart. Row 6 is centred at -90 - 54 * 6 = -414 and ends at 438, inside
  // the panel's 450, so an eighth row would need a taller panel.
  for (int i = 0; i < kKeptReplayRows; ++i) {
    Button& row = AddPictureButton(world, panel, "butKeptReplay" + std::to_string(i), "ui/buttonPlain", "—",
                                   {0.5f, 1.0f}, {0.0f, -90.0f - 54.0f * static_cast<float>(i)}, {500.0f, 48.0f},
                                   20.0f);
    DarkCaption(row);
    s.keptReplayRows.push_back(&row);
    // A row without a caption still adds a null, so label i always belongs to row i.
    s.keptReplayLabels.push_back(row.gameObject().children().empty()
                                     ? nullptr
                                     : row.gameObject().children().front()->GetComponent<Text>());
  }
  Button& close = AddPictureButton(world, panel, "butCloseReplays", "ui/close", "", {1.0f, 1.0f}, {-30.0f, -30.0f},
                                   {52.0f, 52.0f});
  panel.SetActive(false);
  GameObject* list = &panel;
  // The same button opens and closes the list, going by the panel's own active flag.
  open.AddListener([list] { list->SetActive(!list->activeSelf()); });
  close.AddListener([list] { list->SetActive(false); });
}

}  // namespace ma
