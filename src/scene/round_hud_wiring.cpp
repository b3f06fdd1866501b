#include "scene/round_hud_wiring.h"

#include <array>
#include <cmath>
#include <string>

#include "core/GameLogic.h"
#include "creatures/EnemyController.h"
#include "creatures/PlayerController.h"
#include "hud/FirstRoundHints.h"
#include "hud/Leaderboard.h"
#include "hud/Minimap.h"
#include "hud/RoundSummaryPanel.h"
#include "hud/RoundTally.h"
#include "meta/GameManager.h"
#include "platform/runtime/game_object.h"
#include "platform/base/saturate.h"
#include "platform/runtime/physics_body.h"
#include "platform/runtime/sprite_renderer.h"
#include "platform/runtime/widgets.h"
#include "platform/runtime/world.h"
#include "hud/boost_seconds.h"
#include "hud/camera_shake.h"
#include "hud/damage_label_look.h"
#include "hud/hit_direction_marks.h"
#include "hud/hit_flash.h"
#include "scene/hud_widgets.h"
#include "scene/palette.h"
#include "services/FBAnalyticsManager.h"
#include "hud/name_declutter.h"
#include "hud/player_hit_numbers.h"
#include "hud/player_tag.h"
#include "hud/threat_mark.h"

namespace ma {
namespace {

constexpr float kWallThickness = 1.0f;
// How far the water reaches past the walls: more than half a screen at any zoom.
constexpr float kWaterReach = 30.0f;
// A hit on the player shakes the camera by this much trauma: about a tenth of a
// world unit at its peak (CameraShake), seen but gentle.
constexpr float kShakePerHit = 0.6f;
// How many of the player's hits show their numbers at once.
constexpr int kPlayerHitNumbers = 6;
// Where the player's numbers start, in world units over its centre: above its name.
constexpr Vec2 kPlayerNumberOffset{0.0f, 1.45f};
constexpr Color kPlayerHitColor{1.0f, 0.22f, 0.18f, 1.0f};

constexpr Color kHudPanel{0.08f, 0.11f, 0.2f, 0.96f};  // bot names passing under it stay out of its rows

template <typename Controller>
HitFlash& AddHitFlash(GameObject& root, const Controller& c) {
  auto* flash = root.AddComponent<HitFlash>();
  flash->parts = {c.sprDamageLeft, c.sprDamageRight, c.sprBody, c.sprSpeedLeft, c.sprSpeedRight, c.sprTail};
  return *flash;
}

// A hit flashes the creature that took it; a hit on the player also shakes the camera.
// Every harm to the player shows its number over it, and a hit by a creature out of
// sight marks the screen's edge toward it.
void WireHitFeedback(GameScene& s) {
  if (s.playerController) AddHitFlash(*s.player, *s.playerController);
  for (EnemyController* bot : s.enemies) AddHitFlash(bot->gameObject(), *bot);
  CameraShake* shake = s.cameraShake;
  PlayerHitNumbers* numbers = s.playerHitNumbers;
  HitDirectionMarks* marks = s.hitMarks;
  // The scene's own objects are never destroyed: this listener stays for the game's life.
  s.gameLogic->healthChanged.Add([shake, numbers, marks](const HealthChange& change) {
    if (!change.harm()) return;
    if (!change.bot && numbers) numbers->Show(ToInt(std::ceil(change.before - change.after)));
    if (!change.by) return;
    if (!change.bot && marks) marks->Hit(*change.by);
    GameLogic* logic = GameLogic::LinkOnObj;
    GameObject* hit = change.bot ? &change.bot->gameObject()
                                 : (logic && logic->plController ? &logic->plController->gameObject() : nullptr);
    if (!hit) return;
    if (auto* flash = hit->GetComponent<HitFlash>()) flash->Flash();
    if (!change.bot && shake) shake->Kick(kShakePerHit);
  });
}

Text& Label(World& world, GameObject& parent, const char* name, Vec2 anchor, Vec2 center, Vec2 size,
            const std::string& text, float fontSize, TextAlign align = TextAlign::Center) {
  GameObject& o = world.CreateObject(name, &parent);
  PlaceWidget(o, anchor, center, size);
  Text& t = AddLabel(o, text, fontSize);
  t.align = align;
  t.setRichText(false);
  return t;
}

// The leaderboard in the top left corner: a caption, five rows, and the player's own
// row below a gap when it is not among them.
void BuildLeaderboard(World& world, GameScene& s) {
  constexpr float kWidth = 300.0f;
  constexpr float kRowHeight = 30.0f;
  constexpr float kTop = -44.0f;  // the first row's centre, from the panel's top
  constexpr float kGap = 8.0f;
  const float height = -kTop + kRowHeight * (Leaderboard::kRows + 1) + kGap + 4.0f;
  GameObject& panel = world.CreateObject("objLeaderboard", s.objGameInterface);
  PlaceWidget(panel, {0.0f, 1.0f}, {16.0f + kWidth / 2, -16.0f - height / 2}, {kWidth, height});
  Image& back = *panel.AddComponent<Image>();
  back.picture = "ui/panel";
  back.color = kHudPanel;
  back.raycastTarget = false;
  auto* board = panel.AddComponent<Leaderboard>();

  const Vec2 topLeft{0.0f, 1.0f};
  // The captions' boxes take their text raised to the 12-point floor on the smallest
  // window, still clear of the first row.
  constexpr float kCaptionY = -16.0f;
  constexpr float kCaptionHeight = 30.0f;
  Text& caption = Label(world, panel, "LeaderboardCaption", topLeft, {110.0f, kCaptionY}, {200.0f, kCaptionHeight},
                        "LEADERS", 17.0f, TextAlign::Left);
  caption.bold = true;
  caption.color = kCaptionBlue;
  Label(world, panel, "LeaderboardLevelCaption", topLeft, {214.0f, kCaptionY}, {44.0f, kCaptionHeight}, "LV", 17.0f)
      .color = kCaptionBlue;
  Label(world, panel, "LeaderboardKillsCaption", topLeft, {268.0f, kCaptionY}, {44.0f, kCaptionHeight}, "KO", 17.0f)
      .color = kCaptionBlue;

  auto row = [&](const std::string& name, float y) {
    Leaderboard::Row r;
    GameObject& o = world.CreateObject(name, &panel);
    PlaceWidget(o, topLeft, {kWidth / 2, y}, {kWidth - 12.0f, kRowHeight - 2.0f});
    r.back = o.AddComponent<Image>();
    r.back->picture = "ui/panel";
    r.back->color = Color{0.42f, 0.28f, 0.04f, 0.0f};  // dark amber: the gold text reads on it
    r.back->raycastTarget = false;
    r.name = &Label(world, o, "txtName", {0.0f, 0.5f}, {92.0f, 0.0f}, {172.0f, kRowHeight}, "", 20.0f,
                    TextAlign::Left);
    r.name->ellipsis = true;
    r.level = &Label(world, o, "txtLevel", {0.0f, 0.5f}, {208.0f, 0.0f}, {44.0f, kRowHeight}, "", 20.0f);
    r.level->bold = true;
    r.kills = &Label(world, o, "txtKills", {0.0f, 0.5f}, {262.0f, 0.0f}, {40.0f, kRowHeight}, "", 20.0f);
    return r;
  };
  for (std::size_t i = 0; i < Leaderboard::kRows; ++i)
    board->rows.push_back(row("LeaderboardRow" + std::to_string(i + 1), kTop - kRowHeight * static_cast<float>(i)));
  board->playerRow = row("LeaderboardPlayerRow", kTop - kRowHeight * Leaderboard::kRows - kGap);
  s.leaderboard = board;
}

// The minimap in the top right corner, left of the pause button: the arena's square on
// dark glass, then the zones, the bots and the player.
void BuildMinimap(World& world, GameScene& s) {
  constexpr float kMap = 150.0f;
  constexpr float kFrame = 14.0f;
  GameObject& map = world.CreateObject("objMinimap", s.objGameInterface);
  PlaceWidget(map, {1.0f, 1.0f}, {-112.0f - kMap / 2, -16.0f - (kMap + kFrame) / 2},
              {kMap + kFrame, kMap + kFrame});
  Image& back = *map.AddComponent<Image>();
  back.picture = "ui/mapPanel";
  back.raycastTarget = false;
  GameObject& arena = world.CreateObject("MinimapArena", &map);
  PlaceWidget(arena, {0.5f, 0.5f}, {0.0f, 0.0f}, {kMap, kMap});
  Image& sand = *arena.AddComponent<Image>();
  sand.color = Color{0.86f, 0.76f, 0.52f, 0.3f};
  sand.raycastTarget = false;
  auto* minimap = map.AddComponent<Minimap>();
  minimap->mapSize = kMap;
  minimap->arenaHalf = kArenaHalfSize;
  minimap->zones = &world.CreateObject("MinimapZones", &map);
  auto dot = [&](const char* name) {
    GameObject& o = world.CreateObject(name, &map);
    PlaceWidget(o, {0.5f, 0.5f}, {0.0f, 0.0f}, {minimap->dotSize, minimap->dotSize});
    Image& img = *o.AddComponent<Image>();
    img.picture = "ui/mapDot";
    img.raycastTarget = false;
    return &img;
  };
  for (std::size_t i = 0; i < s.bots.size(); ++i) minimap->botDots.push_back(dot("MinimapBot"));
  // The player's ring, then its dot over it, in the player's own colour.
  minimap->playerRing = dot("MinimapPlayerRing");
  minimap->playerRing->picture = "ui/mapRing";
  minimap->playerRing->color = Minimap::kPlayer;
  minimap->playerDot = dot("MinimapPlayer");
  minimap->playerDot->color = Minimap::kPlayer;
  s.minimap = minimap;
}

// A pulsing red ring under every bot that could kill the player within a few hits.
void BuildThreatMarks(World& world, GameScene& s) {
  for (EnemyController* bot : s.enemies) {
    GameObject& o = world.CreateObject("objThreatRing", &bot->gameObject());
    auto* ring = o.AddComponent<SpriteRenderer>();
    ring->sprite = Sprite{"ui/dangerRing"};
    ring->size = {1.9f, 1.9f};
    ring->sortingOrder = 9;  // under the creatures
    ring->SetEnabled(false);
    auto* mark = o.AddComponent<ThreatMark>();
    mark->bot = bot;
    mark->player = s.playerController;
    mark->ring = ring;
  }
}

// The first round's hints: a dark bubble with a line each, where the thing is done.
void BuildHints(World& world, GameScene& s) {
  auto hint = [&](const char* name, Vec2 anchor, Vec2 center, float width, const std::string& text,
                  const std::string& touch) {
    GameObject& o = world.CreateObject(name, s.objGameInterface);
    PlaceWidget(o, anchor, center, {width, 52.0f});
    Image& back = *o.AddComponent<Image>();
    back.picture = "ui/panel";
    back.color = Color{0.05f, 0.08f, 0.15f, 0.8f};
    back.raycastTarget = false;
    Text& t = Label(world, o, "txtHint", {0.5f, 0.5f}, {0.0f, 0.0f}, {width - 16.0f, 48.0f}, text, 24.0f);
    t.bold = true;
    t.color = Leaderboard::kPlayerColor;
    s.hintWordings.push_back({&t, text, touch});
    o.SetActive(false);
    return &o;
  };
  GameObject& o = world.CreateObject("FirstRoundHints");
  auto* hints = o.AddComponent<FirstRoundHints>();
  hints->hintSteer = hint("hintSteer", {0.0f, 0.0f}, {300.0f, 200.0f}, 530.0f,
                          "Drag here or use WASD to steer", "Drag here to steer");
  // Each over its button; the bite's a step higher, so the two never meet however
  // wide a small screen draws them.
  hints->hintBoost = hint("hintBoost", {1.0f, 0.0f}, {-140.0f, 262.0f}, 270.0f, "Boost (Space) \u2193",
                          "Boost \u2193");
  hints->hintBite = hint("hintBite", {1.0f, 0.0f}, {-320.0f, 318.0f}, 180.0f, "Bite (Z) \u2193",
                         "Bite \u2193");
}

// The nickname over the player's monster and its health number beside the bar under it.
void BuildPlayerTag(World& world, GameScene& s) {
  auto* tag = s.player->AddComponent<PlayerTag>();
  tag->player = s.playerController;
  tag->nickNameSource = s.txtPlayerNickName;

  GameObject& name = world.CreateObject("txtPlayerName", s.player);
  name.AddComponent<WorldLabel>()->offset = {0.0f, 0.95f};
  PlaceWidget(name, {0.5f, 0.5f}, {0.0f, 0.0f}, {240.0f, 28.0f});
  Text& nameText = AddLabel(name, "", 21.0f);
  nameText.bold = true;
  nameText.setRichText(false);
  nameText.color = Leaderboard::kPlayerColor;
  tag->nickName = &nameText;

  // The bar under the player is 100 reference pixels wide, centred: the number starts
  // just right of its end.
  GameObject& health = world.CreateObject("txtPlayerHealth", s.player);
  health.AddComponent<WorldLabel>()->offset = {1.32f, -0.9f};
  PlaceWidget(health, {0.5f, 0.5f}, {0.0f, 0.0f}, {64.0f, 26.0f});
  Text& healthText = AddLabel(health, "", 20.0f);
  healthText.bold = true;
  healthText.align = TextAlign::Left;
  healthText.setRichText(false);
  tag->health = &healthText;
  if (s.trsHPBarUnderPlayer) tag->healthBar = s.trsHPBarUnderPlayer->GetComponent<Image>();
}

// A ring in the player's own colour under its monster, which no bot wears: it picks the
// player out of a crowd at a glance.
void BuildPlayerRing(World& world, GameScene& s) {
  GameObject& o = world.CreateObject("objPlayerRing", s.player);
  auto* ring = o.AddComponent<SpriteRenderer>();
  ring->sprite = Sprite{"ui/playerRing"};
  ring->size = {2.0f, 2.0f};
  ring->color = Minimap::kPlayer;
  ring->sortingOrder = 9;  // under the creatures, as the bots' danger rings
}

// The player's own damage numbers, children of its monster as a bot's are of the bot.
void BuildPlayerHitNumbers(World& world, GameScene& s) {
  auto* numbers = s.player->AddComponent<PlayerHitNumbers>();
  for (int i = 0; i < kPlayerHitNumbers; ++i) {
    GameObject& label = world.CreateObject("PlayerDamageTxt", s.player);
    auto* anchor = label.AddComponent<WorldLabel>();
    anchor->offset = kPlayerNumberOffset;
    PlaceWidget(label, {0.5f, 0.5f}, {0.0f, 0.0f}, {160.0f, 40.0f});
    Text& text = AddLabel(label, "", 32.0f);
    text.bold = true;
    text.setRichText(false);
    auto* look = label.AddComponent<DamageLabelLook>();
    look->text = &text;
    look->label = anchor;
    look->baseOffset = kPlayerNumberOffset;
    look->plain = kPlayerHitColor;
    label.SetActive(false);
    numbers->labels.push_back({&label, &text, look});
  }
  s.playerHitNumbers = numbers;
}

// The glows at the screen's edge toward an attacker out of sight: under the round's
// other widgets, so the stick and the buttons stay readable over them.
void BuildHitMarks(World& world, GameScene& s) {
  GameObject& o = world.CreateObject("HitDirectionMarks");
  auto* marks = o.AddComponent<HitDirectionMarks>();
  GameObject* layer = s.objGameInterface->FindChild("objHitMarks");
  for (int i = 0; i < 3; ++i) {
    GameObject& m = world.CreateObject("objHitMark", layer ? layer : s.objGameInterface);
    PlaceWidget(m, {0.5f, 0.5f}, {0.0f, 0.0f}, {190.0f, 190.0f});
    Image& img = AddPicture(m, "ui/hitGlow", Color{1.0f, 0.16f, 0.1f, 0.85f});
    img.raycastTarget = false;
    m.SetActive(false);
    marks->marks.push_back(&img);
  }
  s.hitMarks = marks;
}

// The seconds left of the boost's cooldown, big in the middle of its button.
void BuildBoostSeconds(World& world, GameScene& s) {
  GameObject& o = world.CreateObject("txtBoostSeconds", &s.btnTempSpeed->gameObject());
  PlaceWidget(o, {0.5f, 0.5f}, {0.0f, 0.0f}, {130.0f, 80.0f});
  Text& t = AddLabel(o, "", 56.0f);
  t.bold = true;
  t.setRichText(false);
  t.color = Color{1.0f, 1.0f, 1.0f, 1.0f};
  o.SetActive(false);
  auto* look = s.btnTempSpeed->gameObject().AddComponent<BoostSeconds>();
  look->player = s.playerController;
  look->seconds = &t;
  s.txtBoostSeconds = &t;
}

// The walls drawn where their bodies are, and water all around beyond them.
void BuildArenaEdge(World& world, GameScene& s) {
  GameObject& water = world.CreateObject("ArenaWater", s.objGamePlay);
  water.setLocalPosition({0.0f, 0.0f, 2.0f});
  auto* w = water.AddComponent<SpriteRenderer>();
  w->sprite = Sprite{"arena/water"};
  const float across = 2.0f * (kArenaHalfSize + kWaterReach);
  w->size = {across, across};
  w->sortingOrder = -1;
  for (GameObject* wall : s.levelBorders) {
    const Vec3 at = wall->localPosition();
    const bool upright = at.x != 0.0f;  // the left and right walls
    GameObject& look = world.CreateObject("WallLook", wall);
    // The stone picture runs along its width: the upright walls turn it a quarter. The
    // body is thicker than the picture; the picture lines the field's side of it.
    if (upright) look.setLocalRotationZ(90.0f);
    if (const auto* body = wall->GetComponent<PhysicsBody>()) {
      const float inward = (upright ? body->halfExtents.x : body->halfExtents.y) - kWallThickness / 2;
      const float side = (upright ? at.x : at.y) > 0.0f ? -1.0f : 1.0f;
      look.setLocalPosition(upright ? Vec3{side * inward, 0.0f, 0.0f} : Vec3{0.0f, side * inward, 0.0f});
    }
    auto* r = look.AddComponent<SpriteRenderer>();
    r->sprite = Sprite{"arena/border"};
    r->size = {2.0f * (kArenaHalfSize + kWallThickness), kWallThickness};
    r->sortingOrder = 1;
  }
}

// The round summary, left of the end-of-round panel: a caption, a line per figure
// (name on the left, value on the right), and who ended the round across the foot.
void BuildRoundSummary(World& world, GameScene& s) {
  constexpr float kWidth = kRoundSummaryWidth;
  constexpr float kHeight = kEndGamePanelSize.y;
  constexpr float kLine = 36.0f;
  constexpr float kPanelHalf = kEndGamePanelSize.x / 2;
  GameObject& panel = world.CreateObject("objRoundSummary", s.objEndGameMenu);
  // Centred on the same line as the end-of-round panel beside it.
  PlaceWidget(panel, {0.5f, 0.5f}, {-(kPanelHalf + kRoundSummaryGap + kWidth / 2), kEndGamePanelCentre.y},
              {kWidth, kHeight});
  Image& back = *panel.AddComponent<Image>();
  back.picture = "ui/panel";
  back.color = Color{0.16f, 0.22f, 0.36f, 0.95f};
  back.raycastTarget = false;
  auto* view = panel.AddComponent<RoundSummaryPanel>();

  // Captions short enough that the longest values (999:59, +9 999 999) stand beside
  // them on the narrowest canvas, where small text is drawn at the floor size.
  const Vec2 top{0.5f, 1.0f};
  Text& caption = Label(world, panel, "SummaryCaption", top, {0.0f, -32.0f}, {kWidth - 30.0f, 36.0f}, "THIS ROUND",
                        24.0f);
  caption.bold = true;
  caption.color = kCaptionBlue;
  float y = -72.0f;
  const Color name{0.86f, 0.9f, 0.97f, 1.0f};
  auto line = [&](const char* object, const char* text, Color valueColor = Color{1.0f, 1.0f, 1.0f, 1.0f}) {
    Label(world, panel, "SummaryLine", top, {0.0f, y}, {kWidth - 36.0f, kLine}, text, 21.0f, TextAlign::Left).color =
        name;
    Text& value = Label(world, panel, object, top, {0.0f, y}, {kWidth - 36.0f, kLine}, "", 23.0f, TextAlign::Right);
    value.bold = true;
    value.color = valueColor;
    y -= kLine;
    return &value;
  };
  const Color green{0.45f, 0.95f, 0.45f, 1.0f};
  view->txtTime = line("txtSummaryTime", "Survived");
  view->txtFood = line("txtSummaryFood", "Food eaten");
  view->txtBitten = line("txtSummaryBitten", "Bots bitten");
  view->txtDna = line("txtSummaryDna", "DNA", green);
  view->txtBonus = line("txtSummaryBonus", "Bonus", green);
  view->txtBestTime = line("txtSummaryBestTime", "Best time", Leaderboard::kPlayerColor);
  view->txtBestDna = line("txtSummaryBestDna", "Best DNA", Leaderboard::kPlayerColor);
  y -= 4.0f;
  Label(world, panel, "SummaryLine", top, {0.0f, y}, {kWidth - 36.0f, kLine}, "Ended by", 21.0f, TextAlign::Left)
      .color = name;
  // The longest bot name and its level take two lines on a small screen.
  view->txtEndedBy = &Label(world, panel, "txtSummaryEndedBy", top, {0.0f, y - 44.0f}, {kWidth - 36.0f, 60.0f}, "",
                            22.0f, TextAlign::Right);
  view->txtEndedBy->bold = true;
  view->txtEndedBy->bestFit = true;
  view->txtEndedBy->color = Color{1.0f, 0.55f, 0.5f, 1.0f};
  // Two lines when it names both bests on a small screen.
  Text& best = Label(world, panel, "txtSummaryNewBest", {0.5f, 0.0f}, {0.0f, 40.0f}, {kWidth - 30.0f, 66.0f}, "",
                     22.0f);
  best.bold = true;
  best.color = Leaderboard::kPlayerColor;
  view->txtNewBest = &best;
}

// Straight into a new round from the end-of-round screen: the finished round is left as
// the exit leaves it, then the play button's own steps run. The rating prompt waits for
// a way back to the menu (exit, no thanks): trying again is not one.
void BuildTryAgain(World& world, GameScene& s) {
  Button& again = AddPictureButton(world, *s.objEndGameMenu, "TryAgain", "ui/button", "PLAY AGAIN", {0.5f, 0.5f},
                                   {155.0f, -97.0f}, {290.0f, 100.0f});
  Button* play = s.butStartGame;
  again.AddListener([play] {
    if (FBAnalyticsManager::Link) FBAnalyticsManager::Link->SendAnalitycClickTryAgain();
    if (GameManager::Link) GameManager::Link->ExitToMenu();
    if (GameLogic::LinkOnObj) GameLogic::LinkOnObj->showInterface(GameLogic::INTERFACE_MAIN_MENU);
    FBAnalyticsManager::QuietButtons quiet;
    if (play && play->clickable()) play->Click();
  });
}

}  // namespace

void WireRoundHud(World& world, GameScene& s) {
  GameObject& tally = world.CreateObject("RoundTally");
  s.roundTally = tally.AddComponent<RoundTally>();
  GameObject& shake = world.CreateObject("CameraShake");
  s.cameraShake = shake.AddComponent<CameraShake>();
  if (s.player) BuildPlayerHitNumbers(world, s);
  if (s.objGameInterface) BuildHitMarks(world, s);
  if (s.gameLogic) WireHitFeedback(s);
  if (s.objGameInterface) BuildLeaderboard(world, s);
  if (s.objGameInterface) BuildMinimap(world, s);
  if (s.objGameInterface) BuildHints(world, s);
  BuildThreatMarks(world, s);
  if (s.objGamePlay) {
    auto* declutter = s.objGamePlay->AddComponent<NameDeclutter>();
    declutter->bots = s.enemies;
    declutter->player = s.player;
  }
  if (s.player) BuildPlayerTag(world, s);
  if (s.player) BuildPlayerRing(world, s);
  if (s.btnTempSpeed) BuildBoostSeconds(world, s);
  if (s.objGamePlay) BuildArenaEdge(world, s);
  if (s.objEndGameMenu) BuildRoundSummary(world, s);
  if (s.objEndGameMenu && s.butStartGame) BuildTryAgain(world, s);
}

}  // namespace ma
