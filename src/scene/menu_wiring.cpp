#include "scene/menu_wiring.h"

#include <string>

#include "meta/GameManager.h"
#include "meta/MarkController.h"
#include "meta/MenuInterfaceController.h"
#include "meta/SoundManager.h"
#include "meta/VideoOfferButton.h"
#include "meta/nickname_filter.h"
#include "platform/runtime/game_object.h"
#include "platform/runtime/widgets.h"
#include "platform/runtime/world.h"
#include "scene/hud_widgets.h"
#include "scene/palette.h"

namespace ma {
namespace {

constexpr Color kMenuPanel = WithAlpha(kPanelBlue, 0.96f);
constexpr Color kDim{0.02f, 0.03f, 0.06f, 0.7f};
constexpr Color kCaption{0.86f, 0.9f, 0.97f, 1.0f};
constexpr Color kWarning{1.0f, 0.5f, 0.45f, 1.0f};       // tints the plain button
constexpr Color kWarningText{0.45f, 0.04f, 0.02f, 1.0f};  // on it
constexpr float kCornerButton = 88.0f;
constexpr float kCornerStep = 150.0f;  // centre to centre of two corner buttons: their captions never meet

Text& Caption(World& world, GameObject& parent, const std::string& name, const std::string& text, Vec2 anchor,
              Vec2 center, Vec2 size, float fontSize, Color color) {
  GameObject& o = world.CreateObject(name, &parent);
  PlaceWidget(o, anchor, center, size);
  Text& t = AddLabel(o, text, fontSize);
  t.color = color;
  return t;
}

// A full-screen dim with a panel in the middle; clicks do not reach what lies behind.
GameObject& Dialog(World& world, GameObject& parent, const std::string& name, const std::string& panelName,
                   Vec2 size) {
  GameObject& screen = AddScreen(world, parent, name);
  AddPicture(screen, "", kDim);
  GameObject& panel = world.CreateObject(panelName, &screen);
  PlaceWidget(panel, kAnchorCentre, {0.0f, 0.0f}, size);
  AddPicture(panel, "ui/panel", kMenuPanel).raycastTarget = false;
  return panel;
}

// A round picture button in a corner of the menu, with a caption under it.
Button& CornerButton(World& world, GameObject& menu, const std::string& name, const std::string& picture,
                     const std::string& caption, Vec2 anchor, Vec2 center) {
  Button& b = AddPictureButton(world, menu, name, picture, "", anchor, center, {kCornerButton, kCornerButton});
  GameObject& label = world.CreateObject("Caption", &b.gameObject());
  // Two lines deep: "START OVER" takes both where small text is drawn at its floor.
  PlaceWidget(label, kAnchorBottom, {0.0f, -30.0f}, {138.0f, 58.0f});
  AddLabel(label, caption, 18.0f).bold = true;
  return b;
}

void BuildMenuButtons(World& world, GameScene& s, MenuInterfaceController& menu) {
  GameObject& screen = *s.objMainMenu;
  MenuInterfaceController* m = &menu;

  Button& sound =
      CornerButton(world, screen, "changeSoundSettings", "ui/soundOn", "SOUND", kAnchorTopLeft, {70.0f, -66.0f});
  sound.AddListener([m] { m->changeSoundSettings(); });
  menu.imgSoundSpr = sound.gameObject().GetComponent<Image>();
  menu.sprSoundOn = Sprite{"ui/soundOn"};
  menu.sprSoundOff = Sprite{"ui/soundOff"};

  // Two to a corner, far enough apart that their captions never meet and the title
  // between the corners has room: the settings on the left, the social ones right.
  CornerButton(world, screen, "butAgainGame", "ui/restart", "START OVER", kAnchorTopLeft, {70.0f + kCornerStep, -66.0f})
      .AddListener([m] { m->butAgainGame(); });
  CornerButton(world, screen, "ShowMarkMenu", "ui/rate", "RATE US", kAnchorTopRight, {-70.0f - kCornerStep, -66.0f})
      .AddListener([m] {
        if (GameManager::Link) GameManager::Link->HideMonster();
        m->ShowMarkMenu();
      });
  CornerButton(world, screen, "ClickOnSocialButton", "ui/social", "NEWS", kAnchorTopRight, {-70.0f, -66.0f})
      .AddListener([m] { m->ClickOnSocialButton(); });

  if (s.butStartGame) {
    s.butStartGame->AddListener([m] { m->butStartGame(); });
    s.butStartGame->interactable = false;  // until the scene starts
    menu.butPlay = s.butStartGame;
  }

  if (InputField* field = s.txtPlayerNickNameField) {
    field->characterLimit = static_cast<int>(kNickNameLength);
    field->onValueChanged.push_back([m](const std::string&) { m->inputChangeSymbol(); });
    field->onEndEdit.push_back([m](const std::string&) { m->inputSetName(); });
    menu.inptInputName = field;
  }
}

// "Start over?": every bit of progress goes, after a reward video.
void BuildStartOver(World& world, GameScene& s, MenuInterfaceController& menu) {
  MenuInterfaceController* m = &menu;
  GameObject& panel = Dialog(world, *s.objMainMenu, "subMenuAgainGame", "AgainGamePanel", {640.0f, 400.0f});
  menu.subMenuAgainGame = panel.parent();
  Caption(world, panel, "Title", "Start over?", kAnchorTop, {0.0f, -66.0f}, {580.0f, 80.0f}, 54.0f, kGold).bold = true;
  Caption(world, panel, "Warning",
          "Your DNA, upgrades and unlocked monsters will be gone for good. Watch a short video to start a "
          "brand-new game.",
          kAnchorTop, {0.0f, -176.0f}, {560.0f, 140.0f}, 24.0f, kCaption);
  // Starting over reads as the dangerous choice: a warning red with a dark red word;
  // keeping on playing is the main, green button.
  Button& ok = AddPictureButton(world, panel, "newAgainGameOk", "ui/buttonPlain", "", kAnchorBottom, {-140.0f, 78.0f},
                                {250.0f, 96.0f});
  ok.gameObject().GetComponent<Image>()->color = kWarning;
  ok.AddListener([m] { m->newAgainGameOk(); });
  GameObject& okLabel = AddScreen(world, ok.gameObject(), "Label");
  Text& okText = AddLabel(okLabel, "START OVER", 30.0f);
  okText.bold = true;
  okText.bestFit = true;
  okText.color = kWarningText;
  auto* gate = ok.gameObject().AddComponent<VideoOfferButton>();
  gate->button = &ok;
  gate->caption = &okText;
  gate->readyText = "START OVER";
  AddPictureButton(world, panel, "newAgainGameCancel", "ui/button", "KEEP PLAYING", kAnchorBottom, {140.0f, 78.0f},
                   {250.0f, 96.0f}, 30.0f)
      .AddListener([m] { m->newAgainGameCancel(); });
}

void BuildRatingPrompt(World& world, GameScene& s, MarkController& mark) {
  MarkController* k = &mark;
  // Both closes bring the menu's monster back, which the prompt hid.
  const auto close = [k] {
    k->clickOnButClose();
    if (GameManager::Link) GameManager::Link->ShowMonster();
  };
  GameObject& prompt = AddScreen(world, *s.canvas, "subMenuMark");
  AddPicture(prompt, "", kDim);
  mark.subMenuMark = &prompt;

  GameObject& give = world.CreateObject("subMenuGive", &prompt);
  PlaceWidget(give, kAnchorCentre, {0.0f, 0.0f}, {700.0f, 430.0f});
  AddPicture(give, "ui/panel", kMenuPanel).raycastTarget = false;
  mark.subMenuGive = &give;
  Caption(world, give, "Title", "Enjoying Monster Arena?", kAnchorTop, {0.0f, -64.0f}, {600.0f, 70.0f}, 38.0f, kGold)
      .bold = true;
  Caption(world, give, "Question", "Tap a star to rate the game", kAnchorTop, {0.0f, -124.0f}, {640.0f, 40.0f}, 26.0f,
          kCaption);
  mark.sprStar = {Sprite{"ui/starEmpty"}, Sprite{"ui/starFull"}};
  for (int i = 0; i < 5; ++i) {
    const float x = -220.0f + 110.0f * static_cast<float>(i);
    Button& star = AddPictureButton(world, give, "clickOnStar" + std::to_string(i), "ui/starEmpty", "", kAnchorCentre,
                                    {x, 10.0f}, {100.0f, 100.0f});
    star.AddListener([k, i] { k->clickOnStar(i); });
    mark.objStar.push_back(star.gameObject().GetComponent<Image>());
  }
  Button& ok =
      AddPictureButton(world, give, "clickOnButMark", "ui/button", "OK", kAnchorBottom, {0.0f, 76.0f}, {260.0f, 96.0f});
  ok.AddListener([k] { k->clickOnButMark(); });
  mark.objButOk = &ok;
  AddPictureButton(world, give, "clickOnButClose", "ui/close", "", kAnchorTopRight, {-22.0f, -22.0f}, {64.0f, 64.0f})
      .AddListener(close);

  GameObject& thanks = world.CreateObject("subMenuCallBack", &prompt);
  PlaceWidget(thanks, kAnchorCentre, {0.0f, 0.0f}, {700.0f, 380.0f});
  AddPicture(thanks, "ui/panel", kMenuPanel).raycastTarget = false;
  mark.subMenuCallBack = &thanks;
  Caption(world, thanks, "Title", "Thank you!", kAnchorTop, {0.0f, -64.0f}, {640.0f, 70.0f}, 48.0f, kGold).bold = true;
  Caption(world, thanks, "Message", "We read every rating. Tell us what would\nmake the game more fun:", kAnchorTop,
          {0.0f, -148.0f}, {640.0f, 84.0f}, 24.0f, kCaption);
  AddPictureButton(world, thanks, "clickOnFeedback", "ui/button", "WRITE TO US", kAnchorBottom, {-140.0f, 70.0f},
                   {260.0f, 92.0f}, 28.0f)
      .AddListener([k] { k->clickOnFeedback(); });
  AddPictureButton(world, thanks, "clickOnButClose", "ui/buttonPlain", "", kAnchorBottom, {140.0f, 70.0f},
                   {260.0f, 92.0f})
      .AddListener(close);
  GameObject* closeThanks = thanks.FindChild("clickOnButClose");
  Text& closeText = AddLabel(AddScreen(world, *closeThanks, "Label"), "CLOSE", 28.0f);
  closeText.bold = true;
  closeText.color = Color{0.2f, 0.26f, 0.38f, 1.0f};
  thanks.SetActive(false);
}

}  // namespace

void AddClickSounds(GameObject& root) {
  if (auto* b = root.GetComponent<Button>()) b->AddListener([] { PlayButtonClick(); });
  for (GameObject* child : root.children()) AddClickSounds(*child);
}

MenuControllers WireMenu(World& world, GameScene& s) {
  MenuControllers c;
  GameObject& menuObject = world.CreateObject("MenuInterfaceController");
  c.menu = menuObject.AddComponent<MenuInterfaceController>();
  GameObject& markObject = world.CreateObject("MarkController");
  c.mark = markObject.AddComponent<MarkController>();
  if (s.objMainMenu) {
    BuildMenuButtons(world, s, *c.menu);
    BuildStartOver(world, s, *c.menu);
    // The shop's confirmation and the no-money offer were built before the corner
    // buttons: they go back on top, so that their dim covers the corners as well and
    // no second panel opens over them.
    for (const char* modal : {"subConfirmMenuBuy", "subMenuNoMoney"})
      if (GameObject* o = s.objMainMenu->FindChild(modal)) o->SetAsLastSibling();
  }
  if (s.canvas) BuildRatingPrompt(world, s, *c.mark);
  // Both controllers are set here even when the screens they drive were skipped.
  return c;
}

}  // namespace ma
