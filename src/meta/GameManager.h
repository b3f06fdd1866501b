#pragma once
// The round-end manager. For now it keeps the counters that scale the bots' damage:
// bots killed and player deaths since the program started, and the remote base of the
// scaling. The reward offers, the shop panel and the no-money flow join it later.

#include <cstdint>

#include "core/remote_subscription.h"
#include "platform/component.h"

namespace ma {

class GameManager : public ComponentT<GameManager> {
 public:
  // The one instance, set when the component is created.
  static inline GameManager* Link = nullptr;

  GameManager() = default;
  GameManager(const GameManager&) = default;
  ~GameManager() override;

  std::int32_t amountKills = 0;   // bots killed by anyone (every bot death counts)
  std::int32_t amountDeath = 0;   // deaths of the player
  float coeficientOfBotDamage = 0.0f;

  void Awake() override;
  // Reads the remote base now and again at every update of the remote configuration.
  void Start() override;

  // coeficientOfBotDamage = the remote float (0 when the service holds none).
  void GetValuesFromRs();
  void SetAmountOfKills();
  void SetAmountOfDeath();
  void RecoverGameButton();

 private:
  RemoteSubscription updated_;
};

}  // namespace ma
