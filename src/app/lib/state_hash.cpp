/*
 * Reduces the game's state to six 64-bit hashes, so that two runs can be compared and a difference
 * traced to one area. Each area's function feeds its values in a fixed order to a fresh
 * HashStream, and ComputeStateHash puts the results in the order the part names rely on. The
 * overload for a GameHost also mixes the video on screen into the flow part, so its result must
 * not be compared with that of the other overload. Changing which values are hashed, or their
 * order or width, makes earlier recordings stop matching.
 */
#include "app/lib/state_hash.h"

#include <cstring>

#include "app/lib/game_host.h"
#include "core/GameLogic.h"
#include "creatures/EnemyController.h"
#include "creatures/PlayerController.h"
#include "hazards/DeadZoneController.h"
#include "hazards/SpawnerDeadZone.h"
#include "platform/runtime/game_object.h"
#include "platform/base/random.h"
#include "platform/sim/simulated_ad_networks.h"
#include "platform/runtime/world.h"
#include "scene/game_scene.h"

namespace ma {
namespace {

// FNV-1a over the bytes of each value; floats by their bits, so -0 and 0 differ and
// the smallest drift shows.
class HashStream {
 public:
  // Takes the bytes as they lie in memory, so the result depends on the machine's byte order. The
  // multiplication wraps at 64 bits, as unsigned arithmetic does.
  void Bytes(const void* data, std::size_t n) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < n; ++i) {
      h_ ^= p[i];
      h_ *= 0x100000001B3ULL;
    }
  }
  void U64(std::uint64_t v) { Bytes(&v, sizeof v); }
  void I32(std::int32_t v) { Bytes(&v, sizeof v); }
  void F32(float v) {
    std::uint32_t bits = 0;
    // Copying the bits is the defined way to read a float as an integer; a pointer cast would
    // break the aliasing rules.
    std::memcpy(&bits, &v, sizeof bits);
    Bytes(&bits, sizeof bits);
  }
  void F64(double v) {
    std::uint64_t bits = 0;
    std::memcpy(&bits, &v, sizeof bits);
    Bytes(&bits, sizeof bits);
  }
  void Flag(bool v) { Bytes(&v, 1); }
  // Goes field by field, so any padding in the struct stays out of the hash.
  void V3(Vec3 v) {
    F32(v.x);
    F32(v.y);
    F32(v.z);
  }
  void Object(const GameObject* o) {
    // A null object still feeds one byte, so a list with a null first and one with it last give
    // different hashes.
    Flag(o != nullptr);
    if (!o) return;
    Flag(o->activeInHierarchy());
    V3(o->position());
    F32(o->rotationZ());
  }
  std::uint64_t value() const { return h_; }

 private:
  std::uint64_t h_ = 0xCBF29CE484222325ULL;
};

std::uint64_t HashPlayer(const GameScene& scene) {
  HashStream h;
  const PlayerController* p = scene.playerController;
  h.Object(scene.player);
  h.Object(scene.playerBody);
  // Without a controller only the two objects count.
  if (p) {
    h.F32(p->pHealth);
    h.F32(p->pMaxHealth);
    h.I32(p->pExp);
    h.I32(p->pImprDamage);
    h.I32(p->pImprHealth);
    h.I32(p->pImprSpeed);
    h.I32(p->pImprFreq);
    h.I32(p->plLevel);
    h.F32(p->oldAngleRoatate);
    h.F32(p->TempSpeedCoef);
    h.F32(p->TempSpeedTimer);
    h.F32(p->TempSpeedCoolDown);
  }
  return h.value();
}

std::uint64_t HashBots(const GameScene& scene) {
  HashStream h;
  for (std::size_t i = 0; i < scene.bots.size(); ++i) {
    h.Object(scene.bots[i]);
    // bots and enemies are matched by index. A bot beyond the end of enemies, or with a null entry
    // there, is hashed by its object alone.
    const EnemyController* e = i < scene.enemies.size() ? scene.enemies[i] : nullptr;
    if (!e) continue;
    h.Object(e->bodyTransform);
    h.F32(e->enemyHealth);
    h.F32(e->enemyMaxHealth);
    h.I32(e->botLevel);
    h.V3(e->direction);
    h.V3(e->notChangedDir);
    h.F32(e->delayDamageTimer);
    h.F32(e->findEnemyTimer);
    h.Flag(e->chanceAttack);
  }
  return h.value();
}

