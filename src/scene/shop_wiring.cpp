// The shop panel of the main menu (the player's level and DNA, a row per improvement
// with its level and buy button), its confirmation sub-menu over the whole menu, and
// the DNA balance in the round's interface.

#include "meta/MonstersManager.h"
#include "meta/ShopController.h"
#include "meta/SoundManager.h"
#include "core/GameLogic.h"
#include "platform/runtime/game_object.h"
#include "platform/runtime/widgets.h"
#include "platform/runtime/world.h"
#include "scene/hud_widgets.h"
#include "scene/meta_wiring.h"
#include "scene/palette.h"

namespace ma {
namespace {

constexpr Vec2 kShopCentre{-174.0f, -50.0f};
constexpr Vec2 kShopSize{300.0f, 420.0f};
constexpr Color kPanelTint = WithAlpha(kPanelBlue, 0.92f);
constexpr Color kRowTint{0.1f, 0.14f, 0.25f, 0.9f};

GameObject& Widget(World& world, GameObject& parent, const std::string& name, Vec2 anchor, Vec2 center, Vec2 size) {
  GameObject& o = world.CreateObject(name, &parent);
  PlaceWidget(o, anchor, center, size);
  return o;
}

// Pictures made here let clicks through, so an icon or a panel back can't take a press meant for
// something else. An image that has to stop clicks must be added without this helper, as the
// confirmation's backdrop is.
Image& AddImage(GameObject& o, const std::string& picture, Color color = {}) {
  auto* img = o.AddComponent<Image>();
  img->picture = picture;
  img->color = color;
  img->raycastTarget = false;
  return *img;
}

// Returns the label so a caller can still change it, as the row title does when it turns bold off
// again.
Text& AddBoldLabel(GameObject& o, const std::string& text, float size, Color color = {},
                   TextAlign align = TextAlign::Center) {
  Text& t = AddLabel(o, text, size);
  t.bold = true;
  t.color = color;
  t.align = align;
  return t;
}

// The three object names are looked up or reported elsewhere by their text, so they are part of
// the wiring and not just labels for debugging.
struct Row {
  const char* title;
  const char* icon;
  const char* level;   // the level label's object
  const char* holder;  // the parent the roster hides
  const char* button;  // named after the operation and its kind
  std::int32_t kind;
};

// The order is fixed by BuildShopPanel, which takes index 0 as damage, 1 as health and 2 as speed.
// The button names are also the ones WireAnalyticsButtons searches for, so renaming one here alone
// would silently stop its click event.
constexpr Row kRows[] = {
    {"DAMAGE", "ui/iconDamage", "txtImproDamage", "buyImpro1Holder", "buyImpro1", GameLogic::IMPROVE_DAMAGE},
    {"HEALTH", "ui/iconHealth", "txtImproHealth", "buyImpro2Holder", "buyImpro2", GameLogic::IMPROVE_HEALTH},
    {"SPEED", "ui/iconSpeed", "txtImproSpeed", "buyImpro3Holder", "buyImpro3", GameLogic::IMPROVE_SPEED},
};

// One improvement: icon, name, level and the buy button (inside its holder).
void AddRow(World& world, GameObject& panel, const Row& row, float y, ShopController& shop, GameScene& s,
            Text*& level, Image*& button) {
  GameObject& back = Widget(world, panel, std::string("Row") + row.title, kAnchorTop, {0.0f, y}, {276.0f, 84.0f});
  AddImage(back, "ui/panel", kRowTint);
  AddImage(Widget(world, back, "Icon", {0.0f, 0.5f}, {40.0f, 0.0f}, {52.0f, 52.0f}), row.icon);
  // Regular weight: the longest name still fits beside the buy button when a small
  // screen draws it at the smallest text size.
  AddBoldLabel(Widget(world, back, "Title", {0.0f, 0.5f}, {135.0f, 16.0f}, {130.0f, 30.0f}), row.title, 20.0f,
               kCaptionBlue, TextAlign::Left)
      .bold = false;
  AddBoldLabel(Widget(world, back, "LevelCaption", {0.0f, 0.5f}, {100.0f, -16.0f}, {44.0f, 30.0f}), "LV", 20.0f,
               Color{0.86f, 0.9f, 0.97f, 1.0f}, TextAlign::Left);
  level = &AddBoldLabel(Widget(world, back, row.level, {0.0f, 0.5f}, {158.0f, -16.0f}, {80.0f, 34.0f}), "1", 30.0f,
                        Color{1.0f, 1.0f, 1.0f, 1.0f}, TextAlign::Left);
  level->setRichText(false);

  GameObject& holder = Widget(world, back, row.holder, {1.0f, 0.5f}, {-42.0f, 0.0f}, {66.0f, 66.0f});
  Button& buy =
      AddPictureButton(world, holder, row.button, "ui/plusActive", "", kAnchorCentre, {0.0f, 0.0f}, {66.0f, 66.0f});
  button = buy.gameObject().GetComponent<Image>();
  ShopController* controller = &shop;
  const std::int32_t kind = row.kind;
  buy.AddListener([controller, kind] {
    PlayButtonClick();
    controller->buyImpro(kind);
  });
  if (s.monstersManager) s.monstersManager->buttonsBuy.push_back(&holder);
}

void BuildShopPanel(World& world, GameScene& s, ShopController& shop) {
  GameObject& panel = Widget(world, *s.objMainMenu, "objShop", kAnchorRight, kShopCentre, kShopSize);
  AddImage(panel, "ui/panel", kPanelTint);
  s.objShop = &panel;

  // The heading, then the level and the DNA each on a line of their own: "Starts at
  // level 52" and 9 999 999 DNA take the panel's whole width on a small screen.
  AddBoldLabel(Widget(world, panel, "ShopCaption", kAnchorTop, {0.0f, -28.0f}, {280.0f, 32.0f}), "UPGRADES", 22.0f,
               kCaptionBlue);
  shop.txtPlayerLevel =
      &AddBoldLabel(Widget(world, panel, "txtPlayerLevel", kAnchorTop, {0.0f, -68.0f}, {276.0f, 40.0f}), "Level: 1",
                    28.0f, Color{1.0f, 0.84f, 0.35f, 1.0f}, TextAlign::Left);
  shop.txtPlayerLevel->bestFit = true;
  AddImage(Widget(world, panel, "DNAIcon", kAnchorTop, {-116.0f, -112.0f}, {40.0f, 40.0f}), "ui/dna");
  shop.txtPlayerExp = &AddBoldLabel(Widget(world, panel, "txtPlayerExp", kAnchorTop, {22.0f, -112.0f}, {224.0f, 40.0f}),
                                    "0", 28.0f, kDnaGreen, TextAlign::Left);
  shop.txtPlayerExp->setRichText(false);
  shop.txtPlayerExp->bestFit = true;

  Text* levels[3]{};
  Image* buttons[3]{};
  for (int i = 0; i < 3; ++i)
    AddRow(world, panel, kRows[i], -180.0f - 92.0f * static_cast<float>(i), shop, s, levels[i], buttons[i]);
  shop.txtImproDamage = levels[0];
  shop.txtImproHealth = levels[1];
  shop.txtImproSpeed = levels[2];
  shop.imgButDamage = buttons[0];
  shop.imgButHealth = buttons[1];
  shop.imgButSpeed = buttons[2];
}

// Over the whole menu: the question, the price and the two answers.
void BuildConfirmation(World& world, GameScene& s, ShopController& shop) {
  GameObject& menu = AddScreen(world, *s.objMainMenu, "subConfirmMenuBuy");
  menu.AddComponent<Image>()->color = Color{0.02f, 0.03f, 0.06f, 0.65f};  // takes the clicks behind it
  s.subConfirmMenuBuy = &menu;
  shop.subConfirmMenuBuy = &menu;

  GameObject& panel = Widget(world, menu, "ConfirmPanel", kAnchorCentre, {0.0f, 0.0f}, {620.0f, 360.0f});
  AddImage(panel, "ui/panel", Color{0.16f, 0.22f, 0.36f, 0.97f});
  shop.subConfirmText =
      &AddBoldLabel(Widget(world, panel, "subConfirmText", kAnchorTop, {0.0f, -86.0f}, {560.0f, 110.0f}), "", 30.0f);
  AddBoldLabel(Widget(world, panel, "PriceCaption", kAnchorTop, {0.0f, -162.0f}, {300.0f, 30.0f}), "PRICE", 20.0f,
               kCaptionBlue);
  AddImage(Widget(world, panel, "DNAIcon", kAnchorTop, {-52.0f, -204.0f}, {44.0f, 44.0f}), "ui/dna");
  // Room for a seven-digit price beside the icon.
  shop.subConfirmCost =
      &AddBoldLabel(Widget(world, panel, "subConfirmCost", kAnchorTop, {99.0f, -204.0f}, {260.0f, 48.0f}), "0", 40.0f,
                    kDnaGreen, TextAlign::Left);
  shop.subConfirmCost->setRichText(false);

  ShopController* controller = &shop;
  Button& yes = AddPictureButton(world, panel, "confirmMenuAccept", "ui/button", "YES", {0.5f, 0.0f}, {-130.0f, 66.0f},
                                 {220.0f, 90.0f});
  yes.AddListener([controller] {
    PlayButtonClick();
    controller->confirmMenuAccept();
  });
  Button& no = AddPictureButton(world, panel, "confirmMenuCancel", "ui/buttonPlain", "NO", {0.5f, 0.0f},
                                {130.0f, 66.0f}, {220.0f, 90.0f});
  no.gameObject().GetComponent<Image>()->color = Color{1.0f, 0.62f, 0.58f, 1.0f};
  no.AddListener([controller] {
    PlayButtonClick();
    controller->confirmMenuCancel();
  });
  menu.SetActive(false);
}

// The balance during a round, top right under the minimap.
void BuildGameExp(World& world, GameScene& s, ShopController& shop) {
  // Wide enough for 9 999 999 where small text is drawn at its floor; its right edge
  // stays under the minimap's.
  GameObject& pill =
      Widget(world, *s.objGameInterface, "GameExpPanel", kAnchorTopRight, {-222.0f, -216.0f}, {220.0f, 52.0f});
  AddImage(pill, "ui/panel", Color{0.08f, 0.11f, 0.2f, 0.75f});
  AddImage(Widget(world, pill, "DNAIcon", {0.0f, 0.5f}, {34.0f, 0.0f}, {40.0f, 40.0f}), "ui/dna");
  shop.txtGameExp = &AddBoldLabel(Widget(world, pill, "txtGameExp", {0.0f, 0.5f}, {140.0f, 0.0f}, {168.0f, 44.0f}),
                                  "0", 28.0f, kDnaGreen, TextAlign::Left);
  shop.txtGameExp->setRichText(false);
  shop.txtGameExp->bestFit = true;
}

}  // namespace

void WireShop(World& world, GameScene& s) {
  GameObject& o = world.CreateObject("ShopController");
  auto* shop = o.AddComponent<ShopController>();
  s.shopController = shop;
  shop->sprButActivePlus = Sprite{"ui/plusActive"};
  shop->sprButInActivePlus = Sprite{"ui/plusInactive"};
  // The controller is created in either case, but its text and image pointers are set only for the
  // parents that exist. The main menu and the round's interface must therefore be built before
  // this call.
  if (s.objMainMenu) {
    BuildShopPanel(world, s, *shop);
    BuildConfirmation(world, s, *shop);
  }
  if (s.objGameInterface) BuildGameExp(world, s, *shop);
}

}  // namespace ma
