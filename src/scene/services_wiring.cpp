#include "scene/services_wiring.h"

#include "platform/game_object.h"
#include "platform/world.h"
#include "services/AdsManager.h"

namespace ma {

void WireServices(World& world, GameScene& s) {
  GameObject& adsObject = world.CreateObject("AdsManager");
  AdsManager& ads = *adsObject.AddComponent<AdsManager>();
  ads.AdNetworkARewardedIdANDROID = "ma-android-rewarded";
  ads.AdNetworkBIdANDROID = "ma-android-game";
  ads.AdNetworkARewardedIdIOS = "ma-ios-rewarded";
  ads.AdNetworkBIdIOS = "ma-ios-game";
  s.ads = &ads;
}

}  // namespace ma
