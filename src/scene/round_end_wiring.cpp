#include "scene/round_end_wiring.h"

#include "meta/GameManager.h"
#include "meta/VideoSkippedNotice.h"
#include "platform/runtime/game_object.h"
#include "platform/runtime/sprite_renderer.h"
#include "platform/runtime/widgets.h"
#include "platform/runtime/world.h"
#include "scene/hud_widgets.h"
#include "scene/palette.h"

namespace ma {
namespace {

constexpr Vec2 kOfferAt{0.0f, 10.0f};  // on the end-of-round panel, over its buttons
constexpr Vec2 kOfferSize{460.0f, 84.0f};
constexpr Color kOnGold{0.36f, 0.22f, 0.0f, 1.0f};  // captions on the light gold video button
constexpr Color kEndPanel = WithAlpha(kPanelBlue, 0.97f);

// A reward offer: a button with a caption (what it gives) over its countdown label.
Button& Offer(World& world, GameObject& parent, const char* name, const char* caption, Text*& countdown,
              Text*& captionText) {
  Button& button = AddPictureButton(world, parent, name, "ui/buttonVideo", "", kAnchorCentre, kOfferAt, kOfferSize);
  GameObject& title = world.CreateObject("Caption", &button.gameObject());
  PlaceWidget(title, {0.5f, 1.0f}, {0.0f, -30.0f}, {440.0f, 40.0f});
  captionText = &AddLabel(title, caption, 27.0f);
  captionText->bold = true;
  captionText->bestFit = true;  // the doubling names its amount: up to 9 999 999
  captionText->color = kOnGold;
  GameObject& timer = world.CreateObject(std::string("txt") + name, &button.gameObject());
  PlaceWidget(timer, {0.5f, 0.0f}, {0.0f, 22.0f}, {440.0f, 28.0f});
  countdown = &AddLabel(timer, "", 20.0f);
  countdown->bold = true;
  countdown->color = kOnGold;  // dark: no light rim around the countdown's own dark red
  return button;
}

void BuildOffers(World& world, GameScene& s, GameManager& m) {
  GameManager* manager = &m;
  Button& recover = Offer(world, *s.objEndGameMenu, "RecoveryClickAds", GameManager::kRecoverCaption, m.txtButRecover,
                          m.txtCaptionRecover);
  recover.AddListener([manager] { manager->RecoveryClickAds(); });
  Button& twice = Offer(world, *s.objEndGameMenu, "DoubleDnaClickAds", "", m.txtButDoubleDNA, m.txtCaptionDoubleDNA);
  twice.AddListener([manager] { manager->DoubleDnaClickAds(); });
  m.butRecover = &recover;
  m.butDoubleDNA = &twice;
  m.objRecoverButton = &recover.gameObject();
  m.objDoubleDNAButton = &twice.gameObject();
  m.objects.push_back(m.objRecoverButton);
  m.objects.push_back(m.objDoubleDNAButton);
}

// Shown over the main menu when an improvement costs more than the player has.
void BuildNoMoneyMenu(World& world, GameScene& s, GameManager& m) {
  GameObject& menu = world.CreateObject("subMenuNoMoney", s.objMainMenu);
  auto* rt = menu.AddComponent<RectTransform>();
  rt->anchorMin = {0.0f, 0.0f};
  rt->anchorMax = {1.0f, 1.0f};
  menu.AddComponent<Image>()->color = Color{0.02f, 0.03f, 0.06f, 0.7f};  // takes the presses behind it
  GameObject& panel = world.CreateObject("NoMoneyPanel", &menu);
  PlaceWidget(panel, kAnchorCentre, {0.0f, 0.0f}, {560.0f, 380.0f});
  Image& back = *panel.AddComponent<Image>();
  back.picture = "ui/panel";
  back.color = kEndPanel;
  back.raycastTarget = false;

  GameObject& title = world.CreateObject("NoMoneyTitle", &panel);
  PlaceWidget(title, {0.5f, 1.0f}, {0.0f, -50.0f}, {500.0f, 50.0f});
  Text& titleText = AddLabel(title, "NOT ENOUGH DNA", 38.0f);
  titleText.bold = true;
  titleText.color = kGold;

  // "You need", the DNA icon in the middle, and the amount (up to seven digits) after it.
  GameObject& missing = world.CreateObject("NoMoneyMissing", &panel);
  PlaceWidget(missing, {0.5f, 1.0f}, {-140.0f, -120.0f}, {220.0f, 50.0f});
  AddLabel(missing, "You need", 28.0f).align = TextAlign::Right;
  GameObject& need = world.CreateObject("moneyNeedTxt", &panel);
  PlaceWidget(need, {0.5f, 1.0f}, {126.0f, -120.0f}, {196.0f, 50.0f});
  m.moneyNeedTxt[0] = &AddLabel(need, "0", 34.0f);
  m.moneyNeedTxt[0]->align = TextAlign::Left;
  m.moneyNeedTxt[0]->bold = true;
  m.moneyNeedTxt[0]->bestFit = true;
  GameObject& icon = world.CreateObject("NoMoneyDNA", &panel);
  PlaceWidget(icon, {0.5f, 1.0f}, {0.0f, -120.0f}, {44.0f, 44.0f});
  icon.AddComponent<Image>()->picture = "ui/dna";

  GameManager* manager = &m;
  Button& watch = AddPictureButton(world, panel, "ShowRewardAd", "ui/buttonVideo", "", {0.5f, 0.0f},
                                   {0.0f, 110.0f}, {400.0f, 110.0f});
  GameObject& label = world.CreateObject("txtWatchVideo", &watch.gameObject());
  auto* labelRect = label.AddComponent<RectTransform>();
  labelRect->anchorMin = {0.0f, 0.0f};
  labelRect->anchorMax = {1.0f, 1.0f};
  m.moneyNeedTxt[1] = &AddLabel(label, "", 28.0f);
  m.moneyNeedTxt[1]->bold = true;
  m.moneyNeedTxt[1]->color = kOnGold;
  watch.AddListener([manager] { manager->ShowRewardAd(); });
  m.butWatchNoMoney = &watch;

  Button& close = AddPictureButton(world, panel, "CloseShop", "ui/close", "", {1.0f, 1.0f}, {-34.0f, -34.0f},
                                   {64.0f, 64.0f});
  close.AddListener([manager] { manager->CloseShop(); });
  m.subMenuNoMoney = &menu;
  m.objects.push_back(&menu);
}

}  // namespace

void WireVideoSkippedNotice(World& world, GameScene& s) {
  GameObject& o = world.CreateObject("VideoSkippedNotice");
  auto* notice = o.AddComponent<VideoSkippedNotice>();
  if (!s.canvas) return;
  GameObject& panel = world.CreateObject("objVideoSkipped", s.canvas);
  // At the foot of the screen: clear of the menu's title and of the end-of-round panel.
  PlaceWidget(panel, {0.5f, 0.0f}, {0.0f, 30.0f}, {560.0f, 54.0f});
  Image& back = *panel.AddComponent<Image>();
  back.picture = "ui/panel";
  back.color = Color{0.08f, 0.11f, 0.2f, 0.94f};
  back.raycastTarget = false;  // a notice: presses go through to the screen
  GameObject& label = world.CreateObject("txtVideoSkipped", &panel);
  PlaceWidget(label, kAnchorCentre, {0.0f, 0.0f}, {530.0f, 48.0f});
  notice->label = &AddLabel(label, VideoSkippedNotice::kText, 26.0f);
  notice->label->bold = true;
  notice->label->color = kGold;
  notice->panel = &panel;
  panel.SetActive(false);
}

// Call once the screens and the monster figures are in the scene: their pointers are copied as
// they stand now, and a figure made later would not reach the manager.
void WireRoundEnd(World& world, GameScene& s, GameManager& m) {
  if (s.objEndGameMenu) BuildOffers(world, s, m);
  if (s.objMainMenu) BuildNoMoneyMenu(world, s, m);
  m.monster = s.objUIMonster;
  // The menu's figure: the rating prompt hides it, and ShowMonster brings it back with
  // the selected monster's lock state. (The shop panel is part of the main menu here.)
  m.monsters = {s.objMenuMonster};
  m.DNAIcons = {Sprite{"ui/dna"}};
  // Found by name among the round interface's objects, so the interface must be built first. If
  // the icon is renamed there, doublingDNAIcon is left as it was, with no error.
  if (s.objGameInterface)
    if (GameObject* icon = s.objGameInterface->FindChild("DNAIcon")) m.doublingDNAIcon = icon->GetComponent<Image>();
}

}  // namespace ma
