#pragma once
// The base of everything the engine calls on a scene object.
//
// Hooks, in the order an object meets them:
//   Awake        once, when the component is created (at scene load: after the whole
//                scene is built and wired; during play: at once);
//   OnEnable     when the component starts taking part (created active, or its object
//                becomes active in the hierarchy);
//   Start        once, at the beginning of the first frame in which the component is
//                active; a component created during a frame starts on the next one;
//   Update       the frame step, every frame while active (order: see World);
//   trigger / collision contacts, after the physics step;
//   OnDisable    when its object leaves the active hierarchy, and before destruction;
//   OnDestroy    when its object is swept at the end of the frame.

#include <map>
#include <memory>

namespace ma {

class Component;
class GameObject;
class World;

// Maps originals to their copies while a template is copied, so that references held
// by the copied components can be pointed into the copy.
class CloneMap {
 public:
  void Add(const GameObject* original, GameObject* copy) { map_[original] = copy; }
  // A component is known by its Component part and by its whole object, which differ
  // when it has another base class before Component.
  void Add(const Component* original, Component* copy);
  // The copy of p when p was part of the copied template; p itself otherwise.
  template <typename T>
  T* Map(T* p) const {
    auto it = map_.find(p);
    return it == map_.end() ? p : static_cast<T*>(it->second);
  }

 private:
  std::map<const void*, void*> map_;
};

class Component {
 public:
  virtual ~Component() = default;

  GameObject& gameObject() const { return *owner_; }
  World& world() const;

  // A component that is not enabled gets no frame steps and no contacts.
  bool enabled() const { return enabled_; }
  void SetEnabled(bool on);
  // Enabled and its object active in the hierarchy.
  bool isActiveAndEnabled() const;

  // Frame steps run by ascending order value, then by creation.
  virtual int executionOrder() const { return 0; }

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  // The default frame step does nothing: the first time it runs, the component says so
  // and the World stops listing it for frame steps (most components have none).
  virtual void Update() { noFrameStep_ = true; }
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  // The default contact hooks do nothing; like the frame step, each marks its
  // component the first time it runs, and the contact dispatch skips it for that kind.
  virtual void OnTriggerEnter(GameObject& /*other*/) { noContactHook_ |= 1u; }
  virtual void OnTriggerStay(GameObject& /*other*/) { noContactHook_ |= 2u; }
  virtual void OnCollisionEnter(GameObject& /*other*/) { noContactHook_ |= 4u; }
  virtual void OnCollisionStay(GameObject& /*other*/) { noContactHook_ |= 8u; }
  virtual void OnApplicationFocus(bool /*focused*/) {}

  // --- Template copies (World::Instantiate). A component is built by the scene and is
  // not copied, unless its class derives from CopyableComponent: Instantiate refuses a
  // template that holds any other kind.
  virtual bool copyable() const { return false; }
  // The copy of a copyable component; null for the others.
  virtual std::unique_ptr<Component> Clone() const { return nullptr; }
  // Points references into a fresh copy; called once every part of the copy exists.
  // Only a copyable component that references other objects or components needs one.
  virtual void RemapReferences(const CloneMap& /*map*/) {}

 private:
  friend class GameObject;
  friend class World;
  GameObject* owner_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool enabledCalled_ = false;  // OnEnable ran without a matching OnDisable
  bool listed_ = false;         // in the World's list of running components
  bool noFrameStep_ = false;    // its Update is the default one, which does nothing
  unsigned char noContactHook_ = 0;  // contact kinds (bits 1, 2, 4, 8) with the default hook
  unsigned long long seq_ = 0;  // creation order
};

inline void CloneMap::Add(const Component* original, Component* copy) {
  map_[original] = copy;
  map_[dynamic_cast<const void*>(original)] = dynamic_cast<void*>(copy);
}

// The base of a component that rides on a template World::Instantiate copies (a dead
// zone, a floating label). The copy is made by Derived's copy constructor; a component
// that references anything inside the template overrides RemapReferences to point it at
// the copy's counterpart, and anything it started (routines, subscriptions) starts afresh.
template <typename Derived>
class CopyableComponent : public Component {
 public:
  bool copyable() const final { return true; }
  std::unique_ptr<Component> Clone() const final {
    return std::make_unique<Derived>(static_cast<const Derived&>(*this));
  }
};

}  // namespace ma
