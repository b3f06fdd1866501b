/*
 * Reads the spawner and the round-end manager into two separate reports, each wrapped in a single
 * named key. Either one is a JSON null, not an empty object, when the scene lacks its source. The
 * zone list is walked through handles, so entries whose object is gone drop out.
 */
#include "app/reports/hazard_state.h"

#include <nlohmann/json.hpp>

#include "hazards/DeadZoneController.h"
#include "hazards/SpawnerDeadZone.h"
#include "meta/GameManager.h"
#include "platform/runtime/game_object.h"
#include "app/reports/state_number.h"

namespace ma {

nlohmann::json HazardStateJson(const GameScene& scene) {
  const SpawnerDeadZone* s = scene.spawner;
  if (!s) return {};
  nlohmann::json zones = nlohmann::json::array();
  for (const ObjectHandle& handle : s->zones) {
    const GameObject* zone = handle.Get();
    // A handle can outlive its zone. With three handles and one of them empty, "listed" is 3 while
    // "zones" has two entries.
    if (!zone) continue;
    const Vec3 p = zone->position();
    const auto* c = zone->GetComponent<DeadZoneController>();
    // A zone without the controller still gets an entry: its phase reads "warning" and both
    // lengths are null, so null lengths are what tell it apart from a zone that is really warning.
    zones.push_back({{"tag", zone->tag()},
                     {"position", {StateNumber(p.x), StateNumber(p.y), StateNumber(p.z)}},
                     {"phase", c && c->deadly() ? "deadly" : "warning"},
                     {"timeWarningZone", c ? StateNumber(c->timeWarningZone) : nullptr},
                     {"timeDeathZone", c ? StateNumber(c->timeDeathZone) : nullptr}});
  }
  return {{"deadZones",
           {{"a", StateNumber(s->a)},
            {"b", StateNumber(s->b)},
            {"c", StateNumber(s->c)},
            {"d", StateNumber(s->d)},
            {"limitOfZones", s->limitOfZones},
            {"amount", s->amount},
            {"timer", StateNumber(s->timer)},
            {"respawn", s->respawn},
            {"listed", s->zones.size()},
            {"live", s->liveZones()},
            {"zones", zones}}}};
}

nlohmann::json RoundEndStateJson(const GameScene& scene) {
  const GameManager* m = scene.gameManager;
  if (!m) return {};
  return {{"roundEnd",
           {{"timerToHideDoubleDNABut", StateNumber(m->timerToHideDoubleDNABut)},
            {"timerToHideRecoverBut", StateNumber(m->timerToHideRecoverBut)},
            {"showRecoverBut", m->showRecoverBut},
            {"DNAPerRaund", m->DNAPerRaund},
            {"needMoney", m->needMoney},
            {"amountKills", m->amountKills},
            {"amountDeath", m->amountDeath}}}};
}

}  // namespace ma
