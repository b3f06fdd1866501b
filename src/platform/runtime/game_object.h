#pragma once
// A scene object: name, tag, active flag, a transform in the parent's space, children
// and components. Objects are owned by the World and created through it.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/runtime/component.h"
#include "platform/base/math.h"

namespace ma {

class ObjectWatcher;
class PhysicsBody;
class World;

class GameObject {
 public:
  GameObject(World& world, std::string name);
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;
  ~GameObject();

  World& world() const { return *world_; }
  // Unique for the world's life, never reused: what a checked handle holds.
  std::uint64_t id() const { return id_; }
  const std::string& name() const { return name_; }
  void setName(std::string name) { name_ = std::move(name); }
  const std::string& tag() const { return tag_; }
  void setTag(std::string tag);
  bool CompareTag(const std::string& tag) const { return tag_ == tag; }

  // Own flag, and whether the object and every ancestor are active.
  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const;
  void SetActive(bool active);
  // Marked for destruction at the end of this frame.
  bool destroyed() const { return destroyed_; }
  // A template (World::CreateTemplate) or part of one: inert until copied.
  bool isTemplate() const { return template_; }

  // --- Transform. Rotation is about Z, in degrees; world angles read back in [0, 360).
  Vec3 localPosition() const { return localPosition_; }
  void setLocalPosition(Vec3 p);
  float localRotationZ() const { return localRotation_; }
  void setLocalRotationZ(float deg);
  Vec2 localScale() const { return localScale_; }
  void setLocalScale(Vec2 s);

  Vec3 position() const;
  void setPosition(Vec3 world);
  float rotationZ() const;
  void setRotationZ(float worldDeg);
  // Points between this object's local space and world space.
  Vec3 TransformPoint(Vec3 local) const;
  Vec3 InverseTransformPoint(Vec3 world) const;
  // This object's local up axis in world space.
  Vec2 up() const;

  GameObject* parent() const { return parent_; }
  // This object is `ancestor` or lies somewhere below it.
  bool IsChildOf(const GameObject& ancestor) const;
  // Re-parents; with worldPositionStays the world position and angle are kept,
  // otherwise the local ones are. nullptr makes it a root.
  void SetParent(GameObject* parent, bool worldPositionStays = true);
  // Moves the object to the end of its parent's children: drawn after its siblings,
  // and so above them, and reached first by a press.
  void SetAsLastSibling();
  const std::vector<GameObject*>& children() const { return children_; }
  // Depth-first search of the descendants by name (active or not).
  GameObject* FindChild(const std::string& name) const;

  // --- Components.
  template <typename T, typename... Args>
  T* AddComponent(Args&&... args) {
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = c.get();
    Attach(std::move(c));
    return raw;
  }
  template <typename T>
  T* GetComponent() const {
    for (const auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
  }
  template <typename T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (includeInactive || activeInHierarchy())
      if (auto* t = GetComponent<T>()) return t;
    for (auto* child : children_)
      if (auto* t = child->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
  // The object's first PhysicsBody, kept when it is added (none: nullptr).
  PhysicsBody* physicsBody() const { return physicsBody_; }

  // Transform changes bump this so backends (physics) can notice teleports.
  // It is the latest stamp along the parent chain: every change of this object's or an
  // ancestor's transform draws a fresh stamp from the world, so the value grows with
  // each change and no change has to be handed down to the descendants.
  unsigned long long transformVersion() const {
    unsigned long long v = stamp_;
    for (const GameObject* o = parent_; o != nullptr; o = o->parent_)
      if (o->stamp_ > v) v = o->stamp_;
    return v;
  }

  // Tells the watcher about every change of this object's world transform, of its
  // place in the active hierarchy, its destruction and its deletion (see
  // ObjectWatcher). One watcher watches with one slot: watching again replaces it and
  // gives the slot it had (true when it was already watching).
  bool Watch(ObjectWatcher& watcher, std::uint32_t slot, std::uint32_t* previous = nullptr);
  void Unwatch(const ObjectWatcher& watcher);

 private:
  friend class World;
  void Attach(std::unique_ptr<Component> c);
  void KeepIfBody(Component& c);
  void PropagateActive(bool wasActive);
  void TouchTransform();
  void NotifyBelow();
  void CountWatched(std::int64_t delta);
  void NotifyWatchers();

  World* world_;
  std::uint64_t id_ = 0;
  std::string name_;
  std::string tag_ = "Untagged";
  bool activeSelf_ = true;
  bool destroyed_ = false;
  bool template_ = false;
  Vec3 localPosition_{};
  float localRotation_ = 0.0f;
  Vec2 localScale_{1.0f, 1.0f};
  GameObject* parent_ = nullptr;
  std::vector<GameObject*> children_;
  std::vector<std::unique_ptr<Component>> components_;
  PhysicsBody* physicsBody_ = nullptr;
  unsigned long long stamp_ = 0;  // of this object's own last transform change
  // Watchers on this object and below it: a transform change is handed down only into
  // the children that have some (may count a few already gone: harmless).
  std::uint32_t watchedBelow_ = 0;
  struct Watching {
    ObjectWatcher* watcher;
    std::uint32_t slot;
  };
  std::vector<Watching> watchers_;
  // World position as of transformVersion() (every change above or here bumps it).
  mutable Vec3 worldPositionCache_{};
  mutable unsigned long long worldPositionVersion_ = ~0ULL;
};

// Switches the object when there is one: for the scene links that a screen may leave
// unset (a test scene builds only what it needs).
inline void SetActive(GameObject* object, bool active) {
  if (object) object->SetActive(active);
}

}  // namespace ma
