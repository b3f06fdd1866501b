/*
 * Dresses a monster by choosing a picture for each body part from its improvement levels and
 * placing the outer parts around the body. changeSkin finds the part renderers through the
 * object's tag, remembers them, and puts on pictures from the sets currently loaded. Those sets
 * are shared by all dressings, so a bot's random set is replaced by the stored monster's before
 * changeSkin ends. ChangeSkin then works on whichever monster was dressed last.
 */
#include "meta/SkinController.h"

#include <spdlog/spdlog.h>

#include "creatures/EnemyController.h"
#include "creatures/PlayerController.h"
#include "meta/MenuMonsterController.h"
#include "meta/last_monster.h"
#include "meta/skin_rules.h"
#include "platform/runtime/game_object.h"
#include "platform/base/random.h"
#include "platform/services/services.h"
#include "platform/runtime/world.h"

namespace ma {
namespace {

// Where the outer parts sit around the body.
constexpr Vec2 kDamageLeftAt{-0.398f, 0.133f};
constexpr Vec2 kDamageRightAt{0.398f, 0.133f};
constexpr Vec2 kSpeedLeftAt{-0.199f, -0.405f};
constexpr Vec2 kSpeedRightAt{0.199f, -0.406f};
constexpr Vec2 kTailAt{-0.002f, -0.598f};

// Part depths: lower is drawn in front.
constexpr float kBehind = 0.1f;
constexpr float kInFront = -0.1f;

void PlaceAt(SpriteRenderer* renderer, Vec2 at, float depth) {
  if (renderer) renderer->gameObject().setLocalPosition({at.x, at.y, depth});
}

struct Renderers {
  SpriteRenderer* damageLeft;
  SpriteRenderer* damageRight;
  SpriteRenderer* body;
  SpriteRenderer* speedLeft;
  SpriteRenderer* speedRight;
  SpriteRenderer* tail;
};

// The three controllers name their part renderers alike, so one template reads them all. The
// values are matched by position and must keep the order of the fields in Renderers.
template <typename Holder>
Renderers RenderersOf(const Holder& h) {
  return {h.sprDamageLeft, h.sprDamageRight, h.sprBody, h.sprSpeedLeft, h.sprSpeedRight, h.sprTail};
}

}  // namespace

SkinController::~SkinController() {
  if (Link == this) Link = nullptr;
}

void SkinController::Awake() { Link = this; }

void SkinController::Start() { UseSetsOf(lastMonster()); }

std::int32_t SkinController::lastMonster() {
  const PreferenceStore* prefs = world().services().prefs;
  return prefs ? StoredLastMonster(*prefs, loggedStored_) : 0;
}

void SkinController::UseSetsOf(std::int32_t monster) {
  // Without any sets the lists already loaded stay as they are.
  if (monsterSkins.empty()) return;
  if (monster < 0 || static_cast<std::size_t>(monster) >= monsterSkins.size()) {
    // Warned about once per component, as dressing happens often; the fallback to the first set
    // applies every time.
    if (!loggedMonster_) spdlog::warn("skins: no picture set for monster {}, the first one is worn", monster);
    loggedMonster_ = true;
    monster = 0;
  }
  const MonsterSkin& skin = monsterSkins[static_cast<std::size_t>(monster)];
  sprDamage = skin.sprDamage;
  sprBody = skin.sprBody;
  sprSpeed = skin.sprSpeed;
  sprTail = skin.sprTail;
}

void SkinController::Picture(SpriteRenderer* renderer, const std::vector<Sprite>& list, std::int32_t index) {
  if (!renderer) return;
  const auto at = ClampPictureIndex(index, list.size());
  if (!at) return;
  // A negative index turns into a huge unsigned number here, so it differs from the clamped one
  // and is reported like an index past the end.
  if (*at != static_cast<std::size_t>(index) && !loggedIndex_) {
    spdlog::warn("skins: picture {} is outside a list of {}, the nearest end is worn", index, list.size());
    loggedIndex_ = true;
  }
  renderer->sprite = list[*at];
}

void SkinController::ApplyPictures() {
  Picture(objSprDamageLeft, sprDamage, elem_dmg_index);
  Picture(objSprDamageRight, sprDamage, elem_dmg_index);
  Picture(objSprBody, sprBody, elem_body_index);
  Picture(objSprSpeedLeft, sprSpeed, elem_speed_index);
  Picture(objSprSpeedRight, sprSpeed, elem_speed_index);
  // The tail has no level of its own and follows the speed level.
  Picture(objSprTail, sprTail, elem_speed_index);
}

void SkinController::changeSkin(GameObject& objMonster, std::int32_t impro_damage, std::int32_t impro_body,
                                std::int32_t impro_speed) {
  elem_dmg_index = SkinPictureIndex(impro_damage);
  elem_body_index = SkinPictureIndex(impro_body);
  elem_speed_index = SkinPictureIndex(impro_speed);

  const std::int32_t last = lastMonster();
  // A dressing before this component's start still wears the right monster.
  if (sprBody.empty()) UseSetsOf(last);

  Renderers r{};
  float depth = kBehind;
  // Monster 1 wears its tail on the opposite side of the body from its other parts, here and in
  // the menu case below.
  float tailDepth = last == 1 ? kInFront : kBehind;
  const std::string& tag = objMonster.tag();
  if (tag == "Player") {
    const auto* player = objMonster.GetComponent<PlayerController>();
    if (!player) return;
    r = RenderersOf(*player);
  } else if (tag == "Enemy") {
    const auto* bot = objMonster.GetComponent<EnemyController>();
    if (!bot) return;
    Random* random = world().services().random;
    // Each bot draws its own set at random, or wears the first when there is no random source.
    UseSetsOf(random ? random->Range(0, static_cast<int>(monsterSkins.size())) : 0);
    r = RenderersOf(*bot);
  } else if (tag == "MenuMonster") {
    const auto* menu = objMonster.GetComponent<MenuMonsterController>();
    if (!menu) return;
    r = RenderersOf(*menu);
    // The menu monster uses the opposite depths from the player and the bots.
    depth = kInFront;
    tailDepth = last == 1 ? kBehind : kInFront;
  } else {
    return;
  }
  objSprDamageLeft = r.damageLeft;
  objSprDamageRight = r.damageRight;
  objSprBody = r.body;
  objSprSpeedLeft = r.speedLeft;
  objSprSpeedRight = r.speedRight;
  objSprTail = r.tail;

  // The body is not moved: the other parts are placed around it.
  PlaceAt(objSprDamageLeft, kDamageLeftAt, depth);
  PlaceAt(objSprDamageRight, kDamageRightAt, depth);
  PlaceAt(objSprSpeedLeft, kSpeedLeftAt, depth);
  PlaceAt(objSprSpeedRight, kSpeedRightAt, depth);
  PlaceAt(objSprTail, kTailAt, tailDepth);
  ApplyPictures();
  // Undoes a bot's draw; without this the next player or menu dressing would wear the bot's
  // pictures.
  UseSetsOf(last);
}

// Swaps the set only: the picture indices, renderers and part positions stay those of the last
// changeSkin.
void SkinController::ChangeSkin(std::int32_t lastSkin) {
  UseSetsOf(lastSkin);
  ApplyPictures();
}

}  // namespace ma
