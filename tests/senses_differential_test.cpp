// The spatial indexes against the plain scans: seeded random scenes that keep changing
// (moves, switches, destruction marks, pools swapped), positions on a lattice so that
// objects sit exactly on cell borders and queries lie exactly on a radius, and every
// answer compared. Also the index's own fall-backs: positions that are not finite,
// one object twice in a pool, queries from far away.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <vector>

#include "core/All_Variables.h"
#include "creatures/EnemyController.h"
#include "creatures/bot_rules.h"
#include "creatures/senses.h"
#include "platform/runtime/game_object.h"
#include "platform/runtime/pool_index.h"
#include "platform/base/random.h"
#include "platform/runtime/world.h"

namespace ma {
namespace {

constexpr int kQueries = 100000;

struct Scene {
  World world;
  Random random;
  GameObject* foodParent = nullptr;
  GameObject* monsterParent = nullptr;
  std::vector<GameObject*> food;
  std::vector<GameObject*> monsterFood;
  std::vector<GameObject*> bots;
  float half = 25.0f;

  explicit Scene(std::uint64_t seed) : random(seed) {}

  // A coordinate: mostly on a lattice of quarter units (exact in float, so borders and
  // radii are met exactly), sometimes anywhere.
  float Coordinate() {
    if (random.Range(0, 4) == 0) return random.Range(-half, half);
    const int steps = static_cast<int>(half * 4.0f);
    return static_cast<float>(random.Range(-steps, steps + 1)) * 0.25f;
  }
  Vec3 Point() { return {Coordinate(), Coordinate(), random.Range(0, 8) == 0 ? 0.5f : 0.0f}; }

  void Build(int foods, int monsterFoods, int botCount) {
    foodParent = &world.CreateObject("FoodPool");
    monsterParent = &world.CreateObject("FoodMonsterPool");
    for (int i = 0; i < foods; ++i) {
      GameObject& f = world.CreateObject("Food", foodParent);
      f.setPosition(Point());
      food.push_back(&f);
    }
    for (int i = 0; i < monsterFoods; ++i) {
      GameObject& f = world.CreateObject("FoodMonster", monsterParent);
      f.setPosition(Point());
      f.SetActive(random.Range(0, 2) == 0);
      monsterFood.push_back(&f);
    }
    for (int i = 0; i < botCount; ++i) {
      GameObject& root = world.CreateObject("Enemy");
      auto* c = root.AddComponent<EnemyController>();
      GameObject& body = world.CreateObject("bodyTransform", &root);
      // Some bodies sit off their root, so the root's and the body's positions differ.
      if (random.Range(0, 4) == 0) body.setLocalPosition({0.25f, -0.5f, 0.0f});
      c->bodyTransform = &body;
      c->botLevel = random.Range(0, 40);
      root.setPosition(Point());
      bots.push_back(&root);
    }
  }

  // A handful of changes, as a frame of play makes them.
  void Change() {
    const int changes = random.Range(1, 12);
    for (int i = 0; i < changes; ++i) {
      switch (random.Range(0, 9)) {
        case 0:
        case 1: Pick(food)->setPosition(Point()); break;
        case 2: {
          GameObject* m = Pick(monsterFood);
          if (m) m->SetActive(!m->activeSelf());
          break;
        }
        case 3:
        case 4: {
          GameObject* b = Pick(bots);
          if (b) b->setPosition(Point());
          break;
        }
        case 5: {
          GameObject* f = Pick(food);
          if (f) f->SetActive(!f->activeSelf());
          break;
        }
        case 6: {
          GameObject* b = Pick(bots);
          if (b) b->SetActive(!b->activeSelf());
          break;
        }
        case 7:
          // A whole pool switched through its parent.
          if (random.Range(0, 10) == 0) monsterParent->SetActive(!monsterParent->activeSelf());
          break;
        default: {
          // A body moved on its own (the bot's root stays).
          GameObject* b = Pick(bots);
          if (b) b->children().front()->setPosition(Point());
          break;
        }
      }
    }
  }

