#include "platform/runtime/world.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <cxxabi.h>
#include <typeinfo>

#include <spdlog/spdlog.h>

#include "platform/runtime/debug_draw.h"
#include "platform/runtime/physics_body.h"
#include "platform/runtime/slow_step_watch.h"
#include "platform/services/analytics.h"
#include "platform/services/audio.h"
#include "platform/services/remote_config.h"
#include "platform/services/services.h"

namespace ma {
namespace {

const std::string kWorldUntaggedTag = "Untagged";

// Services for a World built without any (tests, tools): seed 1, memory record,
// empty remote document, a URL opener that only records.
struct OwnedServices {
  Random random{1};
  Clock clock;
  MemoryPreferenceStore prefs;
  RemoteConfig remote;
  RecordingUrlOpener url;
  Services services;
  OwnedServices() {
    services.random = &random;
    services.clock = &clock;
    services.prefs = &prefs;
    services.remote = &remote;
    services.url = &url;
  }
};


}  // namespace

World& Component::world() const { return owner_->world(); }

bool Component::isActiveAndEnabled() const { return enabled_ && owner_ && owner_->activeInHierarchy(); }

void Component::SetEnabled(bool on) {
  if (enabled_ == on) return;
  enabled_ = on;
  if (!owner_ || !owner_->activeInHierarchy()) return;
  if (on) owner_->world().CallEnable(*this);
  else owner_->world().CallDisable(*this);
}

World::World(Services* services) : services_(services), emptyRemote_(std::make_unique<RemoteConfig>()) {
  if (!services_) {
    auto owned = std::make_shared<OwnedServices>();
    services_ = &owned->services;
    ownedServices_ = std::move(owned);
  }
}

World::~World() {
  // Objects go without further hooks; components may reference each other freely.
  objects_.clear();
}

Services& World::services() const { return *services_; }

RemoteConfig& World::remote() const { return services_->remote ? *services_->remote : *emptyRemote_; }

AudioOutput& World::audio() const {
  static SilentAudioOutput silent;  // stateless: one serves every World
  return services_->audio ? *services_->audio : silent;
}

AnalyticsSdk& World::analytics() const {
  static NullAnalyticsSdk none;  // stateless: one serves every World
  return services_->analytics ? *services_->analytics : none;
}

GameObject& World::NewObject(const std::string& name) {
  objects_.push_back(std::make_unique<GameObject>(*this, name));
  GameObject& o = *objects_.back();
  o.id_ = nextObjectId_++;
  byId_[o.id_] = &o;
  return o;
}

GameObject* World::FindById(std::uint64_t id) const {
  auto it = byId_.find(id);
  return it == byId_.end() || it->second->destroyed_ ? nullptr : it->second;
}

std::size_t world_state::NewSlot() {
  static std::atomic<std::size_t> next{0};
  return next++;
}

void* World::StateSlot(std::size_t slot, std::shared_ptr<void> (*make)()) {
  if (slot >= states_.size()) states_.resize(slot + 1);
  std::shared_ptr<void>& state = states_[slot];
  if (!state) state = make();
  return state.get();
}

GameObject& World::CreateObject(const std::string& name, GameObject* parent) {
  GameObject& o = NewObject(name);
  if (parent) {
    o.template_ = parent->template_;
    o.SetParent(parent, false);  // under an object marked for destruction: goes with it
  }
  return o;
}

GameObject& World::CreateTemplate(const std::string& name) {
  GameObject& o = NewObject(name);
  o.template_ = true;
  return o;
}

void World::OnComponentAdded(Component& c) {
  c.seq_ = nextSeq_++;
  c.awoken_ = false;
  c.started_ = false;
  c.enabledCalled_ = false;
  c.listed_ = false;
  if (c.owner_->template_) return;  // inert until copied
  if (physics_) physics_->ComponentAdded(c);
  pending_.push_back(&c);
  pendingReady_ = true;
  if (loading_) return;
  c.awoken_ = true;
  c.Awake();
  if (c.isActiveAndEnabled()) CallEnable(c);
}

void World::FinishLoading() {
  if (!loading_) return;
  loading_ = false;
  std::vector<Component*> all;
  for (const auto& o : objects_)
    if (!o->template_)
      for (const auto& c : o->components_) all.push_back(c.get());
  // Creation order, whichever object a component was added to.
  std::sort(all.begin(), all.end(), [](const Component* a, const Component* b) { return a->seq_ < b->seq_; });
  for (Component* c : all) {
    c->awoken_ = true;
    c->Awake();
  }
  for (Component* c : all)
    if (c->isActiveAndEnabled()) CallEnable(*c);
}

void World::CallEnable(Component& c) {
  if (!c.awoken_ || c.enabledCalled_ || c.owner_->destroyed()) return;
  c.enabledCalled_ = true;
  if (c.started_) ListRunning(c);
  else pendingReady_ = true;
  c.OnEnable();
}

void World::ListRunning(Component& c) {
  if (c.listed_ || c.noFrameStep_) return;
  toList_.push_back(&c);
  if (inUpdates_) switchedOnInUpdates_ = true;
}

void World::CallDisable(Component& c) {
  if (!c.enabledCalled_) return;
  c.enabledCalled_ = false;
  if (c.listed_) ++unlisted_;
  c.OnDisable();
}

void World::OnActiveChanged(GameObject& object, bool nowActive) {
  // The object and every descendant whose own flag is on change state together. The
  // hooks below may switch other objects, so each depth of that has its own list.
  if (activeDepth_ == affectedLists_.size()) affectedLists_.push_back(std::make_unique<std::vector<GameObject*>>());
  std::vector<GameObject*>& affected = *affectedLists_[activeDepth_];
  affected.clear();
  std::vector<GameObject*>& stack = activeStack_;  // used before any hook runs
  stack.clear();
  stack.push_back(&object);
  while (!stack.empty()) {
    GameObject* o = stack.back();
    stack.pop_back();
    affected.push_back(o);
    for (auto* child : o->children_)
      if (child->activeSelf_) stack.push_back(child);
  }
  ++activeDepth_;
  struct Leave {
    std::size_t& depth;
    ~Leave() { --depth; }
  } leave{activeDepth_};
  for (GameObject* o : affected) {
    if (!o->watchers_.empty()) o->NotifyWatchers();
    if (!nowActive) StopRoutines(*o);
    for (std::size_t i = 0; i < o->components_.size(); ++i) {
      Component& c = *o->components_[i];
      if (!c.enabled_) continue;
      if (nowActive) CallEnable(c);
      else CallDisable(c);
    }
  }
}

GameObject& World::CopyTree(const GameObject& original, GameObject* parent, CloneMap& map,
                            std::vector<Component*>& created) {
  GameObject& copy = NewObject(original.name_);
  map.Add(&original, &copy);
  copy.tag_ = original.tag_;
  if (copy.tag_ != kWorldUntaggedTag) Tagged(copy.tag_).push_back(&copy);
  copy.template_ = false;
  copy.activeSelf_ = original.activeSelf_;
  copy.localPosition_ = original.localPosition_;
  copy.localRotation_ = original.localRotation_;
  copy.localScale_ = original.localScale_;
  copy.parent_ = parent;
  if (parent) parent->children_.push_back(&copy);
  for (const auto& c : original.components_) {
    auto clone = c->Clone();
    clone->owner_ = &copy;
    copy.KeepIfBody(*clone);
    map.Add(c.get(), clone.get());
    created.push_back(clone.get());
    copy.components_.push_back(std::move(clone));
  }
  for (const GameObject* child : original.children_) CopyTree(*child, &copy, map, created);
  return copy;
}

namespace {

// The class name of a component, for the log.
std::string ComponentClassName(const Component& c) {
  const char* mangled = typeid(c).name();
  int status = 0;
  char* plain = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
  std::string name = (status == 0 && plain) ? plain : mangled;
  std::free(plain);
  return name;
}

// The first component in the tree that cannot be copied, or null.
const Component* FirstUncopyableComponent(const GameObject& o) {
  for (const auto& c : o.components())
    if (!c->copyable()) return c.get();
  for (const GameObject* child : o.children())
    if (const Component* c = FirstUncopyableComponent(*child)) return c;
  return nullptr;
}

}  // namespace

GameObject* World::Instantiate(const GameObject& original, GameObject* parent) {
  if (const Component* c = FirstUncopyableComponent(original)) {
    spdlog::error("world: refused to copy '{}': its object '{}' holds a component that is not copyable ({})",
                  original.name_, c->gameObject().name(), ComponentClassName(*c));
    return nullptr;
  }
  CloneMap map;
  std::vector<Component*> created;
  GameObject& root = CopyTree(original, parent, map, created);
  for (Component* c : created) c->RemapReferences(map);
  for (Component* c : created) OnComponentAdded(*c);
  // A copy made under an object marked for destruction goes with it.
  if (parent && parent->destroyed_) Destroy(root);
  return &root;
}

void World::Destroy(GameObject& object) {
  if (object.destroyed_) return;
  std::vector<GameObject*>& stack = destroyStack_;  // no hook runs below: never re-entered
  stack.clear();
  stack.push_back(&object);
  while (!stack.empty()) {
    GameObject* o = stack.back();
    stack.pop_back();
    o->destroyed_ = true;
    if (!o->watchers_.empty()) o->NotifyWatchers();
    StopRoutines(*o);
    for (auto* child : o->children_) stack.push_back(child);
  }
  anyDestroyed_ = true;
}

GameObject* World::FindByName(const std::string& name, bool includeInactive) const {
  for (const auto& o : objects_)
    if (!o->destroyed_ && !o->template_ && o->name_ == name && (includeInactive || o->activeInHierarchy()))
      return o.get();
  return nullptr;
}

std::vector<GameObject*>& World::Tagged(const std::string& tag) { return byTag_[tag]; }

void World::OnTagChanged(GameObject& object, const std::string& old) {
  if (old != kWorldUntaggedTag) {
    auto found = byTag_.find(old);
    if (found != byTag_.end()) {
      // Mostly the object just made: look from the end.
      auto& list = found->second;
      auto at = std::find(list.rbegin(), list.rend(), &object);
      if (at != list.rend()) list.erase(std::next(at).base());
    }
  }
  if (object.tag_ == kWorldUntaggedTag) return;
  auto& list = Tagged(object.tag_);
  // Creation order (ids grow with it): almost always at the end.
  auto at = std::upper_bound(list.begin(), list.end(), &object,
                             [](const GameObject* a, const GameObject* b) { return a->id_ < b->id_; });
  list.insert(at, &object);
}

GameObject* World::FindWithTag(const std::string& tag) const {
  auto takes = [&](const GameObject* o) { return !o->destroyed_ && !o->template_ && o->activeInHierarchy(); };
  if (tag == kWorldUntaggedTag) {
    for (const auto& o : objects_)
      if (o->tag_ == tag && takes(o.get())) return o.get();
    return nullptr;
  }
  auto found = byTag_.find(tag);
  if (found == byTag_.end()) return nullptr;
  for (GameObject* o : found->second)
    if (takes(o)) return o;
  return nullptr;
}

std::vector<GameObject*> World::FindAllWithTag(const std::string& tag) const {
  std::vector<GameObject*> found;
  FindAllWithTag(tag, found);
  return found;
}

void World::FindAllWithTag(const std::string& tag, std::vector<GameObject*>& out) const {
  out.clear();
  auto takes = [&](const GameObject* o) { return !o->destroyed_ && !o->template_ && o->activeInHierarchy(); };
  if (tag == kWorldUntaggedTag) {
    for (const auto& o : objects_)
      if (o->tag_ == tag && takes(o.get())) out.push_back(o.get());
    return;
  }
  auto found = byTag_.find(tag);
  if (found == byTag_.end()) return;
  for (GameObject* o : found->second)
    if (takes(o)) out.push_back(o);
}

template <class Fn>
void World::TimedPass(const char* pass, Fn&& fn) {
  if (!slowSteps_) {
    fn();
    return;
  }
  const double began = slowSteps_->Now();
  fn();
  slowSteps_->EndPass(frame_, pass, began);
}

void World::Step() {
  FinishLoading();
  ++frame_;
  time_ += static_cast<double>(deltaTime());
  StartPending();
  RunUpdates();
  if (physics_) TimedPass("physics step", [this] { physics_->Step(*this, deltaTime()); });
  TimedPass("contacts", [this] { DispatchContacts(); });
  TimedPass("routines", [this] { RunRoutines(); });
  input_.EndFrame();
  Sweep();
  for (auto& fn : afterFrame_) fn();
}

void World::StartPending() {
  // Nothing was created or switched on since the last look: nothing can start.
  if (!pendingReady_) return;
  pendingReady_ = false;
  // Three lists take turns with their storage (the batch, those still waiting, and
  // those created meanwhile), so a look that starts nothing allocates nothing.
  std::vector<Component*>& batch = startBatch_;
  batch.clear();
  batch.swap(pending_);
  std::vector<Component*>& waiting = startWaiting_;
  waiting.clear();
  for (Component* c : batch) {
    if (c->owner_->destroyed()) continue;
    if (!c->awoken_ || !c->isActiveAndEnabled()) {
      waiting.push_back(c);
      continue;
    }
    c->started_ = true;
    if (c->enabledCalled_) ListRunning(*c);
    c->Start();
    auto at = std::upper_bound(updateOrder_.begin(), updateOrder_.end(), c, UpdateBefore);
    updateOrder_.insert(at, c);
  }
  // Components created during Start wait for the next frame, after those still waiting.
  waiting.insert(waiting.end(), pending_.begin(), pending_.end());
  pending_.swap(waiting);
  batch.clear();
}

bool World::UpdateBefore(const Component* a, const Component* b) {
  if (a->executionOrder() != b->executionOrder()) return a->executionOrder() < b->executionOrder();
  return a->seq_ < b->seq_;
}

void World::PrepareRunning() {
  auto runs = [](const Component* c) { return c->enabledCalled_ && !c->owner_->destroyed() && !c->noFrameStep_; };
  if (toList_.size() > 64 || unlisted_ > running_.size() / 2 + 64) {
    // Many switches: the list is made again from the update order.
    for (Component* c : running_) c->listed_ = false;
    running_.clear();
    for (Component* c : updateOrder_)
      if (runs(c)) {
        c->listed_ = true;
        running_.push_back(c);
      }
    toList_.clear();
    unlisted_ = 0;
    return;
  }
  for (Component* c : toList_) {
    if (c->listed_ || !c->started_ || !runs(c)) continue;
    c->listed_ = true;
    running_.insert(std::upper_bound(running_.begin(), running_.end(), c, UpdateBefore), c);
  }
  toList_.clear();
}

void World::RunUpdates() {
  PrepareRunning();
  inUpdates_ = true;
  switchedOnInUpdates_ = false;
  for (std::size_t i = 0; i < running_.size(); ++i) {
    Component* c = running_[i];
    if (c->owner_->destroyed() || !c->enabledCalled_ || c->noFrameStep_) continue;
    if (!slowSteps_) {
      c->Update();
    } else {
      const double began = slowSteps_->Now();
      c->Update();
      slowSteps_->EndStep(frame_, *c, began);
    }
    if (c->noFrameStep_) {
      // It has no frame step of its own: it leaves the list at the next rebuild.
      c->listed_ = false;
      ++unlisted_;
    }
    if (switchedOnInUpdates_) {
      // Switched on by this step: those later in the order run in this frame.
      switchedOnInUpdates_ = false;
      PrepareRunning();
      i = static_cast<std::size_t>(std::upper_bound(running_.begin(), running_.end(), c, UpdateBefore) -
                                   running_.begin()) - 1;
    }
  }
  inUpdates_ = false;
}

std::size_t World::frameStepsListed() const {
  return static_cast<std::size_t>(std::count_if(running_.begin(), running_.end(), [](const Component* c) {
    return c->listed_ && c->enabledCalled_ && !c->noFrameStep_ && !c->owner_->destroyed();
  }));
}

void World::ReportContact(ContactKind kind, GameObject& a, GameObject& b) {
  contacts_.push_back({kind, &a, &b});
}

namespace {

bool Simulated(const GameObject& o) {
  const PhysicsBody* body = o.physicsBody();
  return !body || body->simulated();
}

}  // namespace

void World::Deliver(const Contact& contact, GameObject& to, GameObject& other) {
  for (std::size_t i = 0; i < to.components_.size(); ++i) {
    // Checked before every component: an earlier one may have changed either object.
    if (to.destroyed() || !to.activeInHierarchy() || !Simulated(to)) return;
    if (!other.activeInHierarchy() || !Simulated(other)) return;
    Component& c = *to.components_[i];
    if (!c.awoken_ || !c.enabled_) continue;
    if (c.noContactHook_ & (1u << static_cast<unsigned>(contact.kind))) continue;  // nothing to hear
    switch (contact.kind) {
      case ContactKind::TriggerEnter: c.OnTriggerEnter(other); break;
      case ContactKind::TriggerStay: c.OnTriggerStay(other); break;
      case ContactKind::CollisionEnter: c.OnCollisionEnter(other); break;
      case ContactKind::CollisionStay: c.OnCollisionStay(other); break;
    }
  }
}

void World::DispatchContacts() {
  // The batch and the list it came from swap their storage back and forth, so neither
  // allocates once both have grown to a frame's contacts.
  std::vector<Contact>& batch = dispatching_;
  batch.clear();
  batch.swap(contacts_);
  // Objects destroyed before the dispatch have left the physics world: their contacts
  // go. One destroyed by a receiver during the dispatch still reaches the others.
  batch.erase(std::remove_if(batch.begin(), batch.end(),
                             [](const Contact& c) { return c.a->destroyed() || c.b->destroyed(); }),
              batch.end());
  for (const Contact& contact : batch) {
    Deliver(contact, *contact.a, *contact.b);
    Deliver(contact, *contact.b, *contact.a);
  }
  batch.clear();
}

RoutineId World::StartRoutine(GameObject& owner, float firstWait, RoutineStep step) {
  const RoutineId id = nextRoutine_++;
  // A hidden object runs none, and neither does a template.
  if (owner.destroyed() || owner.isTemplate() || !owner.activeInHierarchy()) return id;
  routines_.push_back({id, &owner, static_cast<double>(firstWait), std::move(step), frame_});
  return id;
}

void World::StopRoutine(RoutineId id) {
  for (auto& r : routines_)
    if (r.id == id) r.owner = nullptr;
}

void World::StopRoutines(const GameObject& owner) {
  for (auto& r : routines_)
    if (r.owner == &owner) r.owner = nullptr;
}

void World::RunRoutines() {
  const double dt = static_cast<double>(deltaTime());
  // A wait ends once less than a thousandth of a step is left, so rounding never adds a
  // frame: a wait of 2 s is 120 frames, not 121.
  const double tolerance = dt * 1e-3;
  const std::size_t n = routines_.size();
  for (std::size_t i = 0; i < n; ++i) {
    if (!routines_[i].owner || routines_[i].startedIn == frame_) continue;
    routines_[i].wait -= dt;
    if (routines_[i].wait > tolerance) continue;
    RoutineStep step = routines_[i].step;
    const float next = step();
    if (!routines_[i].owner) continue;  // stopped from inside its own step
    if (next < 0.0f) routines_[i].owner = nullptr;
    else routines_[i].wait = static_cast<double>(next);
  }
  routines_.erase(std::remove_if(routines_.begin(), routines_.end(),
                                 [](const Routine& r) { return r.owner == nullptr; }),
                  routines_.end());
}

std::vector<DebugShape> PhysicsSystem::DebugShapes() const { return {}; }

void World::SetFocus(bool focused) {
  // A hook may make or destroy objects: ForEachObject skips both.
  ForEachObject([focused](GameObject& o) {
    if (!o.activeInHierarchy()) return;
    for (std::size_t i = 0; i < o.components_.size(); ++i)
      if (o.components_[i]->enabled_) o.components_[i]->OnApplicationFocus(focused);
  });
}

void World::Sweep() {
  if (!anyDestroyed_) return;
  // Hooks first, children before parents, while every object still exists. A hook may
  // destroy more objects; they get their hooks in a further round before anything goes.
  std::vector<GameObject*>& doomed = sweepDoomed_;
  doomed.clear();
  while (anyDestroyed_) {
    anyDestroyed_ = false;
    std::vector<GameObject*>& round = sweepRound_;
    round.clear();
    for (const auto& o : objects_)
      if (o->destroyed_ && std::find(doomed.begin(), doomed.end(), o.get()) == doomed.end()) round.push_back(o.get());
    doomed.insert(doomed.end(), round.begin(), round.end());
    for (auto it = round.rbegin(); it != round.rend(); ++it) {
      GameObject* o = *it;
      for (auto& c : o->components_) CallDisable(*c);
      for (auto& c : o->components_)
        if (c->awoken_) c->OnDestroy();
      if (physics_) physics_->Forget(*o);
    }
  }
  auto gone = [](const Component* c) { return c->owner_->destroyed_; };
  updateOrder_.erase(std::remove_if(updateOrder_.begin(), updateOrder_.end(), gone), updateOrder_.end());
  running_.erase(std::remove_if(running_.begin(), running_.end(), gone), running_.end());
  toList_.erase(std::remove_if(toList_.begin(), toList_.end(), gone), toList_.end());
  pending_.erase(std::remove_if(pending_.begin(), pending_.end(), gone), pending_.end());
  contacts_.erase(std::remove_if(contacts_.begin(), contacts_.end(),
                                 [](const Contact& c) { return c.a->destroyed_ || c.b->destroyed_; }),
                  contacts_.end());
  // The tag lists that held a doomed object, each purged once.
  sweptTags_.clear();
  for (const GameObject* o : doomed)
    if (o->tag_ != kWorldUntaggedTag && std::find(sweptTags_.begin(), sweptTags_.end(), o->tag_) == sweptTags_.end())
      sweptTags_.push_back(o->tag_);
  for (const std::string& tag : sweptTags_) {
    auto& list = byTag_[tag];
    list.erase(std::remove_if(list.begin(), list.end(), [](const GameObject* o) { return o->destroyed_; }), list.end());
  }
  for (GameObject* o : doomed) {
    byId_.erase(o->id_);
    if (o->parent_ && !o->parent_->destroyed_) {
      auto& siblings = o->parent_->children_;
      siblings.erase(std::remove(siblings.begin(), siblings.end(), o), siblings.end());
    }
  }
  objects_.erase(std::remove_if(objects_.begin(), objects_.end(),
                                [](const std::unique_ptr<GameObject>& o) { return o->destroyed_; }),
                 objects_.end());
}

}  // namespace ma
