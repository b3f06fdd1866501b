#pragma once
// The scene and its loop.
//
// One frame (World::Step), in this order:
//   1. input for the frame is already in place (set by the host before Step);
//   2. Start for every component that has not started and is active and enabled;
//   3. frame steps (Update) of active, enabled, started components, by ascending
//      executionOrder() and then creation order; components created during the frame
//      wait for the next one. Only running components are visited: the World keeps
//      their list as objects and components switch, so hidden screens and inactive
//      pools cost nothing. A component switched on during the frame steps still runs
//      in this frame when it comes later in the order;
//   4. the physics step (a PhysicsSystem, if one is attached);
//   5. contact dispatch: contacts collected during the physics step are delivered to
//      the components of both objects, in the order they were reported. A receiver gets
//      nothing once it is destroyed, inactive or its body is switched to not simulated;
//      nor does it hear of another object that is by then inactive or not simulated.
//      A contact with an object destroyed before the dispatch is dropped; one destroyed
//      by a receiver during the dispatch still reaches the other live receivers (two
//      zones that remove each other on touching both hear of it);
//   6. timed routines whose wait has run out resume. A routine first counts its wait in
//      the pass of the frame after the one it was started in, so a wait of 0 resumes
//      in the next frame's routine pass and a wait of w seconds n = max(1, w / step)
//      frames after the frame that started it, whether it was started by a frame step,
//      a contact, another routine or between frames;
//   7. one-frame input (key releases) is cleared;
//   8. objects destroyed during the frame are swept.
// The frame time every component sees is kFixedStep × timeScale, and 0 while the host
// has paused the game (a hidden tab, a minimised window): the pause stands above the
// game's own time scale, which the game may change meanwhile without ending it.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/runtime/game_object.h"
#include "platform/runtime/input.h"

namespace ma {

struct Services;
class AnalyticsSdk;
class AudioOutput;
class RemoteConfig;
class SlowStepWatch;

struct DebugShape;

namespace world_state {
// The number of a kind of per-world state (World::State), the same in every World.
std::size_t NewSlot();
template <typename T>
std::size_t SlotOf() {
  static const std::size_t slot = NewSlot();
  return slot;
}
}  // namespace world_state

enum class ContactKind { TriggerEnter, TriggerStay, CollisionEnter, CollisionStay };

// Physics backends implement this; the World calls Step() once per frame and the
// backend reports contacts with World::ReportContact during it.
class PhysicsSystem {
 public:
  virtual ~PhysicsSystem() = default;
  virtual void Step(World& world, float dt) = 0;
  // An object is about to be destroyed: drop whatever refers to it.
  virtual void Forget(GameObject& /*object*/) {}
  // A component was added to a scene object (not a template) while this system was
  // attached, so it need not look through every object for new bodies.
  virtual void ComponentAdded(Component& /*component*/) {}
  // The bodies as they stand now, for the debug overlay (none by default).
  virtual std::vector<DebugShape> DebugShapes() const;
};

// A routine step returns the seconds of game time to wait before it runs again, or a
// negative number when the routine is over.
using RoutineStep = std::function<float()>;
using RoutineId = std::uint64_t;

class World {
 public:
  static constexpr float kFixedStep = 1.0f / 60.0f;

  explicit World(Services* services = nullptr);
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  Services& services() const;
  bool hasServices() const { return services_ != nullptr; }
  // The optional services, never null: a host that gave none gets a silent audio and
  // an analytics SDK that is never initialised, so callers need no guard.
  AudioOutput& audio() const;
  AnalyticsSdk& analytics() const;
  // The remote configuration, never null: without the host's, an empty document of
  // this World's own that never changes (every value reads as absent).
  RemoteConfig& remote() const;
  Input& input() { return input_; }
  const Input& input() const { return input_; }

