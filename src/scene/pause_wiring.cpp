/*
 * Creates the PauseMenu component and, when the round's interface exists, hangs a corner button, a
 * panel and a countdown on it. Presses travel one way: each button's listener calls a PauseMenu
 * method. In return PauseMenu is given pointers to the button, the panel, the sound caption and
 * the countdown. With no interface, the component exists but this code sets none of those
 * pointers.
 */
#include "scene/pause_wiring.h"

#include "meta/PauseMenu.h"
#include "platform/runtime/game_object.h"
#include "platform/runtime/widgets.h"
#include "platform/runtime/world.h"
#include "scene/hud_widgets.h"
#include "scene/player_wiring.h"

namespace ma {
namespace {

void BuildPausePanel(World& world, GameScene& s, PauseMenu& pause) {
  // Over the whole round's screen: the arena dimmed, a panel in the middle.
  GameObject& cover = AddScreen(world, *s.objGameInterface, "objPausePanel");
  Image& dim = *cover.AddComponent<Image>();
  dim.color = Color{0.02f, 0.03f, 0.06f, 0.6f};  // takes every press off the round below

  GameObject& panel = world.CreateObject("PausePanel", &cover);
  PlaceWidget(panel, {0.5f, 0.5f}, {0.0f, 0.0f}, {460.0f, 470.0f});
  Image& back = *panel.AddComponent<Image>();
  back.picture = "ui/panel";
  back.color = Color{0.16f, 0.22f, 0.36f, 0.95f};
  // The full-screen cover behind already stops presses, so the panel's picture need not.
  back.raycastTarget = false;
  GameObject& title = world.CreateObject("Title", &panel);
  PlaceWidget(title, {0.5f, 1.0f}, {0.0f, -62.0f}, {400.0f, 80.0f});
  Text& t = AddLabel(title, "Paused", 56.0f);
  t.bold = true;
  t.color = Color{1.0f, 0.82f, 0.35f, 1.0f};

  // The listeners keep this plain pointer, so the PauseMenu must live as long as the buttons.
  PauseMenu* p = &pause;
  // The three buttons are 96 high and 112 apart, which leaves gaps of 16. The last is centred 394
  // below the panel's top and ends at 442, inside its height of 470.
  Button& resume = AddPictureButton(world, panel, "btnResume", "ui/button", "RESUME", {0.5f, 1.0f}, {0.0f, -170.0f},
                                    {340.0f, 96.0f});
  resume.AddListener([p] { p->Resume(); });
  Button& sound = AddPictureButton(world, panel, "btnSwitchSound", "ui/buttonPlain", "SOUND", {0.5f, 1.0f},
                                   {0.0f, -282.0f}, {340.0f, 96.0f});
  sound.AddListener([p] { p->SwitchSound(); });
  // The caption is the button's first child. PauseMenu keeps this one, while the MENU caption
  // below is only tinted.
  if (GameObject* label = sound.gameObject().children().empty() ? nullptr : sound.gameObject().children()[0]) {
    pause.txtSound = label->GetComponent<Text>();
    pause.txtSound->color = Color{0.14f, 0.18f, 0.28f, 1.0f};
  }
  Button& menu = AddPictureButton(world, panel, "btnPauseToMenu", "ui/buttonPlain", "MENU", {0.5f, 1.0f},
                                  {0.0f, -394.0f}, {340.0f, 96.0f});
  if (GameObject* label = menu.gameObject().children().empty() ? nullptr : menu.gameObject().children()[0])
    if (auto* text = label->GetComponent<Text>()) text->color = Color{0.14f, 0.18f, 0.28f, 1.0f};
  // The round is left as its end-of-round exit leaves it.
  menu.AddListener([p] {
    // LeaveRound goes first, before BackToMenu has GameManager exit the round and brings up the
    // menu.
    p->LeaveRound();
    BackToMenu();
  });
  pause.objPausePanel = &cover;
}

// The 3-2-1 before a round moves again: a big number on a dark disc above the middle of
// the screen (the player's monster stays in sight under it), over the round's widgets.
void BuildCountdown(World& world, GameScene& s, PauseMenu& pause) {
  GameObject& disc = world.CreateObject("objResumeCountdown", s.objGameInterface);
  // The disc spans 85 to 265 above the middle of the screen (175 less and plus 90).
  PlaceWidget(disc, {0.5f, 0.5f}, {0.0f, 175.0f}, {180.0f, 180.0f});
  AddPicture(disc, "ui/circle", Color{0.04f, 0.06f, 0.12f, 0.62f}).raycastTarget = false;
  GameObject& number = world.CreateObject("txtResumeCountdown", &disc);
  PlaceWidget(number, {0.5f, 0.5f}, {0.0f, 0.0f}, {180.0f, 160.0f});
  Text& t = AddLabel(number, "3", 120.0f);
  t.bold = true;
  t.setRichText(false);
  t.color = Color{1.0f, 0.82f, 0.35f, 1.0f};
  // Hiding the disc hides its number as well, so one switch on objCountdown shows or hides both.
  disc.SetActive(false);
  pause.objCountdown = &disc;
  pause.txtCountdown = &t;
}

}  // namespace

void WirePause(World& world, GameScene& s) {
  GameObject& o = world.CreateObject("PauseMenu");
  auto* pause = o.AddComponent<PauseMenu>();
  // Set before the interface is checked, so the scene has its PauseMenu either way.
  s.pauseMenu = pause;
  if (s.objGameInterface) {
    Button& button = AddPictureButton(world, *s.objGameInterface, "btnPause", "ui/pause", "", {1.0f, 1.0f},
                                      {-58.0f, -58.0f}, {84.0f, 84.0f});
    button.AddListener([pause] { pause->Pause(); });
    pause->objPauseButton = &button.gameObject();
    BuildPausePanel(world, s, *pause);
    BuildCountdown(world, s, *pause);
  }
}

}  // namespace ma
