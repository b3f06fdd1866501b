/*
 * Asks the player for a star rating and acts on the answer. showMarkMenu resets the stars,
 * clickOnStar puts the choice in the preference store, and clickOnButMark takes it out again, so
 * the choice travels through the store and not through a member. The outcome is left there too, as
 * a count and a threshold that MenuInterfaceController::butBackToMenu compares to decide whether
 * to open the prompt.
 */
#include "meta/MarkController.h"

#include <spdlog/spdlog.h>

#include "core/pref_keys.h"
#include "meta/GameManager.h"
#include "meta/store_page.h"
#include "platform/runtime/game_object.h"
#include "platform/services/preference_store.h"
#include "platform/services/services.h"
#include "platform/runtime/widgets.h"
#include "platform/runtime/world.h"

namespace ma {
namespace {

constexpr std::int32_t kNextShowAfterClose = 15;
constexpr std::int32_t kNextShowAfterRating = 25;
// Four stars or more (index 3 and up) go to the store page.
constexpr std::int32_t kStoreFromStars = 3;

}  // namespace

MarkController::~MarkController() {
  if (Link == this) Link = nullptr;
}

void MarkController::Start() { SetActive(subMenuMark, false); }

void MarkController::showMarkMenu() {
  for (Image* star : objStar)
    if (star) star->picture = sprStar[0].name;
  // OK stays off until a star is clicked, which also overwrites a choice left in the store by a
  // prompt closed earlier.
  if (objButOk) objButOk->interactable = false;
  SetActive(subMenuMark, true);
  SetActive(subMenuGive, true);
  SetActive(subMenuCallBack, false);
}

void MarkController::clickOnStar(std::int32_t starID) {
  // starID counts from zero: 2 fills pictures 0, 1 and 2. The signed cast makes a negative starID
  // empty them all.
  for (std::size_t i = 0; i < objStar.size(); ++i)
    if (objStar[i]) objStar[i]->picture = static_cast<std::int64_t>(i) <= starID ? sprStar[1].name : sprStar[0].name;
  if (objButOk) objButOk->interactable = true;
  world().services().prefs->SetInt(pref_keys::kTempStar, starID);
}

void MarkController::clickOnButMark() {
  SetActive(subMenuMark, false);
  PreferenceStore& prefs = *world().services().prefs;
  // With no stored choice the prompt just closes; count and threshold stay as they were.
  if (!prefs.HasKey(pref_keys::kTempStar)) return;
  const std::int64_t starID = prefs.GetInt(pref_keys::kTempStar);
  prefs.DeleteKey(pref_keys::kTempStar);
  // Index 3 gives 4 > 3, the store page; index 2 gives 3 > 3, false, the feedback panel.
  if (starID + 1 > kStoreFromStars) {
    const Services& services = world().services();
    const std::string url = StorePageUrl(services.app.storePagePrefix, services.app.identifier);
    if (url.empty() || !services.url || !services.url->Open(url))
      spdlog::warn("rating: the store page was not opened (prefix '{}')", services.app.storePagePrefix);
    if (GameManager::Link) GameManager::Link->ShowMonster();
  } else {
    SetActive(subMenuMark, true);
    SetActive(subMenuGive, false);
    SetActive(subMenuCallBack, true);
  }
  // Written on both branches, even if the page did not open.
  prefs.SetInt(pref_keys::kDataRateShowCount, pref_keys::kRateShowCountRated);
  prefs.SetInt(pref_keys::kNextShow, kNextShowAfterRating);
}

void MarkController::clickOnButClose() {
  SetActive(subMenuMark, false);
  SetActive(subMenuGive, false);
  SetActive(subMenuCallBack, false);
  world().services().prefs->SetInt(pref_keys::kNextShow, kNextShowAfterClose);
}

void MarkController::clickOnFeedback() {
  const Services& services = world().services();
  if (!services.url || !services.url->Open(services.app.feedbackPageUrl))
    spdlog::warn("feedback: the address '{}' was not opened", services.app.feedbackPageUrl);
}

}  // namespace ma