  // --- Objects.
  // A child of a template is part of that template.
  GameObject& CreateObject(const std::string& name, GameObject* parent = nullptr);
  // An object to copy from: it and everything built under it are inert until copied
  // (no hooks, no frame steps, no routines, no physics body, no contacts, never drawn,
  // found or listed); its copies are ordinary objects.
  GameObject& CreateTemplate(const std::string& name);
  // A copy of a template with its children and components; references inside the copy
  // point into the copy. The copy is a child of parent (or a root), keeping the
  // template's local position. A template that holds a component that is not copyable
  // (see CopyableComponent) is refused whole: nothing is made, an error is logged and
  // the result is null.
  GameObject* Instantiate(const GameObject& original, GameObject* parent = nullptr);
  // Marks the object and its children; they are swept at the end of the frame.
  void Destroy(GameObject& object);
  GameObject* FindByName(const std::string& name, bool includeInactive = false) const;
  // The object with this id while it exists and is not marked for destruction.
  GameObject* FindById(std::uint64_t id) const;
  GameObject* FindWithTag(const std::string& tag) const;  // active objects only
  std::vector<GameObject*> FindAllWithTag(const std::string& tag) const;
  // The same into `out` (cleared first), whose storage a caller can keep.
  void FindAllWithTag(const std::string& tag, std::vector<GameObject*>& out) const;
  // Every live object, in creation order, without a copy of the list: `fn(GameObject&)`
  // for each. Objects made while it runs are not visited (the list only grows between
  // sweeps, and the walk ends where the list ended when it began); an object destroyed
  // by `fn` is not visited any more, and none goes before the end of the frame, so `fn`
  // may make and destroy objects.
  template <class Fn>
  void ForEachObject(Fn&& fn) const {
    for (std::size_t i = 0, n = objects_.size(); i < n; ++i) {
      GameObject* o = objects_[i].get();
      if (!o->destroyed() && !o->isTemplate()) fn(*o);
    }
  }
  // The first live object, in creation order, for which `take(GameObject&)` is true;
  // nullptr when there is none. `take` only looks: it makes and destroys nothing.
  template <class Take>
  GameObject* FindObject(Take&& take) const {
    for (const auto& o : objects_)
      if (!o->destroyed() && !o->isTemplate() && take(*o)) return o.get();
    return nullptr;
  }
  std::size_t objectCount() const { return objects_.size(); }
  // Objects made so far (copies of templates included), destroyed ones too.
  std::uint64_t objectsCreated() const { return nextObjectId_ - 1; }
  // Grows whenever a component is added anywhere, so a system that looks for its
  // components can skip the search while nothing new exists.
  std::uint64_t componentsAdded() const { return nextSeq_; }

  // Runs Awake (and OnEnable) for everything built before this call. Until then the
  // scene is loading and component creation defers those hooks, so a scene can be
  // built and wired first.
  void FinishLoading();
  bool loading() const { return loading_; }

  // --- Time.
  void Step();
  float deltaTime() const { return paused_ ? 0.0f : kFixedStep * timeScale_; }
  float timeScale() const { return timeScale_; }
  void setTimeScale(float s) { timeScale_ = (s > 0.0f) ? s : 0.0f; }  // NaN and below 0 give 0
  double time() const { return time_; }  // game time
  std::uint64_t frameCount() const { return frame_; }
  // The host's pause (see the frame order above); the game's time scale is untouched.
  void SetPaused(bool paused) { paused_ = paused; }
  bool paused() const { return paused_; }
  // The focus notification: OnApplicationFocus on every active, enabled component.
  void SetFocus(bool focused);

  // --- Timed routines, owned by an object: they end when it is hidden or destroyed.
  RoutineId StartRoutine(GameObject& owner, float firstWait, RoutineStep step);
  void StopRoutine(RoutineId id);
  void StopRoutines(const GameObject& owner);
  std::size_t routineCount() const { return routines_.size(); }
  // Components the frame steps visit: those running with a frame step of their own
  // (one whose Update is the default leaves the list after its first frame).
  std::size_t frameStepsListed() const;

  // --- Physics.
  void SetPhysics(PhysicsSystem* physics) { physics_ = physics; }
  PhysicsSystem* physics() const { return physics_; }
  void ReportContact(ContactKind kind, GameObject& a, GameObject& b);

  // --- Values the game keeps for the whole of one world rather than the whole process
  // (the tuning values that follow the monster): one T per type, value-initialised on
  // first use and gone with the World, so two worlds in one process (tests, tools)
  // never share them. T is the game's own type, which the engine does not know.
  template <typename T>
  T& State() {
    auto make = []() -> std::shared_ptr<void> { return std::make_shared<T>(); };
    return *static_cast<T*>(StateSlot(world_state::SlotOf<T>(), make));
  }
  template <typename T>
  const T& State() const {
    return const_cast<World*>(this)->State<T>();
  }

  // --- The slow-step log (slow_step_watch.h): with a watch, the frame steps of step 3
  // and the passes 4 to 6 are timed and the slow ones reported. None by default; the
  // watch outlives the World or is taken away first.
  void SetSlowStepWatch(SlowStepWatch* watch) { slowSteps_ = watch; }
  SlowStepWatch* slowStepWatch() const { return slowSteps_; }

  // Hook that runs after every frame, once destruction is swept (hosts, tests).
  void AddAfterFrame(std::function<void()> fn) { afterFrame_.push_back(std::move(fn)); }

