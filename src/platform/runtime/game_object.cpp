/*
 * Keeps the scene tree's transforms, active flags and watchers consistent. The local transform
 * setters end in TouchTransform, which stamps the object and notifies watchers on it and below;
 * world values are worked out on demand by climbing the parents. Activity is compared before and
 * after a change, so the world hears only of real switches. Watch, Unwatch and SetParent also
 * adjust the watchedBelow_ counts up the parent chain, which decide where notices descend.
 */
#include "platform/runtime/game_object.h"

#include <algorithm>

#include "platform/runtime/object_watcher.h"
#include "platform/runtime/physics_body.h"
#include "platform/runtime/world.h"

namespace ma {

GameObject::GameObject(World& world, std::string name) : world_(&world), name_(std::move(name)) {}
GameObject::~GameObject() {
  // A watcher may stop watching others from inside; work on a copy.
  const std::vector<Watching> watching = std::move(watchers_);
  // With the list empty, an Unwatch made from ObjectGone removes nothing and leaves the parents'
  // counts alone.
  watchers_.clear();
  for (const Watching& w : watching) w.watcher->ObjectGone(*this, w.slot);
}

bool GameObject::Watch(ObjectWatcher& watcher, std::uint32_t slot, std::uint32_t* previous) {
  for (Watching& w : watchers_)
    if (w.watcher == &watcher) {
      // The entry is reused, so the counts stay as they are; for a new watcher, previous is left
      // untouched.
      if (previous) *previous = w.slot;
      w.slot = slot;
      return true;
    }
  watchers_.push_back({&watcher, slot});
  CountWatched(1);
  return false;
}

void GameObject::Unwatch(const ObjectWatcher& watcher) {
  const auto gone = std::remove_if(watchers_.begin(), watchers_.end(),
                                   [&](const Watching& w) { return w.watcher == &watcher; });
  const auto n = static_cast<std::int64_t>(watchers_.end() - gone);
  watchers_.erase(gone, watchers_.end());
  if (n > 0) CountWatched(-n);
}

void GameObject::NotifyWatchers() {
  // An index stays valid if a watcher's call makes the vector grow; an iterator would not.
  for (std::size_t i = 0; i < watchers_.size(); ++i) watchers_[i].watcher->ObjectChanged(*this, watchers_[i].slot);
}

bool GameObject::activeInHierarchy() const {
  for (const GameObject* o = this; o != nullptr; o = o->parent_)
    if (!o->activeSelf_) return false;
  return true;
}

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  // Read before the flag changes. Under an inactive parent it is false both times, so the world is
  // not told.
  const bool was = activeInHierarchy();
  activeSelf_ = active;
  PropagateActive(was);
}

void GameObject::PropagateActive(bool wasActive) {
  const bool now = activeInHierarchy();
  if (now != wasActive) world_->OnActiveChanged(*this, now);
}

void GameObject::TouchTransform() {
  // The fresh stamp exceeds all earlier ones, so transformVersion() rises here and in every
  // descendant without visiting them.
  stamp_ = ++world_->transformStamps_;
  NotifyBelow();
}

void GameObject::NotifyBelow() {
  if (!watchers_.empty()) NotifyWatchers();
  for (auto* c : children_)
    if (c->watchedBelow_ > 0) c->NotifyBelow();
}

void GameObject::CountWatched(std::int64_t delta) {
  for (GameObject* o = this; o != nullptr; o = o->parent_)
    o->watchedBelow_ = static_cast<std::uint32_t>(static_cast<std::int64_t>(o->watchedBelow_) + delta);
}

void GameObject::setLocalPosition(Vec3 p) {
  localPosition_ = p;
  TouchTransform();
}

void GameObject::setLocalRotationZ(float deg) {
  localRotation_ = deg;
  TouchTransform();
}

void GameObject::setLocalScale(Vec2 s) {
  localScale_ = s;
  TouchTransform();
}

Vec3 GameObject::TransformPoint(Vec3 local) const {
  Vec3 p = local;
  for (const GameObject* o = this; o != nullptr; o = o->parent_) {
    // Scale, then rotate, then translate; Z is only offset. With scale 2, angle 180 and position
    // (5, 0), local (1, 0) becomes (-2, 0), then (3, 0).
    const Vec2 r = Rotate({p.x * o->localScale_.x, p.y * o->localScale_.y}, o->localRotation_);
    p = {r.x + o->localPosition_.x, r.y + o->localPosition_.y, p.z + o->localPosition_.z};
  }
  return p;
}