  GameObject* Pick(const std::vector<GameObject*>& pool) {
    if (pool.empty()) return nullptr;
    return pool[static_cast<std::size_t>(random.Range(0, static_cast<int>(pool.size())))];
  }

  // A query point: anywhere, on an object, or exactly a radius away from one along an
  // axis or along a 3-4-5 diagonal.
  Vec3 QueryNear(const std::vector<GameObject*>& pool, float radius) {
    const GameObject* o = Pick(pool);
    if (!o || random.Range(0, 3) == 0) return Point();
    const Vec3 at = o->position();
    switch (random.Range(0, 4)) {
      case 0: return at;
      case 1: return {at.x + radius, at.y, 0.0f};
      case 2: return {at.x, at.y - radius, 0.0f};
      default: return {at.x + radius * 0.6f, at.y + radius * 0.8f, 0.0f};
    }
  }
};

GameObject* BodyOf(GameObject* bot) { return bot->children().front(); }

// Runs the three kinds of query against both answers, changing the scene as it goes;
// every `framesEvery` batches the world's frame moves on.
void RunDifferential(Scene& s, std::uint64_t& frame) {
  PoolIndex foodIndex(senses::FoodIndexPolicy());
  PoolIndex botIndex(senses::BotIndexPolicy());
  PoolIndex biteIndex(senses::BiteIndexPolicy());
  for (int q = 0; q < kQueries; ++q) {
    if (q % 50 == 0) {
      s.Change();
      if (q % 200 == 0) ++frame;
    }
    {
      const Vec3 here = s.QueryNear(s.food, s.random.Range(0, 2) == 0 ? 1.0f : 2.5f);
      GameObject* scan = senses::ScanNearFood(here, s.food, s.monsterFood);
      GameObject* indexed = senses::IndexNearFood(foodIndex, frame, here, s.food, s.monsterFood);
      ASSERT_EQ(indexed, scan) << "food query " << q << " at " << here.x << "," << here.y;
    }
    {
      GameObject* self = s.Pick(s.bots);
      const std::int32_t level = self->GetComponent<EnemyController>()->botLevel;
      const float radius = bot_rules::AttackRadius(All_Variables::BuiltInBotSenses(), level);
      std::vector<GameObject*> bodies;
      for (GameObject* b : s.bots) bodies.push_back(BodyOf(b));
      const Vec3 here = s.random.Range(0, 2) == 0 ? BodyOf(self)->position() : s.QueryNear(bodies, radius);
      GameObject* scan = senses::ScanNearEnemy(here, radius, s.bots, self);
      GameObject* indexed = senses::IndexNearEnemy(botIndex, frame, here, radius, s.bots, self);
      ASSERT_EQ(indexed, scan) << "rival query " << q << " radius " << radius;
    }
    {
      const Vec3 player = s.QueryNear(s.bots, s.random.Range(0, 2) == 0 ? 1.5f : 1.25f);
      const auto scan = senses::ScanBiteTarget(player, s.bots);
      const auto indexed = senses::IndexBiteTarget(biteIndex, frame, player, s.bots);
      ASSERT_EQ(indexed, scan) << "bite query " << q;
    }
  }
}

TEST(SensesDifferential, IndexAndScanAgreeOnEveryQueryOfChangingScenes) {
  struct Case {
    std::uint64_t seed;
    int foods, monsterFoods, bots;
    float half;
  };
  // The default arena, a crowded one, a sparse large one, a tiny one with many ties.
  const Case cases[] = {{1, 200, 30, 30, 25.0f}, {2, 1500, 200, 300, 25.0f}, {3, 400, 40, 120, 160.0f},
                        {4, 60, 10, 12, 2.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.seed);
    Scene s(c.seed);
    s.half = c.half;
    s.Build(c.foods, c.monsterFoods, c.bots);
    std::uint64_t frame = 1;
    RunDifferential(s, frame);
    if (HasFatalFailure()) return;
  }
}

TEST(SensesDifferential, PoolsChangedBetweenFramesAreFollowed) {
  Scene s(7);
  s.Build(50, 10, 10);
  PoolIndex index(senses::FoodIndexPolicy());
  std::uint64_t frame = 1;
  for (int round = 0; round < 200; ++round) {
    // Another frame: the pools may hold other objects (same length, same storage).
    ++frame;
    const std::size_t i = static_cast<std::size_t>(s.random.Range(0, 50));
    const std::size_t j = static_cast<std::size_t>(s.random.Range(0, 50));
    std::swap(s.food[i], s.food[j]);
    if (round % 7 == 0) s.food[i] = nullptr;
    if (round % 11 == 0) s.monsterFood.push_back(s.food[j]);  // one object in two pools
    if (round % 13 == 0 && !s.monsterFood.empty()) s.monsterFood.pop_back();
    for (int q = 0; q < 200; ++q) {
      const Vec3 here = s.Point();
      ASSERT_EQ(senses::IndexNearFood(index, frame, here, s.food, s.monsterFood),
                senses::ScanNearFood(here, s.food, s.monsterFood))
          << round;
    }
    for (GameObject*& f : s.food)
      if (!f) f = &s.world.CreateObject("Food", s.foodParent);
  }
}

TEST(SensesDifferential, NonFiniteAndFarPositionsGiveTheScansAnswer) {
  Scene s(9);
  s.Build(40, 5, 8);
  PoolIndex food(senses::FoodIndexPolicy());
  PoolIndex bots(senses::BotIndexPolicy());
  PoolIndex bite(senses::BiteIndexPolicy());
  const float inf = std::numeric_limits<float>::infinity();
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const Vec3 odd[] = {{nan, 0.0f, 0.0f}, {inf, 1.0f, 0.0f}, {-inf, -inf, 0.0f}, {1.0e30f, 2.0f, 0.0f},
                      {3.0f, 4.0f, nan}, {2.0e5f, -2.0e5f, 0.0f}};
  std::uint64_t frame = 1;
  for (const Vec3& p : odd) {
    for (std::size_t who : {std::size_t{0}, std::size_t{17}}) {
      // The first food in pool order matters to the scan when its distance is NaN.
      const Vec3 before = s.food[who]->position();
      s.food[who]->setPosition(p);
      s.bots[who % 8]->setPosition(p);
      for (int q = 0; q < 500; ++q) {
        const Vec3 here = q % 10 == 0 ? p : s.Point();
        ASSERT_EQ(senses::IndexNearFood(food, frame, here, s.food, s.monsterFood),
                  senses::ScanNearFood(here, s.food, s.monsterFood));
        const float radius = q % 3 == 0 ? inf : 4.0f;
        ASSERT_EQ(senses::IndexNearEnemy(bots, frame, here, radius, s.bots, s.bots[1]),
                  senses::ScanNearEnemy(here, radius, s.bots, s.bots[1]));
        ASSERT_EQ(senses::IndexBiteTarget(bite, frame, here, s.bots), senses::ScanBiteTarget(here, s.bots));
      }
      s.food[who]->setPosition(before);
      s.bots[who % 8]->setPosition(before);
    }
  }
}

TEST(SensesDifferential, DestroyedObjectsAreSkippedAndDeletedOnesForgotten) {
  Scene s(5);
  s.Build(30, 0, 0);
  PoolIndex index(senses::FoodIndexPolicy());
  std::uint64_t frame = 1;
  const Vec3 here = s.food[3]->position();
  ASSERT_EQ(senses::IndexNearFood(index, frame, here, s.food, s.monsterFood), s.food[3]);
  s.world.Destroy(*s.food[3]);
  GameObject* scan = senses::ScanNearFood(here, s.food, s.monsterFood);
  EXPECT_NE(scan, s.food[3]);
  EXPECT_EQ(senses::IndexNearFood(index, frame, here, s.food, s.monsterFood), scan);
  // Swept away: the game takes it out of its pool; the index, watching, had let go.
  s.world.Step();
  s.food.erase(s.food.begin() + 3);
  ++frame;
  EXPECT_EQ(senses::IndexNearFood(index, frame, here, s.food, s.monsterFood),
            senses::ScanNearFood(here, s.food, s.monsterFood));
}

}  // namespace
}  // namespace ma
