#include "scene/game_scene.h"

#include <array>

#include "core/arena_placement.h"
#include "core/GameLogic.h"
#include "core/RemoteSettingHelper.h"
#include "creatures/AnimController.h"
#include "creatures/EnemyController.h"
#include "creatures/PlayerController.h"
#include "platform/runtime/animator.h"
#include "platform/services/audio.h"
#include "platform/runtime/game_object.h"
#include "platform/runtime/physics_body.h"
#include "platform/runtime/sprite_renderer.h"
#include "platform/runtime/tween.h"
#include "platform/runtime/widgets.h"
#include "platform/runtime/world.h"
#include "meta/MenuMonsterController.h"
#include "meta/SoundManager.h"
#include "scene/bot_wiring.h"
#include "hud/creature_motion.h"
#include "scene/feedback_wiring.h"
#include "scene/menu_wiring.h"
#include "art/generated_sound.h"
#include "scene/hazard_wiring.h"
#include "scene/hud_widgets.h"
#include "scene/hud_wiring.h"
#include "hud/level_badge.h"
#include "scene/meta_wiring.h"
#include "scene/pause_wiring.h"
#include "scene/replay_wiring.h"
#include "scene/player_wiring.h"
#include "scene/record_notice.h"
#include "scene/round_end_wiring.h"
#include "scene/game_bindings.h"
#include "scene/round_hud_wiring.h"
#include "scene/services_wiring.h"

