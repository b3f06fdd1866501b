#pragma once
// The DNA paid per ordinary food in a round: the rate, which rises as the round's
// food count passes growing targets, the bar that fills toward the next rise, the
// "+N" label beside it, and a floating "+N" label for every food and monster food.

#include <cstdint>

#include "platform/runtime/component.h"

namespace ma {

class GameObject;
class ProgressBar;
class Text;

class DNAProgressBarController : public Component {
 public:
  static inline DNAProgressBarController* Link = nullptr;
  // Floating labels in flight at once sit in lanes this far apart (reference pixels).
  static constexpr float kLabelLaneWidth = 44.0f;
  static constexpr int kLabelLanes = 3;

  DNAProgressBarController() = default;
  DNAProgressBarController(const DNAProgressBarController&) = default;
  ~DNAProgressBarController() override;

  // --- Scene settings.
  ProgressBar* progressBar = nullptr;       // progress from the last rise to the next target
  Text* dnaTxt = nullptr;                   // "+" and the current rate
  GameObject* spawnerPlusDNAobj = nullptr;  // where floating labels appear, and their parent
  GameObject* plusDNAtemplate = nullptr;    // the floating label, with a DNAAnimationController

  std::int32_t n = 0;             // rises so far
  std::int32_t amountOfFood = 0;  // ordinary food eaten since the last reset
  std::int32_t dnaPerRaund = 0;   // DNA per ordinary food, before the food doubling
  std::int32_t lastLimit = 0;     // amountOfFood at the last rise
  bool monsterfood = false;       // the next floating label is for a monster food
  std::int32_t monserFoodDna = 0;

  void Awake() override;
  void Start() override;

  // The player ate an ordinary food: count it, move the bar, float a label.
  void IncreaseAmountOfFood();
  // The rate for the food just counted, after the rise that food may cause.
  std::int32_t GetDnaForFood();
  // The player ate a monster food worth `dna`: float its label only.
  void EatMonsterFood(std::int32_t dna);
  // The food count at which the rate next rises.
  std::int32_t GetPurposeDNA() const;
  void UpdateProgressBar();
  void SpawnPlusDNAobj();
  // The number the next floating label shows, already doubled.
  std::int32_t GetDNAforRaund();
  // Back to the first rate with an empty bar.
  void ResetReceivedDNA();

 private:
  void ShowRate();
  void SetBar(float value);
};

}  // namespace ma
