#include "creatures/senses.h"

#include <cmath>

#include "creatures/EnemyController.h"
#include "creatures/bite_rules.h"
#include "platform/runtime/game_object.h"

namespace ma::senses {
namespace {

bool plainScan = false;

// Bots notice rivals within 5 units (less as they rise), so a cell holds a radius.
constexpr float kBotCell = 5.0f;
constexpr float kBiteCell = 2.0f;

bool TakesPart(const GameObject* o) { return o && !o->destroyed() && o->activeInHierarchy(); }

}  // namespace

void SetPlainScan(bool on) { plainScan = on; }
bool PlainScan() { return plainScan; }

const GameObject* BotBody(const GameObject& bot) {
  const auto* controller = bot.GetComponent<EnemyController>();
  return controller ? &controller->body() : nullptr;
}

PoolIndex::Policy FoodIndexPolicy() { return {}; }

PoolIndex::Policy BotIndexPolicy() {
  PoolIndex::Policy p;
  p.positionOf = &BotBody;
  p.cell = kBotCell;
  return p;
}

PoolIndex::Policy BiteIndexPolicy() {
  PoolIndex::Policy p;
  p.skipInactive = false;
  p.cell = kBiteCell;
  return p;
}

GameObject* ScanNearFood(Vec3 here, const Pool& food, const Pool& monsterFood) {
  GameObject* best = nullptr;
  float bestDistance = 0.0f;
  auto consider = [&](const Pool& pool) {
    for (GameObject* f : pool) {
      if (!TakesPart(f)) continue;
      const float d = PlanarDistance(here, f->position());
      if (!best || d < bestDistance) {
        best = f;
        bestDistance = d;
      }
    }
  };
  consider(food);
  consider(monsterFood);
  return best;
}

GameObject* IndexNearFood(PoolIndex& index, std::uint64_t frame, Vec3 here, const Pool& food,
                          const Pool& monsterFood) {
  index.Sync({&food, &monsterFood}, frame);
  const auto slot = index.Nearest(here);
  return slot ? index.object(*slot) : nullptr;
}

GameObject* ScanNearEnemy(Vec3 here, float radius, const Pool& bots, const GameObject* self) {
  for (GameObject* bot : bots) {
    if (!TakesPart(bot) || bot == self) continue;
    const GameObject* body = BotBody(*bot);
    if (!body) continue;
    if (PlanarDistance(here, body->position()) <= radius) return bot;
  }
  return nullptr;
}

GameObject* IndexNearEnemy(PoolIndex& index, std::uint64_t frame, Vec3 here, float radius, const Pool& bots,
                           const GameObject* self) {
  index.Sync({&bots}, frame);
  const auto slot = index.FirstWithin(here, radius, self);
  return slot ? index.object(*slot) : nullptr;
}

std::optional<std::size_t> ScanBiteTarget(Vec3 player, const Pool& enemies) {
  std::vector<Vec3> positions;
  positions.reserve(enemies.size());
  for (const GameObject* e : enemies) positions.push_back(e ? e->position() : Vec3{});
  return PickBiteTarget(player, positions);
}

std::optional<std::size_t> IndexBiteTarget(PoolIndex& index, std::uint64_t frame, Vec3 player, const Pool& enemies) {
  index.Sync({&enemies}, frame);
  if (index.size() == 0) return std::nullopt;
  // Only the first entry (the starting pick) and those nearer than the reach can end as
  // the pick: a farther one taken on the way leaves the best distance at the reach or
  // beyond, where the next one in reach replaces it as it would have replaced the
  // earlier pick. (Positions are finite here; the index scans otherwise.)
  static thread_local std::vector<std::uint32_t> near;
  if (index.scanning() || !std::isfinite(player.x) || !std::isfinite(player.y) || !std::isfinite(player.z)) {
    near.clear();
    for (std::uint32_t s = 0; s < index.size(); ++s) near.push_back(s);
  } else {
    index.AllWithin(player, kBiteReach, near);
  }
  std::size_t best = 0;
  float dBest = Distance(player, index.position(0));
  for (const std::uint32_t s : near) {
    if (dBest > PlanarDistance(player, index.position(s))) {
      dBest = Distance(player, index.position(s));
      best = s;
    }
  }
  if (dBest < kBiteReach) return best;
  return std::nullopt;
}

}  // namespace ma::senses