  // Hear every button click and every end of an edit before their handlers run (the
  // replay recorder), and may refuse a click (a replay that plays takes no clicks but
  // its own). `nested` is true for one made by the handlers of another (a button that
  // clicks the play button): it happens again when the outer one is played back.
  using ClickObserver = std::function<bool(const GameObject& button, bool nested)>;
  using EditObserver = std::function<void(const GameObject& field, const std::string& text, bool nested)>;
  void SetWidgetObservers(ClickObserver click, EditObserver edit) {
    clickObserver_ = std::move(click);
    editObserver_ = std::move(edit);
  }
  // Button::Click and InputField::EndEdit call these around their handlers.
  bool BeginClick(const GameObject& button) {
    if (clickObserver_ && !clickObserver_(button, widgetDepth_ > 0)) return false;
    ++widgetDepth_;
    return true;
  }
  void BeginEndEdit(const GameObject& field, const std::string& text) {
    if (editObserver_) editObserver_(field, text, widgetDepth_ > 0);
    ++widgetDepth_;
  }
  void EndWidgetHandlers() {
    if (widgetDepth_ > 0) --widgetDepth_;
  }

 private:
  friend class GameObject;
  friend class Component;
  struct Routine {
    RoutineId id;
    GameObject* owner;
    double wait;  // seconds of game time left; double so long waits do not drift
    RoutineStep step;
    std::uint64_t startedIn;  // the frame that started it: its wait counts from the next
  };
  struct Contact {
    ContactKind kind;
    GameObject* a;
    GameObject* b;
  };

  void OnComponentAdded(Component& c);
  void OnActiveChanged(GameObject& object, bool nowActive);
  void OnTagChanged(GameObject& object, const std::string& old);
  std::vector<GameObject*>& Tagged(const std::string& tag);
  void CallEnable(Component& c);
  void CallDisable(Component& c);
  void StartPending();
  void RunUpdates();
  void PrepareRunning();
  // The frame-step order: by executionOrder(), then creation.
  static bool UpdateBefore(const Component* a, const Component* b);
  void ListRunning(Component& c);
  void DispatchContacts();
  void RunRoutines();
  // Runs fn, timed when there is a slow-step watch.
  template <class Fn>
  void TimedPass(const char* pass, Fn&& fn);
  void Sweep();
  void Deliver(const Contact& contact, GameObject& to, GameObject& other);
  GameObject& NewObject(const std::string& name);
  void* StateSlot(std::size_t slot, std::shared_ptr<void> (*make)());
  GameObject& CopyTree(const GameObject& original, GameObject* parent, CloneMap& map,
                       std::vector<Component*>& created);

  Services* services_;
  std::shared_ptr<void> ownedServices_;  // defaults when the host gave none
  std::unique_ptr<RemoteConfig> emptyRemote_;  // remote() without the host's
  std::vector<std::shared_ptr<void>> states_;  // State<T>(), by slot; outlives the objects
  Input input_;
  std::vector<std::unique_ptr<GameObject>> objects_;
  std::unordered_map<std::uint64_t, GameObject*> byId_;  // lookups only, never iterated
  // Every object with a tag other than "Untagged", by tag, in creation order (templates
  // and objects marked for destruction too, until the sweep); lookups only.
  std::unordered_map<std::string, std::vector<GameObject*>> byTag_;
  std::vector<std::string> sweptTags_;
  std::vector<GameObject*> sweepDoomed_;  // the sweep's and Destroy's lists, storage kept
  std::vector<GameObject*> sweepRound_;
  std::vector<GameObject*> destroyStack_;
  std::uint64_t nextObjectId_ = 1;
  unsigned long long transformStamps_ = 0;  // handed out by GameObject::TouchTransform
  std::vector<Component*> updateOrder_;  // started components, sorted
  std::vector<Component*> pending_;      // created, not yet started
  std::vector<Component*> startBatch_;   // StartPending's lists (their storage kept)
  std::vector<Component*> startWaiting_;
  std::vector<Component*> running_;      // started and switched on (or since switched off), sorted
  std::vector<Component*> toList_;       // switched on since running_ was brought up to date
  std::size_t unlisted_ = 0;             // entries of running_ switched off since
  bool pendingReady_ = true;             // a pending component may be able to start
  bool inUpdates_ = false;
  bool switchedOnInUpdates_ = false;
  std::vector<Routine> routines_;
  std::vector<Contact> contacts_;
  std::vector<Contact> dispatching_;  // the batch being delivered
  // Scratch lists of OnActiveChanged, one per depth of switches made from its hooks.
  std::vector<std::unique_ptr<std::vector<GameObject*>>> affectedLists_;
  std::vector<GameObject*> activeStack_;
  std::size_t activeDepth_ = 0;
  std::vector<std::function<void()>> afterFrame_;
  ClickObserver clickObserver_;
  EditObserver editObserver_;
  int widgetDepth_ = 0;  // click and end-of-edit handlers running now
  PhysicsSystem* physics_ = nullptr;
  SlowStepWatch* slowSteps_ = nullptr;
  bool loading_ = true;
  bool anyDestroyed_ = false;
  float timeScale_ = 1.0f;
  bool paused_ = false;
  double time_ = 0.0;
  std::uint64_t frame_ = 0;
  unsigned long long nextSeq_ = 1;
  RoutineId nextRoutine_ = 1;
};

}  // namespace ma
