/*
 * Creates the ad and analytics components, then hangs event sends on buttons found by object name.
 * The second step needs the buttons to exist, so it is a separate call. The analytics service is
 * looked up at the click, and without it nothing is sent.
 */
#include "scene/services_wiring.h"

#include "core/GameLogic.h"
#include "platform/runtime/game_object.h"
#include "platform/runtime/widgets.h"
#include "platform/runtime/world.h"
#include "services/AdsManager.h"
#include "services/FBAnalyticsManager.h"

namespace ma {
namespace {

// Adds an analytics call beside the own handler of every button of that name (the
// social page has one on the menu and one on the end-of-round screen).
void OnClick(World& world, const char* button, const std::function<void(FBAnalyticsManager&)>& send) {
  // The search runs once, over the objects present now; a name that matches no button is passed
  // over silently.
  world.ForEachObject([&](GameObject& o) {
    Button* b = o.name() == button ? o.GetComponent<Button>() : nullptr;
    if (!b) return;
    // The listener outlives this call, so it holds its own copy of `send`, not the reference.
    b->AddListener([send] {
      if (FBAnalyticsManager::Link) send(*FBAnalyticsManager::Link);
    });
  });
}

}  // namespace

void WireServices(World& world, GameScene& s) {
  GameObject& adsObject = world.CreateObject("AdsManager");
  AdsManager& ads = *adsObject.AddComponent<AdsManager>();
  ads.AdNetworkARewardedIdANDROID = "ma-android-rewarded";
  ads.AdNetworkBIdANDROID = "ma-android-game";
  ads.AdNetworkARewardedIdIOS = "ma-ios-rewarded";
  ads.AdNetworkBIdIOS = "ma-ios-game";
  s.ads = &ads;

  GameObject& analyticsObject = world.CreateObject("FBAnalyticsManager");
  s.analytics = analyticsObject.AddComponent<FBAnalyticsManager>();
}

void WireAnalyticsButtons(World& world, GameScene&) {
  // PLAY AGAIN sends its own event, then clicks this button from code under a QuietButtons object;
  // the check keeps that from counting as a play click too.
  OnClick(world, "butStartGame", [](FBAnalyticsManager& fb) {
    if (!FBAnalyticsManager::buttonsQuiet()) fb.SendAnalitycClickPlay();
  });
  OnClick(world, "ExitToMenu", [](FBAnalyticsManager& fb) {
    if (!FBAnalyticsManager::buttonsQuiet()) fb.SendAnalitycExitToMenu();
  });
  // From here on the quiet state is not consulted.
  OnClick(world, "ClickOnSocialButton", [](FBAnalyticsManager& fb) { fb.SendAnalitycClickFB(); });
  OnClick(world, "buyImpro1", [](FBAnalyticsManager& fb) { fb.SendAnalitycImproveDamage(); });
  OnClick(world, "buyImpro2", [](FBAnalyticsManager& fb) { fb.SendAnalitycImproveHealth(); });
  OnClick(world, "buyImpro3", [](FBAnalyticsManager& fb) { fb.SendAnalitycImproveSpeed(); });
}

}  // namespace ma
