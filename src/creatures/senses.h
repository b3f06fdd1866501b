#pragma once
// What the bots sense and whom the bite reaches, two ways that give the same answers:
// the plain scans of the pools in order (the reference) and the spatial indexes that
// the game asks. A differential test holds the two together.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/base/math.h"
#include "platform/runtime/pool_index.h"

namespace ma {

class GameObject;

namespace senses {

using Pool = std::vector<GameObject*>;

// Whether the game asks the plain scans instead of the indexes (benchmarks compare
// the two; the answers are the same).
void SetPlainScan(bool on);
bool PlainScan();

// The object whose position a bot is sensed at: its body (the bodyTransform, or the
// bot's own object), or nothing for an object without a bot controller.
const GameObject* BotBody(const GameObject& bot);

PoolIndex::Policy FoodIndexPolicy();
PoolIndex::Policy BotIndexPolicy();
PoolIndex::Policy BiteIndexPolicy();

// The nearest active food or monster food by planar distance: the food pool first,
// then the monster-food pool, and of equally near ones the earlier.
GameObject* ScanNearFood(Vec3 here, const Pool& food, const Pool& monsterFood);
GameObject* IndexNearFood(PoolIndex& index, std::uint64_t frame, Vec3 here, const Pool& food, const Pool& monsterFood);

// The first active bot in pool order, other than `self`, whose body lies within the
// planar radius (d <= radius).
GameObject* ScanNearEnemy(Vec3 here, float radius, const Pool& bots, const GameObject* self);
GameObject* IndexNearEnemy(PoolIndex& index, std::uint64_t frame, Vec3 here, float radius, const Pool& bots,
                           const GameObject* self);

// The bite's pick among the list (PickBiteTarget over the list's positions; a missing
// entry stands at the origin).
std::optional<std::size_t> ScanBiteTarget(Vec3 player, const Pool& enemies);
std::optional<std::size_t> IndexBiteTarget(PoolIndex& index, std::uint64_t frame, Vec3 player, const Pool& enemies);

}  // namespace senses
}  // namespace ma
