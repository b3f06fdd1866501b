#pragma once
// The arena's 2D physics on Box2D 2.4.
//
// Every World::Step (with a frame time above zero) the backend, in this order:
//   1. finds the PhysicsBody of every live object it has not met yet, in object creation
//      order (a component added during play joins on the next step). An object has one
//      body: the first PhysicsBody on it.
//   2. brings each body in line with its object, in the order the bodies were found:
//      - a body takes part only while its object is active in the hierarchy and not
//        destroyed and its component is enabled and simulated; otherwise its Box2D body
//        is switched off and touches nothing. Switched on again, it starts where its
//        object is now;
//      - when the object's transform changed since the last sync (the game set its
//        position), the body jumps there at once (food moved away when eaten). A jump
//        ends every contact of the body; where it overlaps at the new place the contact
//        begins again (Enter), even when that is where it was;
//      - a changed type, shape, size or trigger flag rebuilds the body;
//      - a dynamic or kinematic body with a MovePosition target gets the velocity that
//        reaches the target within the step, (target - position) / dt, still colliding;
//        without a target its velocity is zero. A step's travel is capped at 2 units
//        (kMaxTravelPerStep, Box2D's own limit, applied before the division so that a target however far
//        away moves the body 2 units its way); a target that is not finite is ignored
//        with one warning per body.
//        Static bodies ignore targets.
//   3. steps Box2D, then updates contacts at the new positions, so what is reported
//      matches where the bodies are after the step;
//   4. writes the positions of dynamic and kinematic bodies back to their objects (z
//      kept, the angle never touched: rotation is fixed), zeroes every velocity so
//      nothing drifts, and clears every move target. These writes are not teleports;
//   5. reports to the World every pair of bodies touching now, ordered by the order in
//      which the two bodies were found (the earlier one first, then the later one):
//      - on the step a contact begins: TriggerEnter when either body is a trigger,
//        otherwise CollisionEnter;
//      - on every later step while they still touch, even when neither moves:
//        TriggerStay / CollisionStay. "Stay" is NOT reported on the step of "Enter",
//        for triggers and collisions alike;
//      - a pair that stops touching (moved apart, switched off, destroyed) reports
//        nothing more; touching again gives Enter again.
//
// Static triggers (food) never move by physics, so they are kept out of Box2D: they
// sit in a grid of their own, and after the step every dynamic body is tested against
// the ones near it with Box2D's own shape test at the positions reached. Their contacts
// begin, continue and end exactly as a Box2D sensor's would (the same tests at the same
// transforms, a jump or a rebuild of either body ending them), so many foods cost the
// broad phase and the islands nothing. KeepStillTriggersInBox2D(true) puts them back in
// Box2D: the reference a differential test compares the grid with.
//
// Box2D makes no contact between two bodies of which none is dynamic. Two triggers that
// are both static or kinematic (zones touching zones) are therefore tested here: their
// overlap is recomputed, with Box2D's own shape test, whenever one of them is created,
// switched, moved or rebuilt, and reported like any other trigger contact. Only pairs
// in which at least one body listensToTriggers are tested and tracked.
//
// Bodies: fixed rotation, never asleep, no gravity, no bullets and no continuous
// collision (a wall must be thicker than twice kMaxTravelPerStep to hold a body that
// runs into it at full speed); every dynamic body has
// mass 1, shapes have no friction and no bounce. Sizes are in world units (not scaled by
// the transform); a size below 0.01 (or not finite) is raised to 0.01 with a warning.
// A frame with no time (time scale 0) simulates nothing and reports no contact.
//
// The backend serves one World and must stay attached for the world's whole life, so
// that Forget reaches it for every destroyed object.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/runtime/debug_draw.h"
#include "platform/base/math.h"
#include "platform/runtime/physics_body.h"
#include "platform/runtime/spatial_grid.h"
#include "platform/runtime/world.h"

class b2Body;
class b2Fixture;
class b2Shape;
class b2World;
struct b2AABB;
struct b2Transform;

namespace ma {

class Box2DPhysics : public PhysicsSystem {
 public:
  Box2DPhysics();
  ~Box2DPhysics() override;
  Box2DPhysics(const Box2DPhysics&) = delete;
  Box2DPhysics& operator=(const Box2DPhysics&) = delete;

  void Step(World& world, float dt) override;
  void Forget(GameObject& object) override;
  void ComponentAdded(Component& component) override;

  // The bodies taking part now, in the order they were found.
  std::vector<DebugShape> DebugShapes() const override;
  std::size_t bodyCount() const;
  // Static triggers as Box2D sensors (the reference) instead of in the grid; set before
  // the first step.
  void KeepStillTriggersInBox2D(bool on) { stillInBox2D_ = on; }

 private:
  class ContactRecorder;
  using PairKey = std::pair<std::uint64_t, std::uint64_t>;  // (earlier id, later id)

