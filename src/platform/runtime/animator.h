#pragma once
// An animation component as a model: boolean flags, the state played last (with the
// game time it started), and an on/off switch (Component::SetEnabled).

#include <map>
#include <string>

#include "platform/runtime/component.h"

namespace ma {

class Animator : public CopyableComponent<Animator> {
 public:
  bool GetBool(const std::string& name) const {
    auto it = flags_.find(name);
    return it != flags_.end() && it->second;
  }
  void SetBool(const std::string& name, bool value) {
    flags_[name] = value;
    ++changes_;
  }
  // Plays a named state from its start.
  void Play(const std::string& state);
  const std::string& state() const { return state_; }
  double stateStartTime() const { return stateStart_; }
  int playCount() const { return plays_; }
  // How many times one named state was played.
  int playCount(const std::string& state) const {
    auto it = statePlays_.find(state);
    return it == statePlays_.end() ? 0 : it->second;
  }
  const std::map<std::string, int>& statePlays() const { return statePlays_; }
  int flagChanges() const { return changes_; }
  const std::map<std::string, bool>& flags() const { return flags_; }

 private:
  std::map<std::string, bool> flags_;
  std::map<std::string, int> statePlays_;
  std::string state_;
  double stateStart_ = 0.0;
  int plays_ = 0;
  int changes_ = 0;
};

}  // namespace ma
