#pragma once
// Small components the engine tests build scenes from: a probe that writes every hook
// it receives into a shared log, and a fake physics system that reports contacts.

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/runtime/component.h"
#include "platform/runtime/game_object.h"
#include "platform/runtime/world.h"

namespace ma::test {

using HookLog = std::vector<std::string>;

// Writes "<id>:<hook>" for each hook; contacts add ":<other object's name>".
class Probe : public CopyableComponent<Probe> {
 public:
  Probe(HookLog* log, std::string id, int order = 0) : log_(log), id_(std::move(id)), order_(order) {}

  int executionOrder() const override { return order_; }
  void Awake() override { Put("Awake"); }
  void OnEnable() override { Put("OnEnable"); }
  void Start() override {
    ++starts;
    Put("Start");
  }
  void Update() override {
    ++updates;
    Put("Update");
    if (onUpdate) onUpdate();
  }
  void OnDisable() override { Put("OnDisable"); }
  void OnDestroy() override {
    Put("OnDestroy");
    if (onDestroy) onDestroy();
  }
  void OnTriggerEnter(GameObject& other) override { Contact("TriggerEnter", other); }
  void OnTriggerStay(GameObject& other) override { Contact("TriggerStay", other); }
  void OnCollisionEnter(GameObject& other) override { Contact("CollisionEnter", other); }
  void OnCollisionStay(GameObject& other) override { Contact("CollisionStay", other); }
  void OnApplicationFocus(bool focused) override { Put(focused ? "Focus" : "Blur"); }

  const std::string& id() const { return id_; }
  int starts = 0;
  int updates = 0;
  std::function<void()> onUpdate;
  std::function<void()> onDestroy;
  std::function<void(GameObject&)> onContact;

 private:
  void Put(const std::string& hook) { log_->push_back(id_ + ":" + hook); }
  void Contact(const std::string& kind, GameObject& other) {
    Put(kind + ":" + other.name());
    if (onContact) onContact(other);
  }
  HookLog* log_;
  std::string id_;
  int order_;
};

// Reports the contacts it is given during each physics step, then forgets them.
class FakePhysics : public PhysicsSystem {
 public:
  struct Report {
    ContactKind kind;
    GameObject* a;
    GameObject* b;
  };
  void Step(World& world, float dt) override {
    lastDt = dt;
    ++steps;
    const auto batch = std::move(next);
    next.clear();
    for (const auto& r : batch) world.ReportContact(r.kind, *r.a, *r.b);
  }
  void Forget(GameObject& object) override { forgotten.push_back(object.name()); }

  std::vector<Report> next;
  std::vector<std::string> forgotten;
  float lastDt = -1.0f;
  int steps = 0;
};

// Entries of the log that start with the given prefix, in order.
inline HookLog Only(const HookLog& log, const std::string& prefix) {
  HookLog out;
  for (const auto& line : log)
    if (line.rfind(prefix, 0) == 0) out.push_back(line);
  return out;
}

}  // namespace ma::test
