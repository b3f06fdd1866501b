#include "platform/box2d/box2d_physics.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include <box2d/box2d.h>
#include <spdlog/spdlog.h>

#include "platform/runtime/game_object.h"

namespace ma {
namespace {

constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;
constexpr float kMinSize = 0.01f;
static_assert(kMaxTravelPerStep == b2_maxTranslation, "the travel a step is Box2D's own limit");

b2BodyType ToBox2D(BodyType type) {
  switch (type) {
    case BodyType::Static: return b2_staticBody;
    case BodyType::Kinematic: return b2_kinematicBody;
    case BodyType::Dynamic: break;
  }
  return b2_dynamicBody;
}

bool UsableSize(float v) { return std::isfinite(v) && v >= kMinSize; }
float SafeSize(float v) { return UsableSize(v) ? v : kMinSize; }

float AngleOf(const GameObject& o) { return o.rotationZ() * kDegToRad; }

// The velocity that takes a body from `p` to `target` within `dt`. Box2D moves a body
// at most b2_maxTranslation a step; a longer way is cut to that length here already, in
// double precision, so that a target far away (a speed of 1e38 from a tuning document)
// still moves the body that far its way instead of overflowing into a position that is
// not finite. A target that is not finite is no move at all (nullopt).
std::optional<b2Vec2> VelocityTowards(b2Vec2 p, Vec2 target, float dt) {
  const double dx = static_cast<double>(target.x) - p.x;
  const double dy = static_cast<double>(target.y) - p.y;
  if (!std::isfinite(dx) || !std::isfinite(dy)) return std::nullopt;
  const double way = std::hypot(dx, dy);
  const double scale = way > kMaxTravelPerStep ? kMaxTravelPerStep / way : 1.0;
  if (scale == 1.0) return b2Vec2((target.x - p.x) / dt, (target.y - p.y) / dt);
  return b2Vec2(static_cast<float>(dx * scale / dt), static_cast<float>(dy * scale / dt));
}

bool SameSpec(const PhysicsBody& c, BodyType type, ShapeKind shape, float radius, Vec2 half,
              bool trigger) {
  if (c.type != type || c.shape != shape || c.isTrigger != trigger) return false;
  // Only the size the shape uses counts: a new radius on a box does not rebuild it.
  return shape == ShapeKind::Circle ? c.radius == radius : c.halfExtents == half;
}

// Room around a still trigger's box in the grid searches: far more than the 10 epsilon
// within which Box2D's overlap test already counts two shapes as touching.
constexpr float kStillMargin = 0.01f;

// Every fixture whose broad-phase box meets the query box.
class FixtureQuery : public b2QueryCallback {
 public:
  explicit FixtureQuery(std::vector<b2Fixture*>& out) : out_(out) {}
  bool ReportFixture(b2Fixture* fixture) override {
    out_.push_back(fixture);
    // True asks for the next fixture; false would end the query at the first one.
    return true;
  }

 private:
  std::vector<b2Fixture*>& out_;
};

}  // namespace

// Collects contact begins and ends as Box2D finds them; the world is never changed here.
class Box2DPhysics::ContactRecorder : public b2ContactListener {
 public:
  explicit ContactRecorder(std::vector<ContactEvent>& out) : out_(out) {}
  void BeginContact(b2Contact* contact) override { Record(*contact, true); }
  void EndContact(b2Contact* contact) override { Record(*contact, false); }

  static Entry& EntryOf(b2Fixture& f) { return *reinterpret_cast<Entry*>(f.GetUserData().pointer); }

 private:
  void Record(b2Contact& contact, bool begin) {
    b2Fixture& fa = *contact.GetFixtureA();
    b2Fixture& fb = *contact.GetFixtureB();
    const Entry* a = &EntryOf(fa);
    const Entry* b = &EntryOf(fb);
    if (a->id > b->id) std::swap(a, b);
    out_.push_back({{a->id, b->id}, begin, fa.IsSensor() || fb.IsSensor(), a->object, b->object,
                    static_cast<std::uint32_t>(out_.size())});
  }

