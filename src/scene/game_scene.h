#pragma once
// Builds the whole game scene into a World that is still loading: the screens on the
// 1280 × 720 canvas, the arena with its food, monster-food and bot pools, the player's
// creature, and the game flow controller with the remote settings, wired together.
// The real game and the tests use this same builder; tests pass small counts.

#include <array>
#include <string>
#include <vector>

#include "platform/runtime/input_bindings.h"

#include "creatures/MonstersBattle.h"
#include "platform/base/math.h"

namespace ma {

// Half the arena's side in world units (the walls, the floor, the minimap and the
// water around it), before the benchmarks' arena scale.
inline constexpr float kArenaHalfSize = 25.0f;

class SoundLibrary;

class AdsManager;
class FBAnalyticsManager;
class AnimController;
class CameraShake;
class HitDirectionMarks;
class PlayerHitNumbers;
class Leaderboard;
class Minimap;
class PauseMenu;
class RoundTally;
class Animator;
class Button;
class DamageTxtManager;
class GI_MenuEndGameButtonsPanel;
class GameInterfaceController;
class MarkController;
class MenuInterfaceController;
class EnemyController;
class GameLogic;
class GameObject;
class Image;
class InputField;
class LevelBadge;
class MenuMonsterController;
class MonstersManager;
class PhysicsBody;
class PlayerController;
class RemoteSettingHelper;
class SpawnerDeadZone;
class GameManager;
class ShopController;
class SoundManager;
class SkinController;
class Text;
class World;

struct SceneConfig {
  int bots = 30;
  int food = 200;
  int monsterFood = 30;
  // Food looks "food/0" .. "food/<n-1>".
  int foodSprites = 5;
  // The battle mode: bites, or eating and evading only.
  MonstersBattle::gameMode battleMode = MonstersBattle::gameMode::AddBites;
  // The game's synthesised sounds; none gives a silent scene (tests).
  const SoundLibrary* sounds = nullptr;
  // The record cannot be written this session: a notice says so on every screen.
  bool recordNotSaved = false;
};

// The key objects and components of a built scene. Everything is owned by the World.
struct GameScene {
  World* world = nullptr;
  GameObject* gameLogicObject = nullptr;
  GameLogic* gameLogic = nullptr;
  RemoteSettingHelper* remoteSettings = nullptr;
  AdsManager* ads = nullptr;
  FBAnalyticsManager* analytics = nullptr;

  GameObject* canvas = nullptr;
  GameObject* objMainMenu = nullptr;
  GameObject* objGameInterface = nullptr;
  GameObject* objEndGameMenu = nullptr;
  GameObject* objRecommendGame = nullptr;
  GameObject* objUIMonster = nullptr;
  GameObject* objMenuMonster = nullptr;
  Text* txtPlayerNickName = nullptr;
  InputField* txtPlayerNickNameField = nullptr;
  Button* butStartGame = nullptr;
  Button* btnTempSpeed = nullptr;
  Image* objTmpSpeedAvailable = nullptr;

  GameObject* objGamePlay = nullptr;
  std::vector<GameObject*> levelBorders;
  GameObject* foodPool = nullptr;
  GameObject* monsterFoodPool = nullptr;
  GameObject* enemyPool = nullptr;
  std::vector<GameObject*> food;
  std::vector<GameObject*> monsterFood;
  std::vector<GameObject*> bots;
  std::vector<EnemyController*> enemies;
  std::vector<LevelBadge*> levelBadges;  // one per bot, beside its name

  GameObject* player = nullptr;
  GameObject* playerBody = nullptr;  // the bodyTransform child
  PlayerController* playerController = nullptr;
  AnimController* animController = nullptr;
  Animator* playerAnimator = nullptr;
  PhysicsBody* playerPhysics = nullptr;
  GameObject* objParticleBubbles = nullptr;
  GameObject* trsHPBarUnderPlayer = nullptr;

  // The menus and the round's feedback.
  MenuInterfaceController* menuInterface = nullptr;
  MarkController* markController = nullptr;
  GameInterfaceController* gameInterfaceController = nullptr;
  DamageTxtManager* damageTxtManager = nullptr;
  SoundManager* soundManager = nullptr;
  GameObject* poolDamageTxts = nullptr;  // idle damage numbers
  GI_MenuEndGameButtonsPanel* endGameButtons = nullptr;
  GameManager* gameManager = nullptr;
  SpawnerDeadZone* spawner = nullptr;
  GameObject* deadZones = nullptr;        // the zones' parent
  GameObject* deadZoneTemplate = nullptr;
  // The skins, the roster and the shop.
  SkinController* skinController = nullptr;
  MenuMonsterController* menuMonsterController = nullptr;
  MonstersManager* monstersManager = nullptr;
  ShopController* shopController = nullptr;
  GameObject* objShop = nullptr;             // the shop panel of the main menu
  GameObject* subConfirmMenuBuy = nullptr;   // its confirmation sub-menu
  GameObject* objRoster = nullptr;           // the arrows and the lock and unlock panels
  RoundTally* roundTally = nullptr;
  Leaderboard* leaderboard = nullptr;
  Minimap* minimap = nullptr;
  CameraShake* cameraShake = nullptr;  // the window and the page add its offset to the camera
  PlayerHitNumbers* playerHitNumbers = nullptr;  // the damage the player takes, over it
  HitDirectionMarks* hitMarks = nullptr;  // the hosts tell it what the camera shows
  Text* txtBoostSeconds = nullptr;         // the boost's cooldown over its button
  // The first round's hints, worded for keys or for a touch screen (the presenter
  // picks one when the screen is known).
  struct HintWording {
    Text* text = nullptr;
    std::string keys;
    std::string touch;
  };
  std::vector<HintWording> hintWordings;
  PauseMenu* pauseMenu = nullptr;
  Button* butWatchReplay = nullptr;  // WATCH REPLAY on the end-of-round screen (the host gives its action)
  Button* butReplays = nullptr;        // REPLAYS in the main menu: opens the list of kept replays
  GameObject* objReplayList = nullptr;
  std::vector<Button*> keptReplayRows;  // the list's rows (the host fills them)
  std::vector<Text*> keptReplayLabels;
  // Every key and pad button (scene/game_bindings.h): the window reads its devices'
  // side, the host clicks the buttons of a released key before every frame.
  InputBindings bindings;
};

// One of the six parts of a creature: its object, the art part it wears, its local
// position (lower z in front) and size around a 1 × 1 body, and whether its picture is
// drawn mirrored.
struct CreaturePart {
  const char* object;
  const char* part;
  Vec3 local;
  Vec2 size;
  bool mirrored;
};
// Damage left and right, body, speed left and right, tail.
const std::array<CreaturePart, 6>& CreatureParts();

// Picture names of the creatures' parts: "monster/<m>/<part>/<tier>".
std::string MonsterPartPicture(int monster, const std::string& part, int tier);

// Builds the scene; call before world.FinishLoading().
GameScene BuildGameScene(World& world, const SceneConfig& config = {});

}  // namespace ma
