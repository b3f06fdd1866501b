#include "platform/box2d/box2d_physics.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include <box2d/box2d.h>
#include <spdlog/spdlog.h>

#include "platform/game_object.h"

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
  return shape == ShapeKind::Circle ? c.radius == radius : c.halfExtents == half;
}

// Every fixture whose broad-phase box meets the query box.
class FixtureQuery : public b2QueryCallback {
 public:
  explicit FixtureQuery(std::vector<b2Fixture*>& out) : out_(out) {}
  bool ReportFixture(b2Fixture* fixture) override {
    out_.push_back(fixture);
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
  world_->SetContactListener(nullptr);
  world_.reset();
}

void Box2DPhysics::Step(World& world, float dt) {
  if (!(dt > 0.0f)) return;
  Discover(world);
  for (auto& e : entries_) Sync(*e, dt);
  world_->Step(dt, kVelocityIterations, kPositionIterations);
  // A step with no time only refreshes contacts, at the positions just reached.
  world_->Step(0.0f, kVelocityIterations, kPositionIterations);
  for (auto& e : entries_) WriteBack(*e);
  UpdateTriggerOverlaps();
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
    for (GameObject* o : world.Objects()) join(*o);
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
      e.body->SetEnabled(false);
      e.present = false;
      MarkOverlapDirty(e);
    }
    return;
  }
  const ShapeSpec& b = e.built;
  if (e.body && !SameSpec(c, b.type, b.shape, b.radius, b.halfExtents, b.trigger)) DestroyBody(e);
  if (!e.body) {
    CreateBody(e);
  } else if (!e.present) {
    Place(e);
    e.body->SetEnabled(true);
    e.present = true;
    MarkOverlapDirty(e);
  } else if (o.transformVersion() != e.version) {
    // A jump ends the body's contacts; they begin again at the new place if it overlaps
    // there (a food moved from under a creature to under it again is eaten again).
    // Switching the body off and on makes Box2D end them and look for new ones.
    e.body->SetEnabled(false);
    Place(e);
    e.body->SetEnabled(true);
    e.jumped = true;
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
  e.component->ClearMoveTarget();
  if (!e.present || e.built.type == BodyType::Static) return;
  GameObject& o = *e.object;
  const b2Vec2 p = e.body->GetPosition();
  const Vec3 now = o.position();
  if (now.x != p.x || now.y != p.y) {
    o.setPosition({p.x, p.y, now.z});
    if (e.built.type == BodyType::Kinematic) MarkOverlapDirty(e);
  }
  e.version = o.transformVersion();
  e.body->SetLinearVelocity(b2Vec2(0.0f, 0.0f));
}

void Box2DPhysics::CreateBody(Entry& e) {
  const GameObject& o = *e.object;
  const PhysicsBody& c = *e.component;
  e.built = {c.type, c.shape, c.radius, c.halfExtents, c.isTrigger};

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

  const bool usable = c.shape == ShapeKind::Circle
                          ? UsableSize(c.radius)
                          : UsableSize(c.halfExtents.x) && UsableSize(c.halfExtents.y);
  if (!usable && !e.warned) {
    e.warned = true;
    spdlog::warn("physics: body of '{}' has a size below {}; using {}", o.name(), kMinSize, kMinSize);
  }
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

  e.version = o.transformVersion();
  e.present = true;
  MarkOverlapDirty(e);
}

void Box2DPhysics::DestroyBody(Entry& e) {
  if (!e.body) return;
  world_->DestroyBody(e.body);  // ends its contacts through the recorder
  e.body = nullptr;
  e.fixture = nullptr;
  e.present = false;
  MarkOverlapDirty(e);
}

void Box2DPhysics::Place(Entry& e) {
  const Vec3 p = e.object->position();
  e.body->SetTransform(b2Vec2(p.x, p.y), AngleOf(*e.object));
  e.version = e.object->transformVersion();
}

void Box2DPhysics::MarkOverlapDirty(Entry& e) {
  e.overlapDirty = true;
  anyOverlapDirty_ = true;
}

bool Box2DPhysics::NonDynamicTrigger(const Entry& e) {
  return e.present && e.built.trigger && e.built.type != BodyType::Dynamic;
}

void Box2DPhysics::UpdateTriggerOverlaps() {
  if (!anyOverlapDirty_) return;
  anyOverlapDirty_ = false;
  fresh_.clear();
  for (const auto& owned : entries_) {
    Entry& e = *owned;
    if (!e.overlapDirty || !NonDynamicTrigger(e)) continue;
    found_.clear();
    FixtureQuery query(found_);
    world_->QueryAABB(&query, e.fixture->GetAABB(0));
    for (b2Fixture* f : found_) {
      Entry& other = ContactRecorder::EntryOf(*f);
      if (&other == &e || !NonDynamicTrigger(other)) continue;
      if (!e.component->listensToTriggers && !other.component->listensToTriggers) continue;
      if (!b2TestOverlap(e.fixture->GetShape(), 0, f->GetShape(), 0, e.body->GetTransform(),
                         other.body->GetTransform()))
        continue;
      Entry* a = &e;
      Entry* b = &other;
      if (a->id > b->id) std::swap(a, b);
      fresh_.push_back({PairKey{a->id, b->id}, a, b});
    }
  }
  auto byKey = [](const OwnPair& x, const OwnPair& y) { return x.key < y.key; };
  std::sort(fresh_.begin(), fresh_.end(), byKey);
  fresh_.erase(std::unique(fresh_.begin(), fresh_.end(), [](const OwnPair& x, const OwnPair& y) { return x.key == y.key; }),
               fresh_.end());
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
  for (auto& e : entries_) e->overlapDirty = e->jumped = false;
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
        if (!held) pair = Pair{key, 0, ev.trigger, false, ev.a, ev.b};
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
    const b2Vec2 p = e.body->GetPosition();
    DebugShape s;
    s.position = {p.x, p.y};
    s.angleDeg = WrapDegrees(e.body->GetAngle() * kRadToDeg);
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
  return static_cast<std::size_t>(std::count_if(entries_.begin(), entries_.end(),
                                                [](const std::unique_ptr<Entry>& e) { return e->present; }));
}

}  // namespace ma
