#pragma once
// A floating "+N" DNA label: shows the DNA of the food just eaten and goes away a
// second later.

#include "platform/runtime/component.h"
#include "platform/runtime/world.h"

namespace ma {

class Text;

class DNAAnimationController : public CopyableComponent<DNAAnimationController> {
 public:
  // How long a label lives, in seconds of game time.
  static constexpr float kLifetime = 1.0f;

  Text* dna = nullptr;  // the label's number

  // Shows the number and schedules the label's destruction.
  void Start() override;
  void OnDestroy() override;

  void RemapReferences(const CloneMap& map) override;

 private:
  RoutineId routine_ = 0;
};

}  // namespace ma
