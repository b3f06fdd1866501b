#pragma once
// The device services the game reaches, gathered for the World. Each is an
// interface or a plain class with a test double; the host owns them.

#include <string>

#include "platform/services/clock.h"
#include "platform/services/preference_store.h"
#include "platform/base/random.h"
#include "platform/services/url_opener.h"

namespace ma {

class AdNetworkA;
class AdNetworkB;
class AdNetworkC;
class AnalyticsSdk;
class AudioOutput;
class RemoteConfig;

struct AppInfo {
  std::string identifier = "com.monsterarena.game";  // the application identifier
  bool editor = false;                                // running inside the authoring editor
  // Addresses the menus open. The store page is this prefix followed by the
  // application identifier, encoded for a URL; only an https prefix is used.
  std::string storePagePrefix = "https://store.monsterarena.example/app/";
  std::string socialPageUrl = "https://social.monsterarena.example/monsterarena";
  // Where the rating prompt's feedback panel sends a player who has more to say.
  std::string feedbackPageUrl = "https://social.monsterarena.example/monsterarena/feedback";
  std::string recommendGameUrl = "https://store.monsterarena.example/app/com.monsterarena.puzzle";
};

struct Services {
  Random* random = nullptr;
  Clock* clock = nullptr;
  PreferenceStore* prefs = nullptr;
  RemoteConfig* remote = nullptr;
  UrlOpener* url = nullptr;
  AudioOutput* audio = nullptr;  // null: silent
  // The ad networks' SDKs; a missing one has no video.
  AdNetworkA* adNetworkA = nullptr;
  AdNetworkB* adNetworkB = nullptr;
  AdNetworkC* adNetworkC = nullptr;
  AnalyticsSdk* analytics = nullptr;  // null: events go nowhere
  AppInfo app;
};

}  // namespace ma
