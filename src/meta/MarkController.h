#pragma once
// The rating prompt: five stars and OK. Four or five stars open the game's store page;
// fewer show a feedback panel; either way the prompt never comes back by itself.
// Closing it postpones it by 15 deaths.

#include <array>
#include <cstdint>
#include <vector>

#include "platform/runtime/component.h"
#include "platform/runtime/sprite_renderer.h"

namespace ma {

class Button;
class GameObject;
class Image;

class MarkController : public Component {
 public:
  // The one instance, set when the component is created.
  static inline MarkController* Link = nullptr;

  MarkController() = default;
  MarkController(const MarkController&) = default;
  ~MarkController() override;

  // --- Filled in by the scene.
  GameObject* subMenuMark = nullptr;      // the whole prompt
  GameObject* subMenuGive = nullptr;      // the stars and OK
  GameObject* subMenuCallBack = nullptr;  // the feedback panel after a low rating
  std::vector<Image*> objStar;            // lowest (index 0) to highest
  std::array<Sprite, 2> sprStar;          // empty, filled
  Button* objButOk = nullptr;

  void Awake() override { Link = this; }
  void Start() override;

  // Opens the prompt with no star chosen and OK not yet pressable.
  void showMarkMenu();
  // Fills the stars up to `starID` and remembers the choice.
  void clickOnStar(std::int32_t starID);
  // Applies the chosen rating.
  void clickOnButMark();
  // Closes and postpones.
  void clickOnButClose();
  // The feedback panel's control: the game's feedback page, where the player writes
  // what would make the game more fun.
  void clickOnFeedback();
};

}  // namespace ma
