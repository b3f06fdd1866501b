#pragma once
// What the player does this frame: the joystick's axes and released keys.
// The host (window, automation, autopilot) writes it before each frame.

#include <map>
#include <set>
#include <string>

namespace ma {

class Input {
 public:
  // Axes keep their value until changed ("Horizontal", "Vertical", in -1..1).
  float GetAxis(const std::string& name) const {
    auto it = axes_.find(name);
    return it == axes_.end() ? 0.0f : it->second;
  }
  void SetAxis(const std::string& name, float value) { axes_[name] = value; }

  // Keys released during this frame, by name ("Z", "Space", "Escape").
  bool GetKeyUp(const std::string& key) const { return released_.count(key) != 0; }
  void ReleaseKey(const std::string& key) { released_.insert(key); }
  void EndFrame() { released_.clear(); }
  // The keys released during this frame, in name order (the replay recorder).
  const std::set<std::string>& releasedKeys() const { return released_; }

 private:
  std::map<std::string, float> axes_;
  std::set<std::string> released_;
};

}  // namespace ma