  static constexpr std::uint32_t kNoSlot = ~std::uint32_t{0};
  struct ShapeSpec {
    BodyType type = BodyType::Dynamic;
    ShapeKind shape = ShapeKind::Circle;
    float radius = 0.0f;
    Vec2 halfExtents;
    bool trigger = false;
  };
  struct Entry {
    std::uint64_t id = 0;
    GameObject* object = nullptr;
    PhysicsBody* component = nullptr;
    b2Body* body = nullptr;
    b2Fixture* fixture = nullptr;
    ShapeSpec built;
    unsigned long long version = 0;  // object's transformVersion at the last sync
    bool present = false;            // in the Box2D world and switched on
    bool overlapDirty = false;       // trigger-trigger overlaps need a fresh test
    bool jumped = false;             // set to a new place this step: its own pairs begin anew
    bool warned = false;
    bool warnedTarget = false;       // a move target that is not finite was logged
    // A static trigger kept out of Box2D (no body): where it was put, and its grid slot.
    bool still = false;
    bool made = false;               // its Box2D body or its place in the grid exists
    bool reset = false;              // its contacts ended this step (a jump, a rebuild)
    Vec2 at{};
    float angle = 0.0f;              // radians
    std::uint32_t slot = kNoSlot;
  };
  struct Seen {
    std::size_t scanned = 0;  // components already looked at
    Entry* entry = nullptr;
  };
  struct ContactEvent {
    PairKey key;
    bool begin = false;
    bool trigger = false;
    GameObject* a = nullptr;
    GameObject* b = nullptr;
    std::uint32_t seq = 0;  // order of recording, kept among the events of one pair
    Entry* stillA = nullptr;  // a body and a still trigger: their entries
    Entry* stillB = nullptr;
  };
  struct Pair {
    PairKey key;
    int touching = 0;  // contacts between the two bodies now touching
    bool trigger = false;
    bool entered = false;  // Enter already reported
    GameObject* a = nullptr;
    GameObject* b = nullptr;
    // A body and a still trigger, tested here: their entries.
    Entry* stillA = nullptr;
    Entry* stillB = nullptr;
  };
  struct OwnPair {
    PairKey key;
    Entry* a = nullptr;
    Entry* b = nullptr;
  };

  void Discover(World& world);
  void Sync(Entry& e, float dt);
  void WriteBack(Entry& e);
  void CreateBody(Entry& e);
  // A still trigger, kept out of Box2D in the grid of still triggers.
  void CreateStill(Entry& e);
  // The body's one fixture, and its mass for a creature.
  void AddFixture(Entry& e);
  // Warns once of a body too small for Box2D (it is made at the smallest size).
  static void WarnIfTooSmall(Entry& e);
  void DestroyBody(Entry& e);
  void Place(Entry& e);
  void MarkOverlapDirty(Entry& e);
  void Reset(Entry& e);
  struct StillShapeHolder;
  // The shape and transform Box2D's overlap test is given for an entry (a still
  // trigger's made as its fixture would be); its box as Box2D's broad phase keeps it.
  static const b2Shape& ShapeOf(const Entry& e, StillShapeHolder& holder);
  static void TransformOf(const Entry& e, b2Transform& out);
  static void FatBoxOf(const Entry& e, b2AABB& out);
  static float ReachOf(const Entry& e);
  void PlaceStill(Entry& e);
  void RemoveStill(Entry& e);
  void BuildStillGrid();
  void StillContacts();
  // The steps of StillContacts: this step's overlaps of dynamic bodies with still
  // triggers, into stillFresh_; then their beginnings and ends against the pairs held.
  void FindStillOverlaps();
  void MergeStillPairs();
  template <typename F>
  void VisitStillNear(float lox, float loy, float hix, float hiy, F&& f);
  void UpdateTriggerOverlaps();
  // The trigger-trigger overlaps of one moved trigger, into fresh_; then the pairs
  // that begin and end against the ones held.
  void OverlapsOf(Entry& e);
  void MergeOwnPairs();
  void ApplyEvents();
  void Report(World& world);
  static bool NonDynamicTrigger(const Entry& e);

  std::unique_ptr<ContactRecorder> recorder_;
  std::unique_ptr<b2World> world_;
  std::vector<std::unique_ptr<Entry>> entries_;  // by id
  std::unordered_map<const GameObject*, Seen> seen_;  // lookups only, never iterated
  std::vector<ContactEvent> events_;
  // The pairs touching now and the trigger-trigger overlaps tested here, each sorted by
  // key; every frame's changes are merged into the spare list, and the two swap. Flat
  // lists that keep their storage: a steady frame allocates nothing.
  std::vector<Pair> pairs_;
  std::vector<Pair> pairsNext_;
  std::vector<OwnPair> ownPairs_;
  std::vector<OwnPair> ownPairsNext_;
  std::vector<OwnPair> fresh_;
  std::vector<b2Fixture*> found_;
  std::vector<Entry*> candidates_;
  // Still triggers: by slot (none where one was forgotten), and the grid of them.
  std::vector<Entry*> still_;
  SpatialGrid stillGrid_;
  bool stillGridStale_ = true;
  std::size_t stillPresent_ = 0;
  float stillReach_ = 0.0f;  // the largest half-size of a still trigger's box
  std::vector<Pair> stillFresh_;
  std::vector<Entry*> resetList_;  // entries whose reset flag is up
  bool stillInBox2D_ = false;
  std::uint64_t nextId_ = 1;
  std::uint64_t discoveredUpTo_ = 0;  // World::componentsAdded() at the last search
  bool searchedAll_ = false;          // every object was looked through once
  std::vector<GameObject*> bodiesAdded_;  // objects that got a PhysicsBody since the last search
  bool anyOverlapDirty_ = false;
  std::vector<Entry*> dirtyList_;      // entries whose overlapDirty flag is up
  std::size_t stillListening_ = 0;     // still triggers taking part that listen
};

}  // namespace ma