Vec3 GameObject::InverseTransformPoint(Vec3 world) const {
  // Undo the chain from the root down to this object: the parent's part first.
  const Vec3 p = parent_ ? parent_->InverseTransformPoint(world) : world;
  const Vec2 d{p.x - localPosition_.x, p.y - localPosition_.y};
  const Vec2 r = Rotate(d, -localRotation_);
  // A zero scale flattens the axis and cannot be undone; 0 avoids dividing by it.
  const float sx = localScale_.x == 0.0f ? 0.0f : r.x / localScale_.x;
  const float sy = localScale_.y == 0.0f ? 0.0f : r.y / localScale_.y;
  return {sx, sy, p.z - localPosition_.z};
}

Vec3 GameObject::position() const {
  const unsigned long long version = transformVersion();
  // The version covers the ancestors too, so a moved parent also makes the cached position stale.
  if (worldPositionVersion_ != version) {
    worldPositionCache_ = parent_ ? parent_->TransformPoint(localPosition_) : localPosition_;
    worldPositionVersion_ = version;
  }
  return worldPositionCache_;
}

void GameObject::setPosition(Vec3 world) {
  setLocalPosition(parent_ ? parent_->InverseTransformPoint(world) : world);
}

float GameObject::rotationZ() const {
  float r = 0.0f;
  for (const GameObject* o = this; o != nullptr; o = o->parent_) r += o->localRotation_;
  return WrapDegrees(r);
}

void GameObject::setRotationZ(float worldDeg) {
  const float parentRot = parent_ ? parent_->rotationZ() : 0.0f;
  // With the parent at 350 and a wanted 10, the difference -340 wraps to 20.
  setLocalRotationZ(WrapDegrees(worldDeg - parentRot));
}

Vec2 GameObject::up() const { return Rotate({0.0f, 1.0f}, rotationZ()); }

void GameObject::SetParent(GameObject* parent, bool worldPositionStays) {
  if (parent == parent_) return;
  // Parent walks end only at a null parent, so a cycle would never finish.
  for (GameObject* p = parent; p != nullptr; p = p->parent_)
    if (p == this) return;  // would make a cycle
  // Activity, position and angle depend on the old parent, so they are read before the link
  // changes. World scale is not kept.
  const bool was = activeInHierarchy();
  const Vec3 worldPos = position();
  const float worldRot = rotationZ();
  const std::int64_t watched = watchedBelow_;
  if (parent_) {
    auto& siblings = parent_->children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    // The whole subtree's count leaves the old chain and joins the new one, or notices would miss
    // watchers below.
    if (watched > 0) parent_->CountWatched(-watched);
  }
  parent_ = parent;
  if (parent_) {
    parent_->children_.push_back(this);
    if (watched > 0) parent_->CountWatched(watched);
  }
  if (worldPositionStays) {
    // Goes through the new parent's inverse, so parent_ must already be set.
    setPosition(worldPos);
    setRotationZ(worldRot);
  } else {
    TouchTransform();
  }
  PropagateActive(was);
  // Under an object marked for destruction, it goes with it at the end of the frame
  // (left behind, it would keep a parent that is gone).
  if (parent_ && parent_->destroyed_ && !destroyed_) world_->Destroy(*this);
}

void GameObject::SetAsLastSibling() {
  if (!parent_) return;
  auto& siblings = parent_->children_;
  siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
  siblings.push_back(this);
}

bool GameObject::IsChildOf(const GameObject& ancestor) const {
  for (const GameObject* o = this; o; o = o->parent_)
    if (o == &ancestor) return true;
  return false;
}

GameObject* GameObject::FindChild(const std::string& name) const {
  for (auto* c : children_) {
    if (c->name_ == name) return c;
    // Each child's subtree is searched before the next child, so a deep match can win over a later
    // direct child.
    if (auto* found = c->FindChild(name)) return found;
  }
  return nullptr;
}

void GameObject::Attach(std::unique_ptr<Component> c) {
  c->owner_ = this;
  Component& ref = *c;
  components_.push_back(std::move(c));
  KeepIfBody(ref);
  // The world is told last, once owner, list and physicsBody_ are set.
  world_->OnComponentAdded(ref);
}

void GameObject::KeepIfBody(Component& c) {
  if (!physicsBody_) physicsBody_ = dynamic_cast<PhysicsBody*>(&c);
}

void GameObject::setTag(std::string tag) {
  if (tag == tag_) return;
  // Kept because the world is told after the new tag is in place and needs the old one too.
  std::string old = std::move(tag_);
  tag_ = std::move(tag);
  world_->OnTagChanged(*this, old);
}

}  // namespace ma
