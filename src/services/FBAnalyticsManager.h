#pragma once
// The button events and the round's length, sent to the analytics SDK. A round's time
// runs from the play or try-again button to the player's death or the exit-to-menu
// button, and GameLogic's next frame step reports it by the player's level.

#include <string>

#include "platform/services/analytics.h"
#include "platform/runtime/component.h"

namespace ma {

class FBAnalyticsManager : public Component {
 public:
  // The one instance, set when the component is created.
  static inline FBAnalyticsManager* Link = nullptr;

  FBAnalyticsManager() = default;
  FBAnalyticsManager(const FBAnalyticsManager&) = default;
  ~FBAnalyticsManager() override;

  float roundTime = 0.0f;
  bool startTimer = false;  // roundTime grows while set
  bool endGame = false;     // a round ended and its time waits to be reported

  void Awake() override { Link = this; }
  void Start() override;
  void Update() override;

  // Logs the event when the SDK is initialised; drops it silently otherwise.
  void LogAnalyticEvent(const std::string& eventName, const AnalyticsParams& eventParams);
  void SendAnalitycClickFB();
  void SendAnalitycImproveHealth();
  void SendAnalitycImproveDamage();
  void SendAnalitycImproveSpeed();
  void SendAnalitycClickPlay();
  void SendAnalitycPlayAndTryAgain();
  void SendAnalitycClickTryAgain();
  void SendAnalitycClickDontTryAgain();
  void SendAnalitycExitToMenu();
  void EndGameResetBoolean();
  void SendAnalyticAverageRound();
  void SendAnalyticRoundTime(const std::string& name);

  // While one is alive, the play and exit buttons' events are not sent: the try-again
  // button presses them for its own steps and sends its own event.
  class QuietButtons {
   public:
    QuietButtons() { ++quiet_; }
    ~QuietButtons() { --quiet_; }
    QuietButtons(const QuietButtons&) = delete;
    QuietButtons& operator=(const QuietButtons&) = delete;
  };
  static bool buttonsQuiet() { return quiet_ > 0; }

 private:
  void Click(const char* eventName);
  static inline int quiet_ = 0;
};

}  // namespace ma
