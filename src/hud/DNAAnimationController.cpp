#include "hud/DNAAnimationController.h"

#include "hud/DNAProgressBarController.h"
#include "hud/plus_number.h"
#include "platform/runtime/game_object.h"
#include "platform/runtime/widgets.h"

namespace ma {

void DNAAnimationController::Start() {
  DNAProgressBarController* bar = DNAProgressBarController::Link;
  if (bar && dna) dna->setText(PlusNumber(bar->GetDNAforRaund()));

  // The timer runs on the DNA counter's object, which stays active: a label hidden
  // with its screen (the screens are switched at a death) still goes on time, where a
  // timer of its own would end with the hiding and leave the label for good.
  World& w = world();
  GameObject& label = gameObject();
  GameObject& owner = bar ? bar->gameObject() : label;
  routine_ = w.StartRoutine(owner, kLifetime, [&w, &label] {
    w.Destroy(label);
    return -1.0f;
  });
}

void DNAAnimationController::OnDestroy() {
  if (routine_ != 0) world().StopRoutine(routine_);
  routine_ = 0;
}

void DNAAnimationController::RemapReferences(const CloneMap& map) {
  dna = map.Map(dna);
  routine_ = 0;  // a copy is a new label with its own second to live
}

}  // namespace ma
