// The roster in the main menu: the arrows either side of the monster, and for the
// second and third monster a lock panel (the monster's dark outline, a padlock and
// the level it needs) and an unlock panel (the monster in colour and the video offer).

#include "meta/MonstersManager.h"
#include "meta/SoundManager.h"
#include "meta/VideoOfferButton.h"
#include "meta/roster_rules.h"
#include "platform/runtime/game_object.h"
#include "platform/runtime/widgets.h"
#include "platform/runtime/world.h"
#include "art/generated_art.h"
#include "scene/hud_widgets.h"
#include "scene/meta_wiring.h"
#include "scene/palette.h"

namespace ma {
namespace {

// Where the menu's monster stands on the canvas (its world position seen by the
// menu's camera: 64 canvas pixels per world unit).
constexpr Vec2 kMonsterOnCanvas{0.0f, -38.4f};
constexpr float kPixelsPerUnit = 64.0f;
// The arrows stay clear of the side panels on the narrowest canvas (1067 wide).
constexpr float kArrowOffset = 150.0f;
constexpr Vec2 kArrowSize{96.0f, 96.0f};
constexpr Color kOutline{0.04f, 0.05f, 0.09f, 0.92f};
// Where the play button stands in the name panel (at the left edge); a locked monster
// shows why it is gone.
constexpr Vec2 kPlayPlace{174.0f, -160.0f};

Image& AddPicture(World& world, GameObject& parent, const std::string& name, const std::string& picture,
                  Vec2 center, Vec2 size, Color color = {}) {
  GameObject& o = world.CreateObject(name, &parent);
  PlaceWidget(o, kAnchorCentre, center, size);
  auto* img = o.AddComponent<Image>();
  img->picture = picture;
  img->color = color;
  img->raycastTarget = false;
  return *img;
}

Text& AddCaption(World& world, GameObject& parent, const std::string& name, const std::string& text, Vec2 center,
                 Vec2 size, float fontSize, Color color = {}, Vec2 anchor = kAnchorCentre) {
  GameObject& o = world.CreateObject(name, &parent);
  PlaceWidget(o, anchor, center, size);
  Text& t = AddLabel(o, text, fontSize);
  t.bold = true;
  t.color = color;
  return t;
}

// The picture family a part wears; widgets cannot mirror, so a mirrored part takes
// the right-hand picture.
std::string ArtPart(const CreaturePart& part) {
  std::string art = part.part;
  const auto left = art.find("Left");
  if (part.mirrored && left != std::string::npos) art.replace(left, 4, "Right");
  return art;
}

// The monster as the menu shows it at its start tier, drawn with widgets: parts behind
// first, the body over them (the parts of the menu's monster sit in front of the
// body, but an outline reads best with the body whole).
void AddFigure(World& world, GameObject& panel, int monster, Color color) {
  GameObject& figure = world.CreateObject("Figure", &panel);
  PlaceWidget(figure, kAnchorCentre, kMonsterOnCanvas, {0.0f, 0.0f});
  const float k = kPixelsPerUnit * kMenuMonsterScale;
  for (const CreaturePart& part : CreatureParts()) {
    const std::string art = ArtPart(part);
    if (art == "body") continue;
    AddPicture(world, figure, part.object, MonsterPictureName(monster, art, 0), {part.local.x * k, part.local.y * k},
               {part.size.x * k, part.size.y * k}, color);
  }
  AddPicture(world, figure, "sprBody", MonsterPictureName(monster, "body", 0), {0.0f, 0.0f}, {k, k}, color);
}

GameObject& AddLockPanel(World& world, GameObject& roster, const char* name, int monster, int level) {
  GameObject& panel = AddScreen(world, roster, name);
  AddFigure(world, panel, monster, kOutline);
  AddPicture(world, panel, "Lock", "ui/lock", {kMonsterOnCanvas.x, kMonsterOnCanvas.y + 10.0f}, {120.0f, 120.0f});
  AddCaption(world, panel, "txtLocked", "LOCKED", {0.0f, 170.0f}, {300.0f, 44.0f}, 34.0f, kGold);
  Text& need = AddCaption(world, panel, "txtNeedLevel",
                          "Reach <color=#FFD54A>level " + std::to_string(level) + "</color> to unlock", {0.0f, -250.0f},
                          {420.0f, 40.0f}, 26.0f);
  need.bold = false;
  AddCaption(world, panel, "txtPlayHint", "Pick a monster\nyou own to play", kPlayPlace, {280.0f, 80.0f}, 24.0f,
             kCaptionBlue, kAnchorLeft);
  return panel;
}

GameObject& AddUnlockPanel(World& world, GameObject& roster, const char* name, const char* buttonName, int monster,
                           MonstersManager& manager, void (MonstersManager::*watch)()) {
  GameObject& panel = AddScreen(world, roster, name);
  AddFigure(world, panel, monster, Color{1.0f, 1.0f, 1.0f, 1.0f});
  AddCaption(world, panel, "txtReady", "READY TO UNLOCK!", {0.0f, 170.0f}, {400.0f, 44.0f}, 32.0f, kGold);
  Button& watchButton =
      AddPictureButton(world, panel, buttonName, "ui/button", "", kAnchorCentre, {0.0f, -262.0f}, {300.0f, 90.0f});
  GameObject& icon = world.CreateObject("VideoIcon", &watchButton.gameObject());
  PlaceWidget(icon, {0.0f, 0.5f}, {58.0f, 2.0f}, {64.0f, 48.0f});
  auto* iconImage = icon.AddComponent<Image>();
  iconImage->picture = "ui/video";
  iconImage->raycastTarget = false;
  GameObject& caption = world.CreateObject("Label", &watchButton.gameObject());
  PlaceWidget(caption, {0.5f, 0.5f}, {30.0f, 0.0f}, {204.0f, 76.0f});
  Text& captionText = AddLabel(caption, "UNLOCK", 32.0f);
  captionText.bold = true;
  captionText.bestFit = true;  // "No video right now" on two lines
  auto* gate = watchButton.gameObject().AddComponent<VideoOfferButton>();
  gate->button = &watchButton;
  gate->caption = &captionText;
  gate->readyText = "UNLOCK";
  AddCaption(world, panel, "txtPlayHint", "Unlock it\nto play", kPlayPlace, {280.0f, 80.0f}, 24.0f, kCaptionBlue,
             kAnchorLeft);
  MonstersManager* m = &manager;
  watchButton.AddListener([m, watch] {
    PlayButtonClick();
    (m->*watch)();
  });
  return panel;
}

}  // namespace

void WireRoster(World& world, GameScene& s) {
  GameObject& o = world.CreateObject("MonstersManager");
  auto* roster = o.AddComponent<MonstersManager>();
  s.monstersManager = roster;
  roster->Monsters = s.objMenuMonster;
  if (s.butStartGame) roster->ButtonPlay = &s.butStartGame->gameObject();
  if (!s.objMainMenu) return;

  GameObject& panels = AddScreen(world, *s.objMainMenu, "objRoster");
  s.objRoster = &panels;
  roster->LockSecondMonster = &AddLockPanel(world, panels, "LockSecondMonster", 1, kSecondMonsterLevel);
  roster->LockThirdMonster = &AddLockPanel(world, panels, "LockThirdMonster", 2, kThirdMonsterLevel);
  roster->unlockSecondMonster = &AddUnlockPanel(world, panels, "unlockSecondMonster", "WatchVideoToUnlockSec", 1,
                                                *roster, &MonstersManager::WatchVideoToUnlockSec);
  roster->unlockThirdMonster = &AddUnlockPanel(world, panels, "unlockThirdMonster", "WatchVideoToUnlockThird", 2,
                                               *roster, &MonstersManager::WatchVideoToUnlockThird);
  for (GameObject* panel : {roster->LockSecondMonster, roster->LockThirdMonster, roster->unlockSecondMonster,
                            roster->unlockThirdMonster})
    panel->SetActive(false);

  Button& left = AddPictureButton(world, panels, "ButtonLeft", "ui/arrowLeft", "", kAnchorCentre,
                                  {kMonsterOnCanvas.x - kArrowOffset, kMonsterOnCanvas.y}, kArrowSize);
  left.AddListener([roster] {
    PlayButtonClick();
    roster->ButtonLeft();
  });
  Button& right = AddPictureButton(world, panels, "ButtonRight", "ui/arrowRight", "", kAnchorCentre,
                                   {kMonsterOnCanvas.x + kArrowOffset, kMonsterOnCanvas.y}, kArrowSize);
  right.AddListener([roster] {
    PlayButtonClick();
    roster->ButtonRight();
  });
}

}  // namespace ma
