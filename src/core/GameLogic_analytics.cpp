// Analytics of the game flow: the progress events and the persistent minute counters
// of play time from the first level to the top level and beyond.

#include <string>

#include <spdlog/spdlog.h>

#include "core/All_Variables.h"
#include "core/GameLogic.h"
#include "core/analytics_rules.h"
#include "core/pref_keys.h"
#include "platform/services/analytics.h"
#include "platform/services/preference_store.h"
#include "platform/base/saturate.h"
#include "platform/services/services.h"
#include "platform/runtime/world.h"
#include "services/FBAnalyticsManager.h"

namespace ma {
namespace {

// Counts minutes of play in the preference store and sends progress events. Each frame, Update
// adds to one shared timer, lets CheckStartTimer set the two stored flags from the player's level,
// and then counts a minute in the counter whose flag is on. Reaching the top level switches
// counting from the first flag to the last. Events go out through LogAnalyticEvent, which needs an
// initialised SDK.
constexpr float kMinute = 60.0f;
constexpr std::int32_t kTimingEvery = 15;
constexpr std::int32_t kCountUpLevel = 1;
constexpr std::int32_t kStopAfterTopLevel = 24;

// Writes a key only when its value changes: an unchanged write costs no commit.
void SetIntIfChanged(PreferenceStore& prefs, const std::string& key, std::int64_t value) {
  // A missing key is written even if its reading already equals the value, so the key exists
  // afterwards.
  if (!prefs.HasKey(key) || prefs.GetInt(key) != value) prefs.SetInt(key, value);
}

// The two timer flags are read every frame: their keys are made once, not at every
// read (they are too long for a string's own storage).
const std::string& AnalyticsTimerFirstKey() {
  static const std::string key = pref_keys::kFlagToStartTimerFirst;
  return key;
}
const std::string& AnalyticsTimerLastKey() {
  static const std::string key = pref_keys::kFlagToStartTimerLast;
  return key;
}

}  // namespace

void GameLogic::LogAnalyticEvent(const std::string& eventName, const AnalyticsParams& eventParams) {
  AnalyticsSdk& sdk = world().analytics();
  if (sdk.IsInitialized()) {
    sdk.LogAppEvent(eventName, eventParams);
    return;
  }
  // The event is not queued for later. A counter stored before the call still keeps its new value.
  spdlog::error("[FB] Event {} not sended [FB not initialized]", eventName);
}

void GameLogic::StartAnalytics() {
  AnalyticsSdk& sdk = world().analytics();
  if (sdk.IsInitialized()) sdk.ActivateApp();
  else sdk.Init();
}

void GameLogic::Update() {
  timer += world().deltaTime();
  CheckStartTimer();
  PreferenceStore& store = prefs();
  if (store.GetInt(AnalyticsTimerFirstKey()) == 1 && timer >= kMinute) {
    CountTimeFromFirstToLast();
    // Both counters share this timer. Resetting it here keeps the second check from counting the
    // same minute when the call above has just switched the flags.
    timer = 0.0f;
  }
  if (store.GetInt(AnalyticsTimerLastKey()) == 1 && timer >= kMinute) {
    // Clamping and then adding with saturation holds the counter at the 32-bit maximum instead of
    // letting it wrap.
    const std::int32_t count = SaturatingAdd(ClampToInt32(store.GetInt(pref_keys::kTimeAfterLastlevel)), 1);
    store.SetInt(pref_keys::kTimeAfterLastlevel, count);
    // Reports at 15, 30, 45 minutes and so on.
    if (count % kTimingEvery == 0) LogAnalyticEvent("TimingAfterLastLevel", {{"Time", count}});
    timer = 0.0f;
  }
  if (FBAnalyticsManager::Link && FBAnalyticsManager::Link->endGame) SendAnalyticRoundTimeFromLevel();
}

// Runs every frame, hence the writes only on change. Level 1 turns the first counter on, and
// levels up to 24 keep the second off; from 25 on, this method leaves both flags as they are.
void GameLogic::CheckStartTimer() {
  const std::int32_t level = getPlayerLevel();
  if (level == kCountUpLevel) SetIntIfChanged(prefs(), AnalyticsTimerFirstKey(), 1);
  if (level <= kStopAfterTopLevel) SetIntIfChanged(prefs(), AnalyticsTimerLastKey(), 0);
}

void GameLogic::CountTimeFromFirstToLast() {
  PreferenceStore& store = prefs();
  const std::int32_t minutes = SaturatingAdd(ClampToInt32(store.GetInt(pref_keys::kTimeFromFirstToLast)), 1);
  // Stored before the events below, because the time event reads the total back from the store.
  store.SetInt(pref_keys::kTimeFromFirstToLast, minutes);
  // Tested only when a minute completes, so the switch can come up to a minute after the level is
  // reached. Clearing the first flag stops this method from being called again, so the two events
  // are not repeated each minute.
  if (getPlayerLevel() == All_Variables::maxLevel) {
    store.SetInt(pref_keys::kFlagToStartTimerFirst, 0);
    store.SetInt(pref_keys::kFlagToStartTimerLast, 1);
    AddAnalyticToCheckTimeFromFirstToLast();
    AddAnalyticToCheckLastLevel();
  }
}

void GameLogic::AddAnalyticToCheckSecondLevel() {
  LogAnalyticEvent("PlayerPassedFirstLevel", {{"PlayerPassedFirstLevel", std::int32_t{1}}});
}

void GameLogic::AddAnalyticToCheckTimeFromFirstToLast() {
  LogAnalyticEvent("PlayerPassedLastLevel",
                   {{"Time", ClampToInt32(prefs().GetInt(pref_keys::kTimeFromFirstToLast))}});
}

void GameLogic::AddAnalyticToCheckLastLevel() {
  // Shares its event name with the time event above; only the parameter tells them apart.
  LogAnalyticEvent("PlayerPassedLastLevel", {{"PlayerPassedLastLevel", std::int32_t{1}}});
}

void GameLogic::SendAnalyticRoundTimeFromLevel() {
  // Does nothing while there is no manager; the event is chosen by the player's level at the time
  // of the call.
  if (FBAnalyticsManager::Link) FBAnalyticsManager::Link->SendAnalyticRoundTime(RoundTimeEventForLevel(getPlayerLevel()));
}

}  // namespace ma
