// Static triggers kept out of Box2D (the grid the backend tests them in) give every
// contact that Box2D sensors give, in the same frames and the same order: seeded
// scenes run twice, once each way, and their contact logs and game states must agree.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "platform/box2d/box2d_physics.h"
#include "platform/runtime/game_object.h"
#include "platform/runtime/physics_body.h"
#include "platform/base/random.h"
#include "platform/runtime/world.h"
#include "player_fixture.h"

namespace ma {
namespace {

// Every contact an object hears, as one line.
class StillContactLog : public CopyableComponent<StillContactLog> {
 public:
  std::vector<std::string>* out = nullptr;
  void OnTriggerEnter(GameObject& o) override { Add("TE", o); }
  void OnTriggerStay(GameObject& o) override { Add("TS", o); }
  void OnCollisionEnter(GameObject& o) override { Add("CE", o); }
  void OnCollisionStay(GameObject& o) override { Add("CS", o); }

 private:
  void Add(const char* kind, GameObject& other) {
    out->push_back(std::to_string(world().frameCount()) + " " + gameObject().name() + " " + kind + " " + other.name());
  }
};

struct StillCrowdCase {
  const char* name;
  int creatures;
  int foods;
  float half;  // the field's half side
};

// Creatures wander among foods (some listening to other triggers, some boxes, some
// turned), a zone sweeps across, foods jump (now and then to where they stand), switch
// off and on, grow; a creature is sometimes set elsewhere, switched off or destroyed
// and made again. Returns every contact heard.
std::vector<std::string> RunStillCrowd(const StillCrowdCase& k, std::uint64_t seed, bool reference) {
  std::vector<std::string> log;
  World w;
  Box2DPhysics p;
  p.KeepStillTriggersInBox2D(reference);
  w.SetPhysics(&p);
  Random r(seed);
  auto body = [&](const std::string& name, BodyType type, ShapeKind shape, float size, bool trigger) -> GameObject& {
    GameObject& o = w.CreateObject(name);
    o.setPosition({r.Range(-k.half, k.half), r.Range(-k.half, k.half), 0.0f});
    auto* b = o.AddComponent<PhysicsBody>();
    b->type = type;
    b->shape = shape;
    b->radius = size;
    b->halfExtents = {size, size * 0.6f};
    b->isTrigger = trigger;
    o.AddComponent<StillContactLog>()->out = &log;
    return o;
  };
  std::vector<GameObject*> foods;
  for (int i = 0; i < k.foods; ++i) {
    const bool box = i % 7 == 3;
    GameObject& f = body("food" + std::to_string(i), BodyType::Static, box ? ShapeKind::Box : ShapeKind::Circle,
                         r.Range(0.2f, 0.5f), true);
    f.GetComponent<PhysicsBody>()->listensToTriggers = i % 5 == 0;
    if (box) f.setRotationZ(r.Range(0.0f, 90.0f));
    foods.push_back(&f);
  }
  GameObject& zone = body("zone", BodyType::Kinematic, ShapeKind::Box, 1.5f, true);
  std::vector<GameObject*> creatures;
  int made = 0;
  auto creature = [&]() {
    const int n = made++;
    creatures.push_back(&body("c" + std::to_string(n), BodyType::Dynamic, ShapeKind::Circle, 0.5f, n % 9 == 4));
  };
  for (int i = 0; i < k.creatures; ++i) creature();
  for (int frame = 0; frame < 240; ++frame) {
    for (GameObject* c : creatures) {
      const Vec2 at = c->position().xy();
      c->GetComponent<PhysicsBody>()->MovePosition(at + Vec2{r.Range(-0.3f, 0.3f), r.Range(-0.3f, 0.3f)});
    }
    zone.GetComponent<PhysicsBody>()->MovePosition(
        {k.half * 0.8f * static_cast<float>(frame % 120 - 60) / 60.0f, 0.3f * static_cast<float>(frame % 7)});
    for (int n = 0; n < 3; ++n) {
      GameObject& f = *foods[static_cast<std::size_t>(r.Range(0, k.foods))];
      switch (r.Range(0, 8)) {
        case 0: f.setPosition(f.position()); break;  // a jump to where it stands
        case 1: f.SetActive(!f.activeSelf()); break;
        case 2: f.GetComponent<PhysicsBody>()->radius = r.Range(0.2f, 0.6f); break;
        default: f.setPosition({r.Range(-k.half, k.half), r.Range(-k.half, k.half), 0.0f}); break;
      }
    }
    if (frame % 10 == 5) {
      GameObject& c = *creatures[static_cast<std::size_t>(r.Range(0, static_cast<int>(creatures.size())))];
      switch (r.Range(0, 4)) {
        case 0: c.setPosition({r.Range(-k.half, k.half), r.Range(-k.half, k.half), 0.0f}); break;
        case 1: c.SetActive(!c.activeSelf()); break;
        case 2: c.GetComponent<PhysicsBody>()->setSimulated(!c.GetComponent<PhysicsBody>()->simulated()); break;
        default:
          w.Destroy(c);
          creatures.erase(std::find(creatures.begin(), creatures.end(), &c));
          creature();
          break;
      }
    }
    w.Step();
  }
  return log;
}

TEST(StillTriggers, GridGivesTheContactsBox2DSensorsGive) {
  const StillCrowdCase cases[] = {
      {"a few in a room", 6, 40, 4.0f},
      {"a crowd among many foods", 40, 400, 8.0f},
      {"spread thin", 20, 60, 30.0f},
  };
  for (const StillCrowdCase& k : cases) {
    for (std::uint64_t seed = 1; seed <= 3; ++seed) {
      SCOPED_TRACE(::testing::Message() << k.name << ", seed " << seed);
      const std::vector<std::string> sensors = RunStillCrowd(k, seed, true);
      const std::vector<std::string> grid = RunStillCrowd(k, seed, false);
      ASSERT_GT(sensors.size(), 100u);
      ASSERT_EQ(grid.size(), sensors.size());
      for (std::size_t i = 0; i < grid.size(); ++i) ASSERT_EQ(grid[i], sensors[i]) << "line " << i;
    }
  }
}

// The game itself: bots and the player eat the same foods in the same frames and order
// (every food eaten jumps to a fresh random place, so one eat out of order changes every
// later position), the same bots die and the player earns the same DNA. (In a crowd the
// comparison would end at the first pile-up: Box2D solves touching creatures in an
// order that depends on everything in its broad phase, food too, so their positions
// part in the last bits. The contacts for given positions are the test above.)
struct PlayedStillRound {
  std::vector<std::uint32_t> state;
  int jumps = 0;  // foods eaten and placed again
};

PlayedStillRound PlayStillRound(bool reference, std::uint64_t seed) {
  test::PlayerGame g(false, seed);
  auto physics = std::make_unique<Box2DPhysics>();
  physics->KeepStillTriggersInBox2D(reference);
  g.core.UseBuiltInMonsterValues();
  g.core.Build(SceneConfig{});
  g.world().SetPhysics(physics.get());
  g.world().Step();
  g.Click("butStartGame");
  PlayedStillRound played;
  std::vector<std::uint32_t>& state = played.state;
  std::vector<Vec3> was;
  for (const GameObject* f : g.scene().food) was.push_back(f->position());
  auto bits = [&](float v) {
    std::uint32_t raw;
    std::memcpy(&raw, &v, sizeof raw);
    state.push_back(raw);
  };
  for (int frame = 0; frame < 600; ++frame) {
    g.world().input().SetAxis("Horizontal", frame % 200 < 100 ? 0.8f : -0.6f);
    g.world().input().SetAxis("Vertical", frame % 150 < 70 ? 0.5f : -0.9f);
    g.world().Step();
    for (std::size_t i = 0; i < g.scene().food.size(); ++i) {
      const Vec3 at = g.scene().food[i]->position();
      if (!(at == was[i])) ++played.jumps;
      was[i] = at;
      bits(at.x);
      bits(at.y);
    }
    for (const GameObject* m : g.scene().monsterFood) state.push_back(m->activeSelf() ? 1u : 0u);
    for (const EnemyController* e : g.scene().enemies) bits(e->enemyHealth);
    for (const GameObject* b : g.scene().bots) {
      bits(b->position().x);
      bits(b->position().y);
    }
  }
  state.push_back(static_cast<std::uint32_t>(g.player().pExp));
  bits(g.player().pHealth);
  g.core.Quit();  // before the physics it is attached to
  return played;
}

TEST(StillTriggers, RoundsEatTheSameFoodsEitherWay) {
  for (std::uint64_t seed : {21u, 22u}) {
    SCOPED_TRACE(::testing::Message() << "seed " << seed);
    const PlayedStillRound sensorRound = PlayStillRound(true, seed);
    const PlayedStillRound gridRound = PlayStillRound(false, seed);
    EXPECT_GT(sensorRound.jumps, 20);  // there was eating to compare
    const auto& sensors = sensorRound.state;
    const auto& grid = gridRound.state;
    ASSERT_EQ(grid.size(), sensors.size());
    std::size_t first = grid.size();
    for (std::size_t i = 0; i < grid.size() && first == grid.size(); ++i)
      if (grid[i] != sensors[i]) first = i;
    EXPECT_EQ(first, grid.size()) << "the first difference";
  }
}

}  // namespace
}  // namespace ma