std::uint64_t HashFood(const GameScene& scene) {
  HashStream h;
  // List order counts: the same food in another order gives another hash.
  for (const GameObject* o : scene.food) h.Object(o);
  for (const GameObject* o : scene.monsterFood) h.Object(o);
  return h.value();
}

std::uint64_t HashZones(const GameScene& scene) {
  HashStream h;
  const SpawnerDeadZone* s = scene.spawner;
  // Without a spawner the part keeps the hash's starting value, so two runs that both lack one
  // still agree.
  if (!s) return h.value();
  h.I32(s->amount);
  h.F32(s->timer);
  h.Flag(s->respawn);
  for (const ObjectHandle& handle : s->zones) {
    const GameObject* zone = handle.Get();
    // A zone that is gone is hashed as a null object before being skipped, so its disappearance
    // shows.
    h.Object(zone);
    if (!zone) continue;
    if (const auto* c = zone->GetComponent<DeadZoneController>()) {
      h.Flag(c->deadly());
      h.F32(c->timeWarningZone);
      h.F32(c->timeDeathZone);
    }
  }
  return h.value();
}

std::uint64_t HashRandom(const Random& random) {
  HashStream h;
  // Hashing the generator's state reveals an extra or missing draw even before it has changed any
  // object.
  for (std::uint32_t word : random.state()) h.Bytes(&word, sizeof word);
  return h.value();
}

std::uint64_t HashFlow(const GameScene& scene, const World& world) {
  HashStream h;
  // The frame count and time make this part differ when two runs are compared at different
  // moments, even if nothing moved.
  h.U64(world.frameCount());
  h.F64(world.time());
  h.F32(world.timeScale());
  h.Flag(world.paused());
  if (const GameLogic* logic = scene.gameLogic) {
    h.I32(logic->gameStatus);
    h.F32(logic->timer);
  }
  return h.value();
}

}  // namespace

std::uint64_t StateHash::combined() const {
  HashStream h;
  // The parts go in by position, so exchanging two unequal ones changes the result.
  for (std::uint64_t part : parts) h.U64(part);
  return h.value();
}

const char* StateHashPartName(std::size_t part) {
  // The names must keep the order in which ComputeStateHash fills the parts. An index past the
  // last, which FirstDifferentPart returns for equal hashes, gives "none".
  static const char* const kNames[kStateHashParts] = {"player", "bots", "food", "zones", "random", "flow"};
  return part < kStateHashParts ? kNames[part] : "none";
}

std::size_t FirstDifferentPart(const StateHash& a, const StateHash& b) {
  // The lowest index wins: if food (2) and flow (5) both differ, the answer is 2.
  for (std::size_t i = 0; i < kStateHashParts; ++i)
    if (a.parts[i] != b.parts[i]) return i;
  return kStateHashParts;
}

StateHash ComputeStateHash(const GameScene& scene, const World& world, const Random& random) {
  StateHash out;
  out.parts = {HashPlayer(scene), HashBots(scene), HashFood(scene), HashZones(scene), HashRandom(random),
               HashFlow(scene, world)};
  return out;
}

StateHash ComputeStateHash(GameHost& host) {
  StateHash out = ComputeStateHash(host.scene(), host.world(), host.random());
  // The video on screen is part of the flow: a round waits on it.
  HashStream h;
  // The flow hash goes in first, so the video's values are added to it and do not replace it.
  // Index 5 is the flow's place in the list above.
  h.U64(out.parts[5]);
  h.Flag(host.ads().screen.showing());
  h.I32(host.ads().screen.framesLeft());
  out.parts[5] = h.value();
  return out;
}

std::string HashHex(std::uint64_t value) {
  static const char kDigits[] = "0123456789abcdef";
  std::string out(16, '0');
  // Fills from the right, four bits at a time: 0x2f puts 'f' at 15 and '2' at 14, and the rest
  // stay '0'. The text is therefore always 16 characters long.
  for (int i = 15; i >= 0; --i) {
    out[static_cast<std::size_t>(i)] = kDigits[value & 0xF];
    value >>= 4;
  }
  return out;
}

}  // namespace ma