  std::vector<ContactEvent>& out_;
};

Box2DPhysics::Box2DPhysics()
    : recorder_(std::make_unique<ContactRecorder>(events_)),
      world_(std::make_unique<b2World>(b2Vec2(0.0f, 0.0f))) {
  world_->SetAllowSleeping(false);
  // Nothing moves farther a step than kMaxTravelPerStep, and the walls are thicker than
  // twice that, so no time of impact is needed; its search walked every contact once
  // for every impact found (72 % of a crowded frame).
  world_->SetContinuousPhysics(false);
  world_->SetContactListener(recorder_.get());
}

Box2DPhysics::~Box2DPhysics() {
  // The world has to go while the recorder and the event list still exist. Left to the members'
  // reverse order, events_ would be destroyed before the world.
  world_->SetContactListener(nullptr);
  world_.reset();
}

void Box2DPhysics::Step(World& world, float dt) {
  if (!(dt > 0.0f)) return;
  Discover(world);
  stillListening_ = 0;
  for (auto& e : entries_) {
    Sync(*e, dt);
    if (e->still && e->present && e->component->listensToTriggers) ++stillListening_;
  }
  world_->Step(dt, kVelocityIterations, kPositionIterations);
  // A step with no time only refreshes contacts, at the positions just reached.
  world_->Step(0.0f, kVelocityIterations, kPositionIterations);
  for (auto& e : entries_) WriteBack(*e);
  StillContacts();
  UpdateTriggerOverlaps();
  for (Entry* e : resetList_) e->reset = false;
  resetList_.clear();
  ApplyEvents();
  Report(world);
}

void Box2DPhysics::ComponentAdded(Component& component) {
  if (dynamic_cast<PhysicsBody*>(&component)) bodiesAdded_.push_back(&component.gameObject());
}

void Box2DPhysics::Discover(World& world) {
  if (world.componentsAdded() == discoveredUpTo_) return;  // nothing new since the last look
  discoveredUpTo_ = world.componentsAdded();
  auto join = [this](GameObject& o) {
    Seen& seen = seen_[&o];
    if (seen.entry) return;
    const auto& components = o.components();
    for (std::size_t i = seen.scanned; i < components.size(); ++i) {
      auto* body = dynamic_cast<PhysicsBody*>(components[i].get());
      if (!body) continue;
      auto entry = std::make_unique<Entry>();
      entry->id = nextId_++;
      entry->object = &o;
      entry->component = body;
      seen.entry = entry.get();
      entries_.push_back(std::move(entry));
      break;
    }
    seen.scanned = components.size();
  };
  if (!searchedAll_) {
    // Objects built before the backend was attached: one look through them all.
    searchedAll_ = true;
    bodiesAdded_.clear();
    world.ForEachObject(join);
    return;
  }
  // Since then the World says where bodies were added; they join in object creation
  // order, as a search of every object would find them.
  std::sort(bodiesAdded_.begin(), bodiesAdded_.end(),
            [](const GameObject* a, const GameObject* b) { return a->id() < b->id(); });
  bodiesAdded_.erase(std::unique(bodiesAdded_.begin(), bodiesAdded_.end()), bodiesAdded_.end());
  for (GameObject* o : bodiesAdded_)
    if (!o->destroyed()) join(*o);
  bodiesAdded_.clear();
}

void Box2DPhysics::Sync(Entry& e, float dt) {
  const GameObject& o = *e.object;
  const PhysicsBody& c = *e.component;
  const bool wanted = !o.destroyed() && o.activeInHierarchy() && c.enabled() && c.simulated();
  if (!wanted) {
    if (e.present) {
      if (e.still) RemoveStill(e);
      else e.body->SetEnabled(false);
      e.present = false;
      Reset(e);
      MarkOverlapDirty(e);
    }
    return;
  }
  const ShapeSpec& b = e.built;
  if (e.made && !SameSpec(c, b.type, b.shape, b.radius, b.halfExtents, b.trigger)) DestroyBody(e);
  if (!e.made) {
    CreateBody(e);
  } else if (!e.present) {
    Place(e);
    if (!e.still) e.body->SetEnabled(true);
    e.present = true;
    MarkOverlapDirty(e);
  } else if (o.transformVersion() != e.version) {
    // A jump ends the body's contacts; they begin again at the new place if it overlaps
    // there (a food moved from under a creature to under it again is eaten again).
    // Switching the body off and on makes Box2D end them and look for new ones.
    if (!e.still) e.body->SetEnabled(false);
    Place(e);
    if (!e.still) e.body->SetEnabled(true);
    e.jumped = true;
    Reset(e);
    MarkOverlapDirty(e);
  }
  if (e.built.type == BodyType::Static) return;
  b2Vec2 velocity(0.0f, 0.0f);
  if (const auto& target = c.moveTarget()) {
    if (const auto v = VelocityTowards(e.body->GetPosition(), *target, dt)) {
      velocity = *v;
    } else if (!e.warnedTarget) {
      e.warnedTarget = true;
      spdlog::warn("physics: '{}' was sent to a place that is not finite; it stays where it is",
                   o.name());
    }
  }
  e.body->SetLinearVelocity(velocity);
}

void Box2DPhysics::WriteBack(Entry& e) {
  // Done before the early return, so a target given to a switched-off body does not move it when
  // it comes back.
  e.component->ClearMoveTarget();
  if (!e.present || e.built.type == BodyType::Static) return;
  GameObject& o = *e.object;
  const b2Vec2 p = e.body->GetPosition();
  const Vec3 now = o.position();
  if (now.x != p.x || now.y != p.y) {
    o.setPosition({p.x, p.y, now.z});
    // Dynamic bodies are left to Box2D's own contacts, and static ones have returned above.
    if (e.built.type == BodyType::Kinematic) MarkOverlapDirty(e);
  }
  // Taken after setPosition, so that Sync does not mistake this write for a jump and restart the
  // body's contacts.
  e.version = o.transformVersion();
  e.body->SetLinearVelocity(b2Vec2(0.0f, 0.0f));
}

void Box2DPhysics::WarnIfTooSmall(Entry& e) {
  const PhysicsBody& c = *e.component;
  const bool usable =
      c.shape == ShapeKind::Circle ? UsableSize(c.radius) : UsableSize(c.halfExtents.x) && UsableSize(c.halfExtents.y);
  if (!usable && !e.warned) {
    e.warned = true;
    spdlog::warn("physics: body of '{}' has a size below {}; using {}", e.object->name(), kMinSize, kMinSize);
  }
}

void Box2DPhysics::CreateBody(Entry& e) {
  const GameObject& o = *e.object;
  const PhysicsBody& c = *e.component;
  e.built = {c.type, c.shape, c.radius, c.halfExtents, c.isTrigger};
  e.made = true;
  e.still = !stillInBox2D_ && c.type == BodyType::Static && c.isTrigger;
  if (e.still) {
    CreateStill(e);
    return;
  }
  b2BodyDef def;
  def.type = ToBox2D(c.type);
  const Vec3 p = o.position();
  def.position.Set(p.x, p.y);
  def.angle = AngleOf(o);
  def.fixedRotation = true;
  def.allowSleep = false;
  def.awake = true;
  def.bullet = false;
  e.body = world_->CreateBody(&def);
  WarnIfTooSmall(e);
  AddFixture(e);
  e.version = o.transformVersion();
  e.present = true;
  MarkOverlapDirty(e);
}

void Box2DPhysics::CreateStill(Entry& e) {
  WarnIfTooSmall(e);
  if (e.slot == kNoSlot) {
    e.slot = static_cast<std::uint32_t>(still_.size());
    still_.push_back(&e);
    stillGridStale_ = true;
  }
  stillReach_ = std::max(stillReach_, ReachOf(e));
  e.present = true;
  Place(e);
  MarkOverlapDirty(e);
}

void Box2DPhysics::AddFixture(Entry& e) {
  const PhysicsBody& c = *e.component;
  b2CircleShape circle;
  b2PolygonShape box;
  b2FixtureDef fixture;
  if (c.shape == ShapeKind::Circle) {
    circle.m_radius = SafeSize(c.radius);
    fixture.shape = &circle;
  } else {
    box.SetAsBox(SafeSize(c.halfExtents.x), SafeSize(c.halfExtents.y));
    fixture.shape = &box;
  }
  fixture.density = 0.0f;
  fixture.friction = 0.0f;
  fixture.restitution = 0.0f;
  fixture.isSensor = c.isTrigger;
  fixture.userData.pointer = reinterpret_cast<std::uintptr_t>(&e);
  e.fixture = e.body->CreateFixture(&fixture);
  if (c.type == BodyType::Dynamic) {
    b2MassData mass;
    mass.mass = 1.0f;  // every creature weighs the same, whatever its size
    mass.center.SetZero();
    mass.I = 0.0f;
    e.body->SetMassData(&mass);
  }
}

void Box2DPhysics::DestroyBody(Entry& e) {
  if (!e.made) return;
  if (e.still) {
    RemoveStill(e);
  } else {
    world_->DestroyBody(e.body);  // ends its contacts through the recorder
    e.body = nullptr;
    e.fixture = nullptr;
  }
  e.made = false;
  e.still = false;
  e.present = false;
  Reset(e);
  MarkOverlapDirty(e);
}

void Box2DPhysics::Place(Entry& e) {
  const Vec3 p = e.object->position();
  if (e.still) {
    e.at = {p.x, p.y};
    e.angle = AngleOf(*e.object);
    PlaceStill(e);
  } else {
    e.body->SetTransform(b2Vec2(p.x, p.y), AngleOf(*e.object));
  }
  e.version = e.object->transformVersion();
}

void Box2DPhysics::Reset(Entry& e) {
  if (e.reset) return;
  e.reset = true;
  resetList_.push_back(&e);
}

struct Box2DPhysics::StillShapeHolder {
  b2CircleShape circle;
  b2PolygonShape box;
};

const b2Shape& Box2DPhysics::ShapeOf(const Entry& e, StillShapeHolder& holder) {
  if (!e.still) return *e.fixture->GetShape();
  if (e.built.shape == ShapeKind::Circle) {
    holder.circle.m_radius = SafeSize(e.built.radius);
    return holder.circle;
  }
  holder.box.SetAsBox(SafeSize(e.built.halfExtents.x), SafeSize(e.built.halfExtents.y));
  return holder.box;
}

void Box2DPhysics::TransformOf(const Entry& e, b2Transform& out) {
  if (!e.still) {
    out = e.body->GetTransform();
    return;
  }
  out.p.Set(e.at.x, e.at.y);
  out.q.Set(e.angle);
}

void Box2DPhysics::FatBoxOf(const Entry& e, b2AABB& out) {
  if (!e.still) {
    out = e.fixture->GetAABB(0);
    return;
  }
  StillShapeHolder holder;
  b2Transform xf;
  TransformOf(e, xf);
  ShapeOf(e, holder).ComputeAABB(&out, xf, 0);
  const b2Vec2 r(b2_aabbExtension, b2_aabbExtension);
  out.lowerBound = out.lowerBound - r;
  out.upperBound = out.upperBound + r;
}

float Box2DPhysics::ReachOf(const Entry& e) {
  if (e.built.shape == ShapeKind::Circle) return SafeSize(e.built.radius);
  return std::hypot(SafeSize(e.built.halfExtents.x), SafeSize(e.built.halfExtents.y));
}

void Box2DPhysics::PlaceStill(Entry& e) {
  if (stillGridStale_) return;  // placed when the grid is laid out
  if (std::isfinite(e.at.x) && std::isfinite(e.at.y)) stillGrid_.Place(e.slot, e.at);
  else stillGrid_.Remove(e.slot);
}

void Box2DPhysics::RemoveStill(Entry& e) {
  if (!stillGridStale_ && e.slot != kNoSlot) stillGrid_.Remove(e.slot);
}

void Box2DPhysics::BuildStillGrid() {
  stillGridStale_ = false;
  Vec2 lo{0.0f, 0.0f};
  Vec2 hi{0.0f, 0.0f};
  std::size_t n = 0;
  auto usable = [](const Entry* e) {
    return e && e->still && e->present && std::isfinite(e->at.x) && std::isfinite(e->at.y);
  };
  for (const Entry* e : still_) {
    if (!usable(e)) continue;
    const Vec2 p{std::clamp(e->at.x, -SpatialGrid::kMaxCoordinate, SpatialGrid::kMaxCoordinate),
                 std::clamp(e->at.y, -SpatialGrid::kMaxCoordinate, SpatialGrid::kMaxCoordinate)};
    if (n == 0) lo = hi = p;
    lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
    hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    ++n;
  }
  stillPresent_ = n;
  const float area = std::max((hi.x - lo.x) * (hi.y - lo.y), 1.0f);
  const float cell = std::max(std::sqrt(area * 2.0f / static_cast<float>(std::max<std::size_t>(n, 1))), 0.05f);
  // Room around the triggers, so that those set again near the edge of where they are
  // now (food placed anew anywhere in the field) stay inside for long.
  const float room = std::max(cell, 0.1f * std::max(hi.x - lo.x, hi.y - lo.y));
  stillGrid_.Reset(still_.size(), cell, {lo.x - room, lo.y - room}, {hi.x + room, hi.y + room}, 4 * still_.size() + 64);
  for (const Entry* e : still_)
    if (usable(e)) stillGrid_.Place(e->slot, e->at);
}

template <typename F>
void Box2DPhysics::VisitStillNear(float lox, float loy, float hix, float hiy, F&& f) {
  if (still_.empty()) return;
  // Laid out again once a good share of the still triggers has moved outside it.
  if (!stillGridStale_ && stillGrid_.outsideCount() > 32 && stillGrid_.outsideCount() * 4 > stillPresent_)
    stillGridStale_ = true;
  if (stillGridStale_) BuildStillGrid();
  stillGrid_.VisitBox({lox, loy}, {hix, hiy}, [&](std::uint32_t slot) {
    Entry* s = still_[slot];
    if (s && s->still && s->present) f(*s);
  });
}

void Box2DPhysics::StillContacts() {
  FindStillOverlaps();
  MergeStillPairs();
}

void Box2DPhysics::FindStillOverlaps() {
  // Every dynamic body against the still triggers near it, at the transforms Box2D's
  // last contact update saw (the positions reached in the step).
  stillFresh_.clear();
  if (!still_.empty()) {
    const float reach = stillReach_ + kStillMargin;
    for (const auto& owned : entries_) {
      Entry& d = *owned;
      if (!d.present || d.still || d.built.type != BodyType::Dynamic) continue;
      const b2Shape& shape = *d.fixture->GetShape();
      const b2Transform& xf = d.body->GetTransform();
      b2AABB box;
      shape.ComputeAABB(&box, xf, 0);
      VisitStillNear(box.lowerBound.x - reach, box.lowerBound.y - reach, box.upperBound.x + reach,
                     box.upperBound.y + reach, [&](Entry& s) {
                       // Boxes apart by more than the margin cannot pass the overlap
                       // test (it counts 10 epsilon as touching): most candidates go here.
                       const float r = ReachOf(s) + kStillMargin;
                       if (s.at.x + r < box.lowerBound.x || s.at.x - r > box.upperBound.x ||
                           s.at.y + r < box.lowerBound.y || s.at.y - r > box.upperBound.y)
                         return;
                       StillShapeHolder holder;
                       b2Transform sxf;
                       TransformOf(s, sxf);
                       if (!b2TestOverlap(&ShapeOf(s, holder), 0, &shape, 0, sxf, xf)) return;
                       Entry* a = &s;
                       Entry* b = &d;
                       if (a->id > b->id) std::swap(a, b);
                       Pair p;
                       p.key = {a->id, b->id};
                       p.trigger = true;
                       p.a = a->object;
                       p.b = b->object;
                       p.stillA = a;
                       p.stillB = b;
                       stillFresh_.push_back(p);
                     });
    }
    std::sort(stillFresh_.begin(), stillFresh_.end(), [](const Pair& x, const Pair& y) { return x.key < y.key; });
  }
}

void Box2DPhysics::MergeStillPairs() {
  // Against the pairs held: one that no longer touches ends; one whose body or trigger
  // jumped or was rebuilt ends and, touching, begins again; a new one begins.
  auto record = [this](const Pair& p, bool begin) {
    events_.push_back({p.key, begin, true, p.a, p.b, static_cast<std::uint32_t>(events_.size()), p.stillA, p.stillB});
  };
  std::size_t j = 0;
  for (const Pair& held : pairs_) {
    if (!held.stillA) continue;
    for (; j < stillFresh_.size() && stillFresh_[j].key < held.key; ++j) record(stillFresh_[j], true);
    if (j < stillFresh_.size() && stillFresh_[j].key == held.key) {
      if (held.stillA->reset || held.stillB->reset) {
        record(held, false);
        record(stillFresh_[j], true);
      }
      ++j;
    } else {
      record(held, false);
    }
  }
  for (; j < stillFresh_.size(); ++j) record(stillFresh_[j], true);
}

void Box2DPhysics::MarkOverlapDirty(Entry& e) {
  if (!e.overlapDirty) dirtyList_.push_back(&e);
  e.overlapDirty = true;
  anyOverlapDirty_ = true;
}

bool Box2DPhysics::NonDynamicTrigger(const Entry& e) {
  // Being present also guarantees a body and a fixture, which UpdateTriggerOverlaps uses right
  // after this test.
  return e.present && e.built.trigger && e.built.type != BodyType::Dynamic;
}

void Box2DPhysics::UpdateTriggerOverlaps() {
  if (!anyOverlapDirty_) return;
  anyOverlapDirty_ = false;
  fresh_.clear();
  for (Entry* dirty : dirtyList_) OverlapsOf(*dirty);
  auto byKey = [](const OwnPair& x, const OwnPair& y) { return x.key < y.key; };
  std::sort(fresh_.begin(), fresh_.end(), byKey);
  fresh_.erase(std::unique(fresh_.begin(), fresh_.end(), [](const OwnPair& x, const OwnPair& y) { return x.key == y.key; }),
               fresh_.end());
  MergeOwnPairs();
  for (Entry* e : dirtyList_) e->overlapDirty = e->jumped = false;
  dirtyList_.clear();
}

void Box2DPhysics::OverlapsOf(Entry& e) {
  if (!NonDynamicTrigger(e)) return;
  // Those in Box2D's broad phase whose box meets this one's, and the still triggers
  // near it.
  b2AABB box;
  FatBoxOf(e, box);
  found_.clear();
  FixtureQuery query(found_);
  world_->QueryAABB(&query, box);
  candidates_.clear();
  for (b2Fixture* f : found_) candidates_.push_back(&ContactRecorder::EntryOf(*f));
  const float reach = stillReach_ + kStillMargin;
  // A still trigger pairs with this one only when one of the two listens.
  if (e.component->listensToTriggers || stillListening_ > 0)
    VisitStillNear(box.lowerBound.x - reach, box.lowerBound.y - reach, box.upperBound.x + reach,
                   box.upperBound.y + reach, [this](Entry& s) { candidates_.push_back(&s); });
  StillShapeHolder mine;
  StillShapeHolder theirs;
  b2Transform xf;
  TransformOf(e, xf);
  for (Entry* found : candidates_) {
    Entry& other = *found;
    if (&other == &e || !NonDynamicTrigger(other)) continue;
    if (!e.component->listensToTriggers && !other.component->listensToTriggers) continue;
    b2Transform otherXf;
    TransformOf(other, otherXf);
    if (!b2TestOverlap(&ShapeOf(e, mine), 0, &ShapeOf(other, theirs), 0, xf, otherXf)) continue;
    Entry* a = &e;
    Entry* b = &other;
    if (a->id > b->id) std::swap(a, b);
    fresh_.push_back({PairKey{a->id, b->id}, a, b});
  }
}

void Box2DPhysics::MergeOwnPairs() {
  // One pass over both sorted lists. A pair one of whose bodies changed ends when it no
  // longer overlaps or when either jumped; one overlapping now begins when it is not
  // held (again, when it just ended).
  auto record = [this](const OwnPair& p, bool begin) {
    events_.push_back({p.key, begin, true, p.a->object, p.b->object, static_cast<std::uint32_t>(events_.size())});
  };
  ownPairsNext_.clear();
  std::size_t i = 0;
  std::size_t j = 0;
  while (i < ownPairs_.size() || j < fresh_.size()) {
    const bool old = i < ownPairs_.size() && (j == fresh_.size() || !(fresh_[j].key < ownPairs_[i].key));
    const bool now = j < fresh_.size() && (i == ownPairs_.size() || !(ownPairs_[i].key < fresh_[j].key));
    bool held = false;
    if (old) {
      const OwnPair& p = ownPairs_[i++];
      const bool jumped = p.a->jumped || p.b->jumped;
      if ((p.a->overlapDirty || p.b->overlapDirty) && (jumped || !now)) {
        record(p, false);
      } else {
        ownPairsNext_.push_back(p);
        held = true;
      }
    }
    if (now) {
      const OwnPair& p = fresh_[j++];
      if (!held) {
        ownPairsNext_.push_back(p);
        record(p, true);
      }
    }
  }
  ownPairs_.swap(ownPairsNext_);
}

void Box2DPhysics::ApplyEvents() {
  // The events of each pair in the order they were recorded, pairs by key.
  std::sort(events_.begin(), events_.end(), [](const ContactEvent& x, const ContactEvent& y) {
    return x.key != y.key ? x.key < y.key : x.seq < y.seq;
  });
  pairsNext_.clear();
  std::size_t i = 0;
  std::size_t j = 0;
  while (i < pairs_.size() || j < events_.size()) {
    const PairKey key = j == events_.size() || (i < pairs_.size() && pairs_[i].key < events_[j].key) ? pairs_[i].key
                                                                                                     : events_[j].key;
    Pair pair;
    bool held = i < pairs_.size() && pairs_[i].key == key;
    if (held) pair = pairs_[i++];
    for (; j < events_.size() && events_[j].key == key; ++j) {
      const ContactEvent& ev = events_[j];
      if (ev.begin) {
        if (!held) pair = Pair{key, 0, ev.trigger, false, ev.a, ev.b, ev.stillA, ev.stillB};
        held = true;
        ++pair.touching;
      } else if (held && --pair.touching <= 0) {
        held = false;
      }
    }
    if (held) pairsNext_.push_back(pair);
  }
  pairs_.swap(pairsNext_);
  events_.clear();
}

void Box2DPhysics::Report(World& world) {
  for (Pair& p : pairs_) {
    ContactKind kind;
    if (p.trigger) kind = p.entered ? ContactKind::TriggerStay : ContactKind::TriggerEnter;
    else kind = p.entered ? ContactKind::CollisionStay : ContactKind::CollisionEnter;
    p.entered = true;
    world.ReportContact(kind, *p.a, *p.b);
  }
}

void Box2DPhysics::Forget(GameObject& object) {
  bodiesAdded_.erase(std::remove(bodiesAdded_.begin(), bodiesAdded_.end(), &object), bodiesAdded_.end());
  auto found = seen_.find(&object);
  if (found == seen_.end()) return;
  Entry* e = found->second.entry;
  seen_.erase(found);
  if (!e) return;
  if (e->body) world_->DestroyBody(e->body);
  if (e->slot != kNoSlot) {
    RemoveStill(*e);
    still_[e->slot] = nullptr;
  }
  resetList_.erase(std::remove(resetList_.begin(), resetList_.end(), e), resetList_.end());
  dirtyList_.erase(std::remove(dirtyList_.begin(), dirtyList_.end(), e), dirtyList_.end());
  const std::uint64_t id = e->id;
  auto involves = [id](const PairKey& k) { return k.first == id || k.second == id; };
  events_.erase(std::remove_if(events_.begin(), events_.end(),
                               [&](const ContactEvent& ev) { return involves(ev.key); }),
                events_.end());
  pairs_.erase(std::remove_if(pairs_.begin(), pairs_.end(), [&](const Pair& p) { return involves(p.key); }),
               pairs_.end());
  ownPairs_.erase(std::remove_if(ownPairs_.begin(), ownPairs_.end(), [&](const OwnPair& p) { return involves(p.key); }),
                  ownPairs_.end());
  entries_.erase(std::find_if(entries_.begin(), entries_.end(),
                              [e](const std::unique_ptr<Entry>& p) { return p.get() == e; }));
}

std::vector<DebugShape> Box2DPhysics::DebugShapes() const {
  std::vector<DebugShape> shapes;
  for (const auto& owned : entries_) {
    const Entry& e = *owned;
    if (!e.present) continue;
    DebugShape s;
    if (e.still) {
      s.position = e.at;
      s.angleDeg = WrapDegrees(e.angle * kRadToDeg);
    } else {
      const b2Vec2 p = e.body->GetPosition();
      s.position = {p.x, p.y};
      s.angleDeg = WrapDegrees(e.body->GetAngle() * kRadToDeg);
    }
    s.shape = e.built.shape;
    s.radius = e.built.shape == ShapeKind::Circle ? SafeSize(e.built.radius) : 0.0f;
    if (e.built.shape == ShapeKind::Box)
      s.halfExtents = {SafeSize(e.built.halfExtents.x), SafeSize(e.built.halfExtents.y)};
    s.sensor = e.built.trigger;
    s.type = e.built.type;
    shapes.push_back(s);
  }
  return shapes;
}

std::size_t Box2DPhysics::bodyCount() const {
  // Switched-off bodies keep their entries, so the length of the list would count too many.
  return static_cast<std::size_t>(std::count_if(entries_.begin(), entries_.end(),
                                                [](const std::unique_ptr<Entry>& e) { return e->present; }));
}

}  // namespace ma