namespace ma {
namespace {

// --- Creatures.

using PartLayout = CreaturePart;

// The six body parts around the body, front up, where the skin controller places
// them; the right-hand parts wear the left-hand pictures mirrored.
constexpr std::array<PartLayout, 6> kParts = {{
    {"sprDamageLeft", "damageLeft", {-0.398f, 0.133f, 0.1f}, {0.7f, 0.7f}, false},
    {"sprDamageRight", "damageLeft", {0.398f, 0.133f, 0.1f}, {0.7f, 0.7f}, true},
    {"sprBody", "body", {0.0f, 0.0f, 0.0f}, {1.0f, 1.0f}, false},
    {"sprSpeedLeft", "speedLeft", {-0.199f, -0.405f, 0.1f}, {0.6f, 0.6f}, false},
    {"sprSpeedRight", "speedLeft", {0.199f, -0.406f, 0.1f}, {0.6f, 0.6f}, true},
    {"sprTail", "tail", {-0.002f, -0.598f, 0.1f}, {0.7f, 0.7f}, false},
}};

constexpr float kCreatureRadius = 0.5f;
constexpr float kFoodRadius = 0.35f;
constexpr int kCreatureSorting = 10;
constexpr int kFoodSorting = 5;
// World units the name label's box is moved right (its text starts at its left edge).
constexpr float kNameShift = 1.1f;
// Thicker than twice the farthest a body travels a step, with room for a crowd pressing
// a creature further in: the walls hold without continuous collision. Their look is
// the field's edge only (round_hud_wiring).
constexpr float kBorderThickness = 4.0f * kMaxTravelPerStep;
// Where the menu's monster stands, from the menu display's origin (the point the
// window's camera looks at while the menu shows): the right half of the screen.
constexpr Vec2 kMenuMonsterAt{0.0f, -0.6f};

using BodyParts = std::array<SpriteRenderer*, 6>;

// The six parts of the first monster under a body object.
BodyParts AddBodyParts(World& world, GameObject& body, int sortingOrder) {
  BodyParts parts{};
  for (std::size_t i = 0; i < kParts.size(); ++i) {
    GameObject& o = world.CreateObject(kParts[i].object, &body);
    o.setLocalPosition(kParts[i].local);
    auto* r = o.AddComponent<SpriteRenderer>();
    r->sprite = Sprite{MonsterPartPicture(0, kParts[i].part, 0)};
    r->size = kParts[i].size;
    r->flipX = kParts[i].mirrored;
    r->sortingOrder = sortingOrder;
    parts[i] = r;
  }
  return parts;
}

template <typename Controller>
void AssignParts(Controller& c, const BodyParts& parts) {
  c.sprDamageLeft = parts[0];
  c.sprDamageRight = parts[1];
  c.sprBody = parts[2];
  c.sprSpeedLeft = parts[3];
  c.sprSpeedRight = parts[4];
  c.sprTail = parts[5];
}

// --- Widgets (scene/hud_widgets.h).

// A health bar over a world object: a 100-unit frame and the bar stretched inside it.
GameObject& AddHealthBar(World& world, GameObject& owner, const char* frameName, const char* barName,
                         Vec2 offset, float height = 10.0f) {
  GameObject& frame = world.CreateObject(frameName, &owner);
  frame.AddComponent<WorldLabel>()->offset = offset;
  PlaceWidget(frame, {0.5f, 0.5f}, {0.0f, 0.0f}, {100.0f, height});
  AddPicture(frame, "", Color{0.1f, 0.1f, 0.1f, 0.7f}).raycastTarget = false;
  GameObject& bar = world.CreateObject(barName, &frame);
  StretchWidget(bar);
  AddPicture(bar, "", Color{0.3f, 0.85f, 0.35f, 1.0f}).raycastTarget = false;
  return bar;
}

// --- Scene parts.

// The main menu, laid out for a landscape screen: the title across the top, the name
// and the play button in a panel at the left edge, the monster in the middle between
// the roster's arrows (the figure is a world object; see kMenuMonsterAt), the shop at
// the right edge (meta_wiring). It fits the smallest canvas, 1067 × 600 (a 480 × 270
// window), as well as the 1280 × 720 reference and wider phones.
void BuildMainMenu(World& world, GameScene& s) {
  GameObject& menu = AddScreen(world, *s.canvas, "objMainMenu");
  s.objMainMenu = &menu;

  GameObject& title = world.CreateObject("Title", &menu);
  // Between the corner buttons and their captions (two to a corner, 293 canvas pixels
  // from each edge), so it leaves them their room; on the narrowest canvas it is drawn
  // a little smaller.
  auto* titleRect = title.AddComponent<RectTransform>();
  titleRect->anchorMin = {0.0f, 1.0f};
  titleRect->anchorMax = {1.0f, 1.0f};
  titleRect->offsetMin = {296.0f, -128.0f};
  titleRect->offsetMax = {-296.0f, -28.0f};
  Text& titleText = AddLabel(title, "Monster Arena", 72.0f);
  titleText.bold = true;
  titleText.bestFit = true;
  titleText.minFitSize = 40.0f;

  GameObject& panel = world.CreateObject("MenuPanel", &menu);
  PlaceWidget(panel, {0.0f, 0.5f}, {174.0f, -50.0f}, {300.0f, 420.0f});
  AddPicture(panel, "ui/panel", Color{0.16f, 0.22f, 0.36f, 0.92f}).raycastTarget = false;

  GameObject& caption = world.CreateObject("NickNameCaption", &panel);
  PlaceWidget(caption, {0.5f, 1.0f}, {0.0f, -44.0f}, {280.0f, 32.0f});
  Text& captionText = AddLabel(caption, "YOUR NICKNAME", 22.0f);
  captionText.bold = true;
  captionText.color = Color{0.62f, 0.75f, 0.95f, 1.0f};

  GameObject& nick = world.CreateObject("txtPlayerNickName", &panel);
  // Room for the longest name (24 wide letters) on three lines at the smallest text
  // size; a name that fits at a larger size is drawn larger.
  PlaceWidget(nick, {0.5f, 1.0f}, {0.0f, -110.0f}, {276.0f, 96.0f});
  s.txtPlayerNickName = &AddLabel(nick, "", 40.0f);
  s.txtPlayerNickName->bold = true;
  s.txtPlayerNickName->bestFit = true;
  s.txtPlayerNickName->setRichText(false);

  GameObject& field = world.CreateObject("txtPlayerNickNameField", &panel);
  PlaceWidget(field, {0.5f, 1.0f}, {0.0f, -196.0f}, {280.0f, 60.0f});
  AddPicture(field, "ui/buttonPlain");
  s.txtPlayerNickNameField = field.AddComponent<InputField>();
  s.txtPlayerNickNameField->placeholder = "Type a name";

  s.butStartGame = &AddPictureButton(world, panel, "butStartGame", "ui/button", "PLAY", {0.5f, 0.0f}, {0.0f, 100.0f},
                                     {250.0f, 110.0f}, 40.0f);
}

void BuildGameInterface(World& world, GameScene& s) {
  GameObject& hud = AddScreen(world, *s.canvas, "objGameInterface");
  s.objGameInterface = &hud;
  // First of the round's widgets, so drawn under all of them: the glows at the edge
  // toward an attacker out of sight (round_hud_wiring).
  StretchWidget(world.CreateObject("objHitMarks", &hud));
  s.btnTempSpeed = &AddPictureButton(world, hud, "btnTempSpeed", "ui/boost", "", {1.0f, 0.0f}, {-140.0f, 140.0f},
                                     {150.0f, 150.0f}, 40.0f);
  // The readiness sweep: a soft light over the button's disc that comes round as the
  // boost recharges and stays lit while it is ready.
  GameObject& fill = world.CreateObject("objTmpSpeedAvailable", &s.btnTempSpeed->gameObject());
  PlaceWidget(fill, {0.5f, 0.5f}, {0.0f, 0.0f}, {128.0f, 128.0f});
  Image& img = AddPicture(fill, "ui/circle", Color{1.0f, 0.86f, 0.32f, 0.5f});
  img.fillMethod = FillMethod::Radial360;
  img.raycastTarget = false;
  s.objTmpSpeedAvailable = &img;
}

// The end of a round: the arena dimmed behind a panel with the title and a line of
// encouragement; the exit control (player_wiring) sits at the panel's foot. The round's
// summary stands left of the panel (round_hud_wiring): the screen's middle is moved
// right by half the summary's width, so the two stand together in the middle of the
// screen, and fit the narrowest canvas.
void BuildEndGameMenu(World& world, GameScene& s) {
  GameObject& end = AddScreen(world, *s.canvas, "objEndGameMenu");
  s.objEndGameMenu = &end;
  RectTransform& middle = *end.GetComponent<RectTransform>();
  middle.offsetMin.x = middle.offsetMax.x = kEndScreenShift;
  GameObject& dim = world.CreateObject("Dim", &end);
  RectTransform& whole = StretchWidget(dim);
  whole.offsetMin.x = whole.offsetMax.x = -kEndScreenShift;
  AddPicture(dim, "", Color{0.02f, 0.03f, 0.06f, 0.6f});
  GameObject& panel = world.CreateObject("EndGamePanel", &end);
  // Tall enough for the offer, the two big buttons and "no, thanks" under each other.
  PlaceWidget(panel, {0.5f, 0.5f}, kEndGamePanelCentre, kEndGamePanelSize);
  AddPicture(panel, "ui/panel", Color{0.16f, 0.22f, 0.36f, 0.95f}).raycastTarget = false;
  GameObject& title = world.CreateObject("Title", &panel);
  PlaceWidget(title, {0.5f, 1.0f}, {0.0f, -70.0f}, {560.0f, 90.0f});
  Text& titleText = AddLabel(title, "Game over", 64.0f);
  titleText.bold = true;
  titleText.color = Color{1.0f, 0.82f, 0.35f, 1.0f};
  GameObject& line = world.CreateObject("Subtitle", &panel);
  PlaceWidget(line, {0.5f, 1.0f}, {0.0f, -138.0f}, {560.0f, 44.0f});
  AddLabel(line, "Eat, grow and come back stronger!", 26.0f).color = Color{0.86f, 0.9f, 0.97f, 1.0f};
}

// A recommendation panel in the top right corner; the game hides it at start-up.
void BuildRecommendGame(World& world, GameScene& s) {
  GameObject& panel = world.CreateObject("objRecommendGame", s.canvas);
  PlaceWidget(panel, {1.0f, 1.0f}, {-130.0f, -70.0f}, {220.0f, 100.0f});
  AddPicture(panel, "ui/panel", Color{0.16f, 0.22f, 0.36f, 0.92f});
  s.objRecommendGame = &panel;
}

void BuildMenuMonster(World& world, GameScene& s) {
  GameObject& display = world.CreateObject("objUIMonster");
  s.objUIMonster = &display;
  // A soft shadow for the figure to stand on.
  GameObject& shadow = world.CreateObject("MenuMonsterShadow", &display);
  shadow.setLocalPosition({kMenuMonsterAt.x, kMenuMonsterAt.y - 2.0f, 0.5f});
  auto* shade = shadow.AddComponent<SpriteRenderer>();
  shade->sprite = Sprite{"ui/circle"};
  shade->size = {3.6f, 0.9f};
  shade->color = Color{0.0f, 0.0f, 0.0f, 0.3f};
  shade->sortingOrder = kCreatureSorting - 1;
  GameObject& figure = world.CreateObject("objMenuMonster", &display);
  figure.setTag("MenuMonster");
  figure.setLocalPosition({kMenuMonsterAt.x, kMenuMonsterAt.y, 0.0f});
  figure.setLocalScale({kMenuMonsterScale, kMenuMonsterScale});
  GameObject& body = world.CreateObject("bodyTransform", &figure);
  auto* menu = figure.AddComponent<MenuMonsterController>();
  AssignParts(*menu, AddBodyParts(world, body, kCreatureSorting));
  menu->objUIMonster = &display;
  s.objMenuMonster = &figure;
  s.menuMonsterController = menu;
}

void BuildBorders(World& world, GameScene& s) {
  const float half = kArenaHalfSize * ArenaScale();
  const float edge = half + kBorderThickness / 2;
  const float length = half + kBorderThickness;
  struct Wall {
    const char* name;
    Vec3 at;
    Vec2 half;
  };
  const std::array<Wall, 4> walls = {{
      {"BorderLeft", {-edge, 0.0f, 0.0f}, {kBorderThickness / 2, length}},
      {"BorderRight", {edge, 0.0f, 0.0f}, {kBorderThickness / 2, length}},
      {"BorderBottom", {0.0f, -edge, 0.0f}, {length, kBorderThickness / 2}},
      {"BorderTop", {0.0f, edge, 0.0f}, {length, kBorderThickness / 2}},
  }};
  for (const Wall& w : walls) {
    GameObject& o = world.CreateObject(w.name, s.objGamePlay);
    o.setTag("LevelBorder");
    o.setLocalPosition(w.at);
    auto* body = o.AddComponent<PhysicsBody>();
    body->type = BodyType::Static;
    body->shape = ShapeKind::Box;
    body->halfExtents = w.half;
    s.levelBorders.push_back(&o);
  }
}

// One object of a food pool: a sensor the creatures eat, with its picture.
GameObject& AddFoodObject(World& world, GameObject& pool, const char* tag, const char* picture, float size) {
  GameObject& o = world.CreateObject(tag, &pool);
  o.setTag(tag);
  auto* body = o.AddComponent<PhysicsBody>();
  // Food never moves by physics: a static sensor, put where it goes when it is eaten.
  // Box2D solves no island for it, and no overlap with another food is tracked.
  body->type = BodyType::Static;
  body->radius = kFoodRadius;
  body->isTrigger = true;
  body->listensToTriggers = false;
  auto* r = o.AddComponent<SpriteRenderer>();
  r->sprite = Sprite{picture};
  r->size = {size, size};
  r->sortingOrder = kFoodSorting;
  return o;
}

void BuildFood(World& world, GameScene& s, const SceneConfig& config) {
  s.foodPool = &world.CreateObject("FoodPool", s.objGamePlay);
  for (int i = 0; i < config.food; ++i) s.food.push_back(&AddFoodObject(world, *s.foodPool, "Food", "food/0", 0.5f));
  s.monsterFoodPool = &world.CreateObject("FoodMonsterPool", s.objGamePlay);
  for (int i = 0; i < config.monsterFood; ++i) {
    GameObject& o = AddFoodObject(world, *s.monsterFoodPool, "FoodMonster", "foodMonster", 0.7f);
    o.SetActive(false);
    s.monsterFood.push_back(&o);
  }
}

// The badge before a bot's name: its level on the colour of its strength against the
// player's level.
void AddLevelBadge(World& world, GameObject& name, EnemyController& bot, GameScene& s) {
  GameObject& o = world.CreateObject("objLevelBadge", &name);
  // Wide enough for "52" raised to the 12-point floor on a small screen (a square
  // badge broke it onto two lines).
  PlaceWidget(o, {0.0f, 0.5f}, {-23.0f, 0.0f}, {40.0f, 30.0f});
  Image& back = AddPicture(o, "ui/badge", LevelBadge::kEqual);
  back.raycastTarget = false;
  GameObject& number = world.CreateObject("txtLevel", &o);
  StretchWidget(number);
  Text& text = AddLabel(number, "", 15.0f);
  text.bold = true;
  text.setRichText(false);
  auto* badge = o.AddComponent<LevelBadge>();
  badge->bot = &bot;
  badge->badge = &back;
  badge->level = &text;
  s.levelBadges.push_back(badge);
}

void BuildBots(World& world, GameScene& s, const SceneConfig& config) {
  s.enemyPool = &world.CreateObject("EnemyPool", s.objGamePlay);
  for (int i = 0; i < config.bots; ++i) {
    GameObject& root = world.CreateObject("Enemy" + std::to_string(i), s.enemyPool);
    root.setTag("Enemy");
    auto* c = root.AddComponent<EnemyController>();
    auto* body = root.AddComponent<PhysicsBody>();
    body->type = BodyType::Dynamic;
    body->radius = kCreatureRadius;
    auto* voice = root.AddComponent<AudioSource>();
    voice->spatial = true;

    GameObject& bodyTransform = world.CreateObject("bodyTransform", &root);
    AssignParts(*c, AddBodyParts(world, bodyTransform, kCreatureSorting));

    // The name starts right of the bot's centre so that the level badge before it and
    // a name of usual length sit centred over the health bar.
    GameObject& name = world.CreateObject("txtBarName", &root);
    name.AddComponent<WorldLabel>()->offset = {kNameShift, 0.95f};
    PlaceWidget(name, {0.5f, 0.5f}, {0.0f, 0.0f}, {200.0f, 28.0f});
    Text& label = AddLabel(name, "", 20.0f);
    label.setRichText(false);
    label.align = TextAlign::Left;
    AddLevelBadge(world, name, *c, s);

    c->thisController = c;
    c->rBody = body;
    c->bodyTransform = &bodyTransform;
    c->audioSound = voice;
    c->txtBarName = &label;
    c->trsHealthBar = &AddHealthBar(world, root, "HealthBar", "trsHealthBar", {0.0f, 0.7f});
    s.bots.push_back(&root);
    s.enemies.push_back(c);
  }
}

// The look of the player's animation cues: wagging while "isMoved", a snap and a body
// pulse on "BiteEnemy".
void AddCreatureMotion(GameObject& root, GameObject& bodyTransform, const BodyParts& parts, Animator& animator) {
  auto* pulse = bodyTransform.AddComponent<Tween>();
  pulse->playOnEnable = false;
  pulse->duration = CreatureMotion::kBiteSeconds;
  pulse->Scale({1.0f, 1.0f}, {1.16f, 1.16f}, Ease::Pulse);
  auto* motion = root.AddComponent<CreatureMotion>();
  motion->animator = &animator;
  motion->jawLeft = parts[0];
  motion->jawRight = parts[1];
  motion->limbLeft = parts[3];
  motion->limbRight = parts[4];
  motion->tail = parts[5];
  motion->bitePulse = pulse;
}

void BuildPlayer(World& world, GameScene& s) {
  GameObject& root = world.CreateObject("Player", s.objGamePlay);
  root.setTag("Player");
  auto* c = root.AddComponent<PlayerController>();
  auto* body = root.AddComponent<PhysicsBody>();
  body->type = BodyType::Dynamic;
  body->radius = kCreatureRadius;
  s.playerAnimator = root.AddComponent<Animator>();
  s.animController = root.AddComponent<AnimController>();
  s.animController->playerAnimator = s.playerAnimator;

  GameObject& bodyTransform = world.CreateObject("bodyTransform", &root);
  const BodyParts parts = AddBodyParts(world, bodyTransform, kCreatureSorting + 1);
  AssignParts(*c, parts);
  AddCreatureMotion(root, bodyTransform, parts, *s.playerAnimator);
  GameObject& bubbles = world.CreateObject("objParticleBubbles", &root);
  // A little thicker than a bot's: its colour tells the player how it stands.
  s.trsHPBarUnderPlayer = &AddHealthBar(world, root, "HPBarUnderPlayer", "trsHPBarUnderPlayer", {0.0f, -0.9f}, 14.0f);

  c->rBody = body;
  c->bodyTransform = &bodyTransform;
  c->playerTransform = &root;
  c->objTmpSpeedAvailable = s.objTmpSpeedAvailable;
  c->objParticleBubbles = &bubbles;
  s.player = &root;
  s.playerBody = &bodyTransform;
  s.playerController = c;
  s.playerPhysics = body;
  s.objParticleBubbles = &bubbles;
}

void BuildArena(World& world, GameScene& s, const SceneConfig& config) {
  s.objGamePlay = &world.CreateObject("objGamePlay");
  GameObject& floor = world.CreateObject("ArenaFloor", s.objGamePlay);
  floor.setLocalPosition({0.0f, 0.0f, 1.0f});
  auto* r = floor.AddComponent<SpriteRenderer>();
  r->sprite = Sprite{"arena/floor"};
  r->size = {2 * kArenaHalfSize * ArenaScale(), 2 * kArenaHalfSize * ArenaScale()};
  r->sortingOrder = 0;
  BuildBorders(world, s);
  BuildFood(world, s, config);
  BuildBots(world, s, config);
  BuildPlayer(world, s);
  for (LevelBadge* badge : s.levelBadges) badge->player = s.playerController;
}

void WireGameLogic(GameScene& s, const SceneConfig& config) {
  GameLogic& g = *s.gameLogic;
  g.objPoolEat = s.food;
  g.objPoolMonsterEat = s.monsterFood;
  g.objPoolEnemy = s.bots;
  for (int i = 0; i < config.foodSprites; ++i) g.sprEat.push_back(Sprite{"food/" + std::to_string(i)});
  g.objMainMenu = s.objMainMenu;
  g.objEndGameMenu = s.objEndGameMenu;
  g.objGameInterface = s.objGameInterface;
  g.objRecommendGame = s.objRecommendGame;
  g.plController = s.playerController;
  g.SkinController = s.skinController;
  g.shopController = s.shopController;
  g.menuMonsterController = s.menuMonsterController;
  g.objUIMonster = s.objUIMonster;
  g.objMenuMonster = s.objMenuMonster;
  g.objGamePlay = s.objGamePlay;
  g.txtPlayerNickName = s.txtPlayerNickName;
  g.txtPlayerNickNameField = s.txtPlayerNickNameField;
}

}  // namespace

const std::array<CreaturePart, 6>& CreatureParts() { return kParts; }

std::string MonsterPartPicture(int monster, const std::string& part, int tier) {
  return "monster/" + std::to_string(monster) + "/" + part + "/" + std::to_string(tier);
}

// The music and effect sources with the game's clips (none in a silent scene).
static SoundManager& BuildSoundManager(World& world, const SceneConfig& config) {
  GameObject& o = world.CreateObject("SoundManager");
  auto* sound = o.AddComponent<SoundManager>();
  sound->sourceBackground = o.AddComponent<AudioSource>();
  sound->sourceBackground->loop = true;
  sound->sourceSound = o.AddComponent<AudioSource>();
  if (!config.sounds) return *sound;
  const SoundLibrary& lib = *config.sounds;
  sound->audioBackGame = lib.Clip("music/game");
  sound->audioBackMenu = lib.Clip("music/menu");
  sound->audioEat = lib.Clip("sfx/eat");
  sound->audioButtonClick = lib.Clip("sfx/click");
  for (const char* name : {"sfx/attack1", "sfx/attack2", "sfx/attack3"})
    if (auto clip = lib.Clip(name)) sound->audioMonsterAttack.push_back(clip);
  for (const char* name : {"sfx/monster1", "sfx/monster2", "sfx/monster3"})
    if (auto clip = lib.Clip(name)) sound->audioRandMonster.push_back(clip);
  return *sound;
}

GameScene BuildGameScene(World& world, const SceneConfig& config) {
  GameScene s;
  s.world = &world;
  // First in the scene, so the remote settings are read before anything else wakes.
  s.gameLogicObject = &world.CreateObject("GameLogic");
  s.remoteSettings = s.gameLogicObject->AddComponent<RemoteSettingHelper>();

  s.canvas = &world.CreateObject("Canvas");
  s.canvas->AddComponent<Canvas>();
  StretchWidget(*s.canvas);
  BuildMainMenu(world, s);
  BuildGameInterface(world, s);
  BuildEndGameMenu(world, s);
  BuildRecommendGame(world, s);
  BuildMenuMonster(world, s);
  BuildArena(world, s, config);
  WireHazards(world, s);
  SoundManager& sound = BuildSoundManager(world, config);
  s.soundManager = &sound;
  s.gameManager = &WireBots(world, s, sound.audioRandMonster);
  WireHud(world, s, WirePlayer(world, s, config));
  // The skins first: their picture sets are in place before the roster and the shop
  // dress anyone at start-up.
  WireSkins(world, s);
  WireRoster(world, s);
  WireShop(world, s);
  WireServices(world, s);
  WireRoundEnd(world, s, *s.gameManager);
  const RoundFeedback feedback = WireRoundFeedback(world, s);
  s.gameInterfaceController = feedback.interface;
  s.damageTxtManager = feedback.damageNumbers;
  // The menus last: the rating prompt is drawn over every other screen.
  const MenuControllers menus = WireMenu(world, s);
  s.menuInterface = menus.menu;
  s.markController = menus.mark;
  // Every control of the menus clicks; the round's own buttons (boost, bite) have
  // their own sounds.
  for (GameObject* screen : {s.objMainMenu, s.objEndGameMenu, s.world->FindByName("subMenuMark", true)})
    if (screen) AddClickSounds(*screen);

  // Added last, so its start-up sequence runs after every other component has started.
  s.gameLogic = s.gameLogicObject->AddComponent<GameLogic>();
  WireGameLogic(s, config);
  WireRoundHud(world, s);
  // The round summary's play-again is the screen's try-again: it shows with the others.
  if (s.endGameButtons)
    if (GameObject* again = s.objEndGameMenu->FindChild("TryAgain")) AddEndGameButton(*s.endGameButtons, *again);
  BuildWatchReplay(world, s);
  WireAnalyticsButtons(world, s);
  WirePause(world, s);
  WireVideoSkippedNotice(world, s);
  s.bindings = GameBindings();
  if (config.recordNotSaved) BuildRecordNotice(world, *s.canvas);
  return s;
}

}  // namespace ma
