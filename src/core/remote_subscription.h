#pragma once
// A subscription to the remote configuration's "updated" notification that ends with
// its owner. A copy (a component copied from a template) starts unsubscribed, so the
// copy subscribes for itself. The remote service must outlive the subscription.

#include <utility>

#include "platform/remote_config.h"

namespace ma {

class RemoteSubscription {
 public:
  RemoteSubscription() = default;
  RemoteSubscription(const RemoteSubscription&) {}
  RemoteSubscription& operator=(const RemoteSubscription& other) {
    if (this != &other) Reset();
    return *this;
  }
  ~RemoteSubscription() { Reset(); }

  void Subscribe(RemoteConfig& remote, RemoteConfig::Listener listener) {
    Reset();
    remote_ = &remote;
    id_ = remote.Subscribe(std::move(listener));
  }
  void Reset() {
    if (remote_) remote_->Unsubscribe(id_);
    remote_ = nullptr;
    id_ = 0;
  }
  bool active() const { return remote_ != nullptr; }

 private:
  RemoteConfig* remote_ = nullptr;
  int id_ = 0;
};

}  // namespace ma
