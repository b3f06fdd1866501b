/*
 * Fills a world with one of three fixed display scenes, built from pictures that are looked up by
 * name. BuildArtGallery picks a page; the page lays a floor, places sprites in world coordinates,
 * and then creates a Canvas object whose children are placed by anchor and offset. Small helpers
 * create an object, attach its components and hand back the object or a component, so the caller
 * can still turn, tint or partly fill it. Nothing is removed from the world first, so a second
 * page built into the same world adds to the first.
 */
#include "art/art_gallery.h"

#include <string>

#include "platform/runtime/game_object.h"
#include "platform/runtime/sprite_renderer.h"
#include "platform/runtime/widgets.h"
#include "platform/runtime/world.h"
#include "art/generated_art.h"

namespace ma {
namespace {

// The position is local to `parent`, so a sprite hung on a figure's root moves, turns and scales
// with it. The orders used here run from -100 for the floor, through -10 for the arena's dead zone
// and 0 for walls, to 1 for the arena's food and 5 for monster parts.
GameObject& AddSprite(World& world, const std::string& name, const std::string& picture, Vec3 at, Vec2 size,
                   GameObject* parent = nullptr, int order = 0) {
  GameObject& o = world.CreateObject(name, parent);
  o.setLocalPosition(at);
  auto* sr = o.AddComponent<SpriteRenderer>();
  sr->sprite.name = picture;
  sr->size = size;
  sr->sortingOrder = order;
  return o;
}

// `anchor` is a point of the parent in 0..1, and `center` shifts the widget's middle from that
// point with y upwards. Anchor {0.5, 1.0} with center {0, -50} puts the middle 50 units below the
// middle of the parent's top edge.
GameObject& Widget(World& world, const std::string& name, GameObject& parent, Vec2 anchor, Vec2 center, Vec2 size) {
  GameObject& o = world.CreateObject(name, &parent);
  o.AddComponent<RectTransform>()->SetCentered(anchor, center, size);
  return o;
}

Text* Label(World& world, GameObject& parent, Vec2 anchor, Vec2 center, Vec2 size, const std::string& text,
            float fontSize, Color color = {1, 1, 1, 1}) {
  GameObject& o = Widget(world, "label", parent, anchor, center, size);
  auto* t = o.AddComponent<Text>();
  t->setText(text);
  t->fontSize = fontSize;
  t->color = color;
  t->bold = true;
  return t;
}

// The default white keeps the picture's own colours. Pale pictures such as ui/panel, ui/bar and
// ui/badge get their hue from `color`.
Image* AddPicture(World& world, GameObject& parent, const std::string& name, const std::string& picture, Vec2 anchor,
               Vec2 center, Vec2 size, Color color = {1, 1, 1, 1}) {
  auto* img = Widget(world, name, parent, anchor, center, size).AddComponent<Image>();
  img->picture = picture;
  img->color = color;
  return img;
}

// The label is a child of the figure, and its WorldLabel offset lifts it 1.05 above the figure's
// origin. The badge is in turn a child of the label, anchored to the middle of its left side, so
// it follows the label without an offset of its own in the world.
GameObject& NameLabel(World& world, GameObject& figure, const std::string& name, int level, Color badge) {
  GameObject& label = world.CreateObject("nameLabel", &figure);
  label.AddComponent<WorldLabel>()->offset = {0.0f, 1.05f};
  label.AddComponent<RectTransform>()->SetCentered({0.5f, 0.5f}, {0, 0}, {220, 34});
  auto* t = label.AddComponent<Text>();
  t->setText(name);
  t->fontSize = 22;
  t->bold = true;
  GameObject& b = Widget(world, "levelBadge", label, {0.0f, 0.5f}, {-2, 0}, {34, 34});
  b.AddComponent<Image>()->picture = "ui/badge";
  b.GetComponent<Image>()->color = badge;
  auto* lt = b.AddComponent<Text>();
  lt->setText(std::to_string(level));
  lt->fontSize = 17;
  lt->bold = true;
  return label;
}

void Floor(World& world, Vec2 size) {
  // Both the depth of 10 and the order of -100 put the floor behind whatever a page adds later.
  AddSprite(world, "floor", "arena/floor", {0, 0, 10}, size, nullptr, -100);
}

void MonstersPage(World& world) {
  Floor(world, {25, 15});
  // Monsters fill the rows and tiers the columns: tier 1 of monster 0 stands at x -8.2 + 3.28 =
  // -4.92, y 3.5.
  for (int m = 0; m < kArtMonsters; ++m)
    for (int t = 0; t < kArtTiers; ++t)
      BuildMonsterFigure(world, m, t, {-8.2f + 3.28f * static_cast<float>(t), 3.5f - 3.6f * static_cast<float>(m), 0},
                         1.45f, 0.0f);
  GameObject& canvas = world.CreateObject("canvas");
  canvas.AddComponent<Canvas>();
  // The captions follow the columns at 64 canvas units per world unit: 3.28 * 64 is about 209.9,
  // and -8.2 * 64 is about -524. A change to the figures' spacing or start needs the same change
  // here, or the captions drift off their columns.
  for (int t = 0; t < kArtTiers; ++t)
    Label(world, canvas, {0.5f, 1.0f}, {-524.0f + 209.9f * static_cast<float>(t), -22}, {200, 36},
          "Tier " + std::to_string(t), 24);
}

void ItemsPage(World& world) {
  Floor(world, {25, 15});
  // Food 4 stands at x -8.0 + 6.4 = -1.6. A sixth food would land at x 0.0 and overlap the monster
  // food at 0.4.
  for (int i = 0; i < kArtFoods; ++i)
    AddSprite(world, "food", "food/" + std::to_string(i), {-8.0f + 1.6f * static_cast<float>(i), 4.2f, 0}, {1.1f, 1.1f});
  AddSprite(world, "foodMonster", "foodMonster", {0.4f, 4.2f, 0}, {1.3f, 1.3f});
  AddSprite(world, "deadZone", "hazard/deadZone", {3.2f, 4.0f, 1}, {2.4f, 2.4f});
  AddSprite(world, "warningZone", "hazard/warningZone", {6.4f, 4.0f, 1}, {2.4f, 2.4f});
  AddSprite(world, "wall", "arena/border", {0, -5.1f, 0}, {22, 1});
  // The side wall is the same long strip given a quarter turn, so its size of 7 by 1 becomes 7
  // tall and 1 wide.
  GameObject& wall2 = AddSprite(world, "wallSide", "arena/border", {8.9f, -1.0f, 0}, {7, 1});
  wall2.setLocalRotationZ(90.0f);

  GameObject& canvas = world.CreateObject("canvas");
  canvas.AddComponent<Canvas>();
  AddPicture(world, canvas, "panel", "ui/panel", {0.5f, 0.5f}, {-250, -40}, {560, 380}, {0.16f, 0.22f, 0.36f, 0.92f});
  Label(world, canvas, {0.5f, 0.5f}, {-250, 110}, {500, 50}, "MONSTER <color=#FFD54A>ARENA</color>", 40);
  GameObject& field = Widget(world, "nickname", canvas, {0.5f, 0.5f}, {-250, 40}, {420, 64});
  field.AddComponent<InputField>()->placeholder = "Enter your nickname";
  GameObject& play = Widget(world, "butStartGame", canvas, {0.5f, 0.5f}, {-250, -50}, {300, 84});
  play.AddComponent<Image>()->picture = "ui/button";
  play.AddComponent<Button>();
  // The caption sits 4 units above the middle because the button picture shows its face above a
  // darker lip.
  Label(world, play, {0.5f, 0.5f}, {0, 4}, {300, 84}, "PLAY", 38);
  GameObject& off = Widget(world, "butLocked", canvas, {0.5f, 0.5f}, {-250, -150}, {300, 70});
  off.AddComponent<Image>()->picture = "ui/buttonPlain";
  off.GetComponent<Image>()->color = {0.35f, 0.6f, 1.0f, 1};
  off.AddComponent<Button>()->interactable = false;
  Label(world, off, {0.5f, 0.5f}, {0, 3}, {300, 70}, "LOCKED", 30);

  GameObject& bar = Widget(world, "dnaBar", canvas, {0.5f, 1.0f}, {0, -50}, {420, 30});
  bar.AddComponent<ProgressBar>()->setValue(0.62f);
  bar.GetComponent<ProgressBar>()->fillColor = {0.35f, 0.8f, 1.0f, 1};
  AddPicture(world, canvas, "dnaIcon", "ui/dna", {0.5f, 1.0f}, {-245, -50}, {60, 60});
  Label(world, canvas, {0.5f, 1.0f}, {0, -50}, {420, 30}, "<color=#FFE066>+25</color> DNA per food", 20);

  // Two copies of the picture show a partly recharged button. The dim grey one is the parent and
  // carries the Button; the full-colour child of the same size is cut to 0.7 of a turn, which
  // leaves the grey visible in the remaining 0.3.
  Image* boost = AddPicture(world, canvas, "btnTempSpeed", "ui/boost", {1.0f, 0.0f}, {-130, 130}, {170, 170},
                         {0.35f, 0.35f, 0.35f, 1});
  boost->gameObject().AddComponent<Button>();
  Image* ready = AddPicture(world, boost->gameObject(), "ready", "ui/boost", {0.5f, 0.5f}, {0, 0}, {170, 170});
  ready->fillMethod = FillMethod::Radial360;
  ready->setFillAmount(0.7f);
  AddPicture(world, canvas, "bite", "ui/bite", {1.0f, 0.0f}, {-310, 100}, {130, 130});
  AddPicture(world, canvas, "ring", "ui/joystickRing", {0.5f, 0.5f}, {250, -200}, {220, 220});
  AddPicture(world, canvas, "knob", "ui/joystickKnob", {0.5f, 0.5f}, {280, -180}, {90, 90});
  AddPicture(world, canvas, "icon", "app/icon", {0.5f, 0.5f}, {480, 260}, {150, 150});
  Image* badge = AddPicture(world, canvas, "badge", "ui/badge", {0.5f, 0.5f}, {340, 280}, {56, 56}, {1.0f, 0.35f, 0.3f, 1});
  auto* lv = badge->gameObject().AddComponent<Text>();
  lv->setText("17");
  lv->fontSize = 24;
  lv->bold = true;
  // The horizontal fill shows 0.55 of the width, 132 of the 240 units.
  Image* hp = AddPicture(world, canvas, "hp", "ui/bar", {0.5f, 0.5f}, {250, 60}, {240, 26}, {0.9f, 0.25f, 0.25f, 1});
  hp->fillMethod = FillMethod::Horizontal;
  hp->setFillAmount(0.55f);
}

void ArenaPage(World& world) {
  Floor(world, {50, 50});
  const float half = 12.0f;
  // Walls are centred on the lines at 12 and are 1 thick, so a length of 2 * 12 + 1 = 25 reaches
  // 12.5 both ways and closes the corners.
  AddSprite(world, "borderTop", "arena/border", {0, half, 0}, {2 * half + 1, 1});
  AddSprite(world, "borderBottom", "arena/border", {0, -half, 0}, {2 * half + 1, 1});
  AddSprite(world, "borderLeft", "arena/border", {-half, 0, 0}, {2 * half + 1, 1}).setLocalRotationZ(90.0f);
  AddSprite(world, "borderRight", "arena/border", {half, 0, 0}, {2 * half + 1, 1}).setLocalRotationZ(90.0f);
  for (int i = 0; i < 40; ++i) {
    // Remainders scatter the food without a random source, so the scene is the same on each run.
    // Food 1 gets x 14 - 11 + 0.3 = 3.3 and y 11 - 10 + 0.4 = 1.4. Since 37 shares no factor with
    // 23, nor 53 with 21, a pair of remainders first repeats after 483 steps, and no two of the 40
    // pieces coincide.
    const float x = static_cast<float>((i * 37) % 23) - 11.0f + 0.3f * static_cast<float>(i % 3);
    const float y = static_cast<float>((i * 53) % 21) - 10.0f + 0.4f * static_cast<float>(i % 2);
    AddSprite(world, "food", "food/" + std::to_string(i % kArtFoods), {x, y, 0}, {0.55f, 0.55f}, nullptr, 1);
  }
  AddSprite(world, "foodMonster", "foodMonster", {-2.5f, -2.2f, 0}, {0.8f, 0.8f}, nullptr, 1);
  AddSprite(world, "deadZone", "hazard/deadZone", {5.5f, -3.0f, 1}, {3, 3}, nullptr, -10);
  struct Bot {
    int monster, tier;
    Vec3 at;
    float angle;
    const char* name;
    int level;
  };
  const Bot bots[] = {{1, 3, {-5.0f, 2.5f, 0}, 35, "Gloomfang", 12}, {2, 5, {4.5f, 2.0f, 0}, -120, "Rexor", 31},
                      {0, 1, {-6.5f, -3.0f, 0}, 200, "Blip", 4},     {2, 2, {7.5f, -1.5f, 0}, 90, "Spike", 9},
                      {1, 0, {2.0f, -4.0f, 0}, 160, "Mauve", 2}};
  for (const Bot& b : bots) {
    // Higher tiers are drawn larger: tier 0 at scale 1.0, tier 5 at 1.3.
    GameObject& fig = BuildMonsterFigure(world, b.monster, b.tier, b.at, 1.0f + 0.06f * static_cast<float>(b.tier), b.angle);
    // Levels above 10 get a red badge and the others a green one, so Gloomfang at 12 is red and
    // Spike at 9 is green.
    const bool stronger = b.level > 10;
    NameLabel(world, fig, b.name, b.level, stronger ? Color{1.0f, 0.35f, 0.3f, 1} : Color{0.35f, 0.85f, 0.4f, 1});
  }
  // The figure in the middle has no name label, and its scale is set by hand; the bots' formula
  // would give tier 4 a scale of 1.24.
  BuildMonsterFigure(world, 0, 4, {0, 0, 0}, 1.3f, 10.0f);

  GameObject& hud = world.CreateObject("hud");
  hud.AddComponent<Canvas>();
  GameObject& bar = Widget(world, "dnaBar", hud, {0.5f, 1.0f}, {0, -44}, {460, 30});
  bar.AddComponent<ProgressBar>()->setValue(0.4f);
  bar.GetComponent<ProgressBar>()->fillColor = {0.35f, 0.8f, 1.0f, 1};
  AddPicture(world, hud, "dnaIcon", "ui/dna", {0.5f, 1.0f}, {-262, -44}, {64, 64});
  Label(world, hud, {0.5f, 1.0f}, {0, -44}, {460, 30}, "DNA 1 250  <color=#FFE066>+12</color>", 20);
  Label(world, hud, {0.5f, 1.0f}, {40, -100}, {200, 40}, "<color=#FFE066>+24</color>", 30);
  Image* boost = AddPicture(world, hud, "btnTempSpeed", "ui/boost", {1.0f, 0.0f}, {-140, 140}, {180, 180},
                         {0.35f, 0.35f, 0.35f, 0.9f});
  boost->gameObject().AddComponent<Button>();
  Image* ready = AddPicture(world, boost->gameObject(), "ready", "ui/boost", {0.5f, 0.5f}, {0, 0}, {180, 180});
  ready->fillMethod = FillMethod::Radial360;
  ready->setFillAmount(0.8f);
  AddPicture(world, hud, "bite", "ui/bite", {1.0f, 0.0f}, {-330, 110}, {140, 140});
  AddPicture(world, hud, "ring", "ui/joystickRing", {0.0f, 0.0f}, {210, 190}, {260, 260});
  AddPicture(world, hud, "knob", "ui/joystickKnob", {0.0f, 0.0f}, {250, 215}, {104, 104});
}

}  // namespace

// Position, scale and angle go on an empty root, and the parts keep their placements relative to
// it, so the whole creature can be moved or turned through the returned object.
GameObject& BuildMonsterFigure(World& world, int monster, int tier, Vec3 position, float scale, float angle) {
  GameObject& root = world.CreateObject("monster" + std::to_string(monster));
  root.setLocalPosition(position);
  root.setLocalScale({scale, scale});
  root.setLocalRotationZ(angle);
  for (const char* part : kArtParts) {
    const PartPlacement at = MonsterPartPlacement(part);
    // The parts share order 5, which lifts them above food but does not settle which part covers
    // another.
    AddSprite(world, part, MonsterPictureName(monster, part, tier), at.position, at.size, &root, 5);
  }
  return root;
}

void BuildArtGallery(World& world, int page) {
  switch (page) {
    case 0: MonstersPage(world); break;
    case 1: ItemsPage(world); break;
    // A page number other than 0 or 1, negative ones included, shows the arena.
    default: ArenaPage(world); break;
  }
}

}  // namespace ma
