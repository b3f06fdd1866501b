#pragma once
// The damage the player takes, shown on the player as the bots show theirs: a number
// over the player's monster for each hit. Hits within kSumSeconds of the newest number
// add up in it (it pops again with the sum), so a crowd biting at once reads as one
// number; later hits take lanes beside the numbers still showing
// (hud/damage_label_look). Its own small pool, apart from the bots' ten labels; the
// numbers go when the round does. A look only.

#include <cstdint>
#include <vector>

#include "platform/runtime/component.h"

namespace ma {

class DamageLabelLook;
class GameObject;
class Text;

class PlayerHitNumbers : public Component {
 public:
  static constexpr float kShowSeconds = 1.0f;
  static constexpr float kSumSeconds = 0.35f;

  struct Label {
    GameObject* object = nullptr;  // a child of the player's body, hidden while idle
    Text* text = nullptr;
    DamageLabelLook* look = nullptr;
  };
  std::vector<Label> labels;

  // Shows "-Nhp" over the player: added to the newest number while it is young, else
  // with a free label (the oldest one when none is free).
  void Show(std::int32_t damage);
  // Every number hidden (the round is over).
  void HideAll();
  void Update() override;

  std::size_t shown() const;

 private:
  std::vector<float> ages_;
  std::vector<std::int32_t> sums_;
  std::size_t newest_ = 0;
};

}  // namespace ma
