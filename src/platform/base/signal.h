#pragma once
// The one observer type: a Signal calls its listeners in the order they connected; a
// Connection keeps a listener connected for as long as it lives.
//
//   Signal<const HealthChange&> healthChanged;
//   Connection shake_ = healthChanged.Connect([](const HealthChange& c) { ... });
//   healthChanged.Emit(change);  // every live connection hears it
//
// Either side may go first: a Connection destroyed (or Reset) before the signal fires
// is not called, and a Connection that outlives its Signal is harmless. A copy of
// either starts with no listeners of its own (a component copied from a template
// connects for itself). During an emit a listener may disconnect itself or others
// (those not yet called are skipped) and connect new ones (first called at the next
// emit). Emitting allocates nothing; connecting allocates the listener's place.
// Main thread only.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace ma {

namespace signal_detail {

// What a Connection reaches: the signal's list, as long as the signal lives.
class Hub {
 public:
  virtual ~Hub() = default;
  virtual void Remove(std::uint64_t id) = 0;
};

}  // namespace signal_detail

class Connection {
 public:
  Connection() = default;
  Connection(std::weak_ptr<signal_detail::Hub> hub, std::uint64_t id) : hub_(std::move(hub)), id_(id) {}
  Connection(const Connection&) {}
  Connection& operator=(const Connection& other) {
    if (this != &other) Reset();
    return *this;
  }
  Connection(Connection&& other) noexcept : hub_(std::move(other.hub_)), id_(other.id_) { other.id_ = 0; }
  Connection& operator=(Connection&& other) noexcept {
    if (this != &other) {
      Reset();
      hub_ = std::move(other.hub_);
      id_ = other.id_;
      other.id_ = 0;
    }
    return *this;
  }
  ~Connection() { Reset(); }

  // Disconnects now; the listener is not called again.
  void Reset() {
    if (id_ != 0)
      if (auto hub = hub_.lock()) hub->Remove(id_);
    hub_.reset();
    id_ = 0;
  }
  // Connected to a signal that still exists.
  bool active() const { return id_ != 0 && !hub_.expired(); }

 private:
  std::weak_ptr<signal_detail::Hub> hub_;
  std::uint64_t id_ = 0;
};

template <typename... Args>
class Signal {
 public:
  using Listener = std::function<void(Args...)>;

  Signal() : hub_(std::make_shared<List>()) {}
  Signal(const Signal&) : Signal() {}
  Signal& operator=(const Signal& other) {
    if (this != &other) hub_ = std::make_shared<List>();
    return *this;
  }
  ~Signal() = default;  // the list goes with it: connections then find nothing

  // A listener that stays connected while the returned Connection lives.
  [[nodiscard]] Connection Connect(Listener listener) { return Connection(hub_, Add(std::move(listener))); }
  // A listener for the signal's whole life, or until Remove(id) (an owner that lives
  // at least as long as the signal). Ids are never 0.
  std::uint64_t Add(Listener listener) {
    const std::uint64_t id = hub_->nextId++;
    hub_->entries.push_back({id, std::make_shared<Listener>(std::move(listener))});
    return id;
  }
  void Remove(std::uint64_t id) { hub_->Remove(id); }

  void Emit(Args... args) const {
    // The list is kept alive through the emit, even if a listener ends the signal.
    const std::shared_ptr<List> list = hub_;
    ++list->emitting;
    const std::size_t n = list->entries.size();
    for (std::size_t i = 0; i < n; ++i) {
      // A copy of the handle: the listener stays alive while it runs, whatever it
      // connects or disconnects.
      const std::shared_ptr<Listener> call = list->entries[i].listener;
      if (call && *call) (*call)(args...);
    }
    if (--list->emitting == 0) list->Compact();
  }

  // Listeners connected now.
  std::size_t size() const {
    std::size_t n = 0;
    for (const auto& e : hub_->entries)
      if (e.listener) ++n;
    return n;
  }
  bool empty() const { return size() == 0; }

 private:
  struct Entry {
    std::uint64_t id;
    std::shared_ptr<Listener> listener;  // null once removed
  };
  struct List final : signal_detail::Hub {
    std::vector<Entry> entries;
    std::uint64_t nextId = 1;
    int emitting = 0;
    bool removed = false;
    void Remove(std::uint64_t id) override {
      for (auto& e : entries)
        if (e.id == id && e.listener) {
          e.listener.reset();
          removed = true;
          break;
        }
      if (emitting == 0) Compact();
    }
    void Compact() {
      if (!removed) return;
      removed = false;
      std::size_t kept = 0;
      for (auto& e : entries)
        if (e.listener) entries[kept++] = std::move(e);
      entries.resize(kept);
    }
  };

  std::shared_ptr<List> hub_;
};

}  // namespace ma
