/*
 * Keeps waves of dead zones coming: Update waits for the respawn flag, then clears the old wave,
 * computes a new count and places that many zones at random. The flag is raised by a zone that
 * ends its deadly phase, or by Update itself when no wave has been placed or a running round has
 * no live zone left. The formula's coefficients and limit come from the remote configuration and
 * are refreshed on each of its updates.
 */
#include "hazards/SpawnerDeadZone.h"

#include <array>

#include "core/All_Variables.h"
#include "core/GameLogic.h"
#include "core/remote_keys.h"
#include "hazards/dead_zone_rules.h"
#include "platform/runtime/game_object.h"
#include "platform/base/random.h"
#include "platform/services/services.h"
#include "platform/runtime/world.h"

namespace ma {
namespace {
constexpr float kZoneZ = 0.1f;

bool RoundRuns() {
  const GameLogic* logic = GameLogic::LinkOnObj;
  return logic && logic->getGameStatus() == GameLogic::INTERFACE_GAME;
}
}  // namespace

SpawnerDeadZone::~SpawnerDeadZone() {
  // Link is cleared only by its current holder, so destroying an older instance leaves a newer one
  // registered.
  if (Link == this) Link = nullptr;
}

void SpawnerDeadZone::Awake() { Link = this; }

void SpawnerDeadZone::Start() {
  HandleRemoteSettings();
  updated_ = world().remote().Connect([this] { HandleRemoteSettings(); });
}

void SpawnerDeadZone::HandleRemoteSettings() {
  // The built-in limit and text are used together: a tuned limit counts only when tuned
  // coefficients are present as well.
  limitOfZones = remote_keys::kLimitOfZonesWithoutFormula;
  std::string text = remote_keys::kDeathZonesFormulaCoefficientsDefault;
  const RemoteConfig& remote = world().remote();
  const std::string tuned = remote.GetString(remote_keys::kDeathZonesFormulaCoefficients);
  if (!tuned.empty()) {
    text = tuned;
    limitOfZones = remote.GetInt(remote_keys::kLimitOfZones);
  }
  // Starting from the current values lets a text with fewer than four pieces leave the remaining
  // coefficients unchanged.
  std::array<float, 4> abcd{a, b, c, d};
  dead_zone_rules::ReadCoefficients(text, abcd);
  a = abcd[0];
  b = abcd[1];
  c = abcd[2];
  d = abcd[3];
}

void SpawnerDeadZone::Update() {
  timer += world().deltaTime();
  // The amount starts at 0, so the first step places the first wave.
  if (amount <= 0) respawn = true;
  // Only a zone that ends its deadly phase asks for the next wave: one whose zones all
  // removed each other, or the clear-out of a death the player came back from, would
  // leave the rest of the round without zones, and a round that never ends.
  if (!respawn && RoundRuns() && !HoldsLiveZone()) respawn = true;
  if (!respawn) return;
  // The order matters: deleting sets the amount back to 1, and ZoneCount applies its formula only
  // to an amount below the limit. Without that reset, a wave that had reached the limit would stay
  // at it.
  DeleteDeadZone();
  ReCalculateAmountOfZones();
  SpawnDeadZone();
  // Cleared last, so several zones that ended since the previous step bring one new wave between
  // them.
  respawn = false;
}

void SpawnerDeadZone::ResetTimer() {
  amount = 1;
  timer = 0.0f;
}

void SpawnerDeadZone::ReCalculateAmountOfZones() {
  amount = dead_zone_rules::ZoneCount(amount, limitOfZones, {a, b, c, d}, timer);
}

float SpawnerDeadZone::DrawCoordinate() const {
  const float lo = -static_cast<float>(All_Variables::widthWorldField / 2);
  const float hi = static_cast<float>(All_Variables::heightWorldField / 2);
  return world().services().random->Range(lo, hi);
}

GameObject* SpawnerDeadZone::PlaceZone(float x, float y) {
  if (!deadZone) return nullptr;
  GameObject* zone = world().Instantiate(*deadZone, parentTransform);
  if (!zone) return nullptr;
  zone->setPosition({x, y, kZoneZ});
  zone->setRotationZ(0.0f);
  return zone;
}

void SpawnerDeadZone::SpawnDeadZone() {
  if (amount <= 0 || !deadZone) return;
  // `amount` is read again on every pass: a zone's creation could change it.
  for (std::int32_t i = 0; i < amount; ++i) {
    float x = 0.0f, y = 0.0f;
    // Both coordinates are drawn again on a miss: (5, 0) fails because y lies in the band, however
    // far out x is. The range must reach beyond 4 on at least one side, or the loop would not end.
    do {
      x = DrawCoordinate();
      y = DrawCoordinate();
    } while (!dead_zone_rules::PassesCentreTest(x, y));
    if (GameObject* zone = PlaceZone(x, y)) zones.emplace_back(*zone);
  }
}

void SpawnerDeadZone::DeleteDeadZone() {
  // Zones that removed themselves read as null here and are skipped.
  for (const ObjectHandle& zone : zones)
    if (GameObject* o = zone.Get()) world().Destroy(*o);
  zones.clear();
  // This index refers to positions in the list, so it goes back to 0 whenever the list is emptied.
  firstMaybeLive_ = 0;
  amount = 1;
}

void SpawnerDeadZone::SpawnOneZone() {
  const float x = DrawCoordinate();
  const float y = DrawCoordinate();
  PlaceZone(x, y);
}

// The player's respawn point has to pass the same test as a zone's centre in a wave.
bool SpawnerDeadZone::CheckRespawnPlayer(Vec3 point) const { return dead_zone_rules::PassesCentreTest(point.x, point.y); }

bool SpawnerDeadZone::HoldsLiveZone() {
  if (firstMaybeLive_ > zones.size()) firstMaybeLive_ = 0;  // the list was emptied elsewhere
  while (firstMaybeLive_ < zones.size() && !zones[firstMaybeLive_].alive()) ++firstMaybeLive_;
  return firstMaybeLive_ < zones.size();
}

std::size_t SpawnerDeadZone::liveZones() const {
  std::size_t n = 0;
  for (const ObjectHandle& zone : zones)
    if (zone.alive()) ++n;
  return n;
}

}  // namespace ma
