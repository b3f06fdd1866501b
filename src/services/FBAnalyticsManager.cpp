/*
 * Sends button events and round lengths to the analytics SDK. Play and try-again set startTimer,
 * which lets Update add frame time to roundTime; exit and EndGameResetBoolean clear it and raise
 * endGame. The total then stays frozen until SendAnalyticRoundTime logs it and resets it for the
 * next round.
 */
#include "services/FBAnalyticsManager.h"

#include "platform/services/services.h"
#include "platform/runtime/world.h"

namespace ma {

FBAnalyticsManager::~FBAnalyticsManager() {
  // Link may already point to a newer instance, which must stay registered.
  if (Link == this) Link = nullptr;
}

void FBAnalyticsManager::Start() {
  startTimer = false;
  endGame = false;
}

void FBAnalyticsManager::Update() {
  if (startTimer) roundTime += world().deltaTime();
}

void FBAnalyticsManager::LogAnalyticEvent(const std::string& eventName, const AnalyticsParams& eventParams) {
  AnalyticsSdk& sdk = world().analytics();
  if (sdk.IsInitialized()) sdk.LogAppEvent(eventName, eventParams);
}

void FBAnalyticsManager::Click(const char* eventName) { LogAnalyticEvent(eventName, {{"Click", std::int32_t{1}}}); }

void FBAnalyticsManager::SendAnalitycClickFB() { Click("ClickFB"); }
void FBAnalyticsManager::SendAnalitycImproveHealth() { Click("ClickImproveHealth"); }
void FBAnalyticsManager::SendAnalitycImproveDamage() { Click("ClickImproveDamage"); }
void FBAnalyticsManager::SendAnalitycImproveSpeed() { Click("ClickImproveSpeed"); }
void FBAnalyticsManager::SendAnalitycClickDontTryAgain() { Click("ClickDontTryAgain"); }
void FBAnalyticsManager::SendAnalitycPlayAndTryAgain() { Click("ClickPlayAndTryAgain"); }

// One press logs two events, its own and the one shared with try-again, so the shared event counts
// both ways of starting a round.
void FBAnalyticsManager::SendAnalitycClickPlay() {
  startTimer = true;
  Click("ClickPlay");
  SendAnalitycPlayAndTryAgain();
}

void FBAnalyticsManager::SendAnalitycClickTryAgain() {
  Click("ClickTryAgain");
  SendAnalitycPlayAndTryAgain();
  startTimer = true;
}

void FBAnalyticsManager::SendAnalitycExitToMenu() {
  Click("ClickExitToMenu");
  startTimer = false;
  endGame = true;
}

void FBAnalyticsManager::EndGameResetBoolean() {
  startTimer = false;
  endGame = true;
}

void FBAnalyticsManager::SendAnalyticAverageRound() { LogAnalyticEvent("AverageRoundTime", {{"Time", roundTime}}); }

// Logs the same time twice, as the average and under the given name, so the reset must come last.
void FBAnalyticsManager::SendAnalyticRoundTime(const std::string& name) {
  SendAnalyticAverageRound();
  LogAnalyticEvent(name, {{"Time", roundTime}});
  roundTime = 0.0f;
  endGame = false;
}

}  // namespace ma
