/*
 * Gathers the monster roster, the improvement prices and the worn pictures into one object, each
 * part added only when its controller is in the scene, so a scene with none of them gives an empty
 * object. The skin controller is used twice: for the starting levels inside the roster and for the
 * looks. Part and Parts turn sprite renderers into JSON for both the player and the menu's
 * monster.
 */
#include "app/reports/meta_state.h"

#include <nlohmann/json.hpp>

#include "core/GameLogic.h"
#include "creatures/EnemyController.h"
#include "creatures/PlayerController.h"
#include "meta/MenuMonsterController.h"
#include "meta/MonstersManager.h"
#include "meta/ShopController.h"
#include "meta/SkinController.h"
#include "platform/runtime/game_object.h"
#include "platform/runtime/sprite_renderer.h"
#include "app/reports/state_number.h"

namespace ma {
namespace {

nlohmann::json Part(const SpriteRenderer* r) {
  // An unset renderer becomes null under its own key, so the six keys of Parts are present
  // whatever is missing.
  if (!r) return nullptr;
  const Vec3 at = r->gameObject().localPosition();
  return {{"picture", r->sprite.name},
          {"flipX", r->flipX},
          {"localPosition", {StateNumber(at.x), StateNumber(at.y), StateNumber(at.z)}}};
}

// Works on field names alone, so the player and the menu's monster need no common base class;
// renaming one of these six fields in either type breaks the build here.
template <typename Holder>
nlohmann::json Parts(const Holder& h) {
  return {{"sprDamageLeft", Part(h.sprDamageLeft)}, {"sprDamageRight", Part(h.sprDamageRight)},
          {"sprBody", Part(h.sprBody)},             {"sprSpeedLeft", Part(h.sprSpeedLeft)},
          {"sprSpeedRight", Part(h.sprSpeedRight)}, {"sprTail", Part(h.sprTail)}};
}

}  // namespace

nlohmann::json MetaStateJson(const GameScene& s) {
  nlohmann::json state = nlohmann::json::object();
  if (const MonstersManager* m = s.monstersManager) {
    state["currentMonster"] = m->currentMonster;
    state["mainLevel"] = m->mainLevel;
    state["roster"] = {
        {"Monsters", StateActive(m->Monsters)},
        {"ButtonPlay", StateActive(m->ButtonPlay)},
        {"LockSecondMonster", StateActive(m->LockSecondMonster)},
        {"LockThirdMonster", StateActive(m->LockThirdMonster)},
        {"unlockSecondMonster", StateActive(m->unlockSecondMonster)},
        {"unlockThirdMonster", StateActive(m->unlockThirdMonster)},
        {"arrStartFreq", {StateNumber(m->arrStartFreq[0]), StateNumber(m->arrStartFreq[1]),
                          StateNumber(m->arrStartFreq[2])}},
    };
    // The damage, health and speed levels each monster starts with.
    if (const SkinController* skins = s.skinController) {
      nlohmann::json start = nlohmann::json::array();
      for (const MonsterSkin& skin : skins->monsterSkins) start.push_back(skin.startImproves);
      // This has to follow the assignment of state["roster"] above, which replaces the whole value
      // and would wipe the levels if it came later. Without a roster manager the levels are not
      // reported at all.
      state["roster"]["startImproves"] = start;
    }
  }
  if (const ShopController* shop = s.shopController) {
    // The prices are asked of the shop for each improvement at the time of the call and not stored
    // here.
    state["prices"] = {{"damage", shop->getCostImpro(GameLogic::IMPROVE_DAMAGE)},
                       {"health", shop->getCostImpro(GameLogic::IMPROVE_HEALTH)},
                       {"speed", shop->getCostImpro(GameLogic::IMPROVE_SPEED)}};
    state["shop"] = {{"subConfirmMenuBuy", StateActive(shop->subConfirmMenuBuy)}};
  }
  if (const SkinController* skins = s.skinController) {
    nlohmann::json looks = {{"elem_dmg_index", skins->elem_dmg_index},
                            {"elem_body_index", skins->elem_body_index},
                            {"elem_speed_index", skins->elem_speed_index}};
    if (s.playerController) looks["player"] = Parts(*s.playerController);
    if (s.menuMonsterController) looks["menuMonster"] = Parts(*s.menuMonsterController);
    // Each bot's body picture, in pool order: which monster it wears and at what tier.
    nlohmann::json bots = nlohmann::json::array();
    // A missing bot or body adds null instead of being skipped, so entry i describes s.enemies[i]:
    // with no body on bot 1 of three, the list is [name, null, name].
    for (const EnemyController* bot : s.enemies)
      bots.push_back(bot && bot->sprBody ? nlohmann::json(bot->sprBody->sprite.name) : nlohmann::json());
    looks["botBodies"] = bots;
    state["skins"] = looks;
  }
  return state;
}

}  // namespace ma
