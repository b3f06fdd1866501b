/*
 * Keeps the figures of the current round from three inputs: Update polls the game status and the
 * player's DNA, OnPlayerAte counts food, and the health signal reports deaths. Each of them calls
 * SyncRound first, so whichever arrives first in a new round clears the old figures. FinishRound
 * closes the round once per ending and stores new bests. Kill counts live in kills_, a vector
 * sorted by creature address that OnHealthChanged edits and killsOf searches.
 */
#include "hud/RoundTally.h"

#include <algorithm>
#include <functional>

#include "core/GameLogic.h"
#include "creatures/EnemyController.h"
#include "creatures/PlayerController.h"
#include "platform/runtime/game_object.h"
#include "platform/services/preference_store.h"
#include "platform/base/saturate.h"
#include "platform/services/services.h"
#include "platform/runtime/widgets.h"
#include "platform/runtime/world.h"

namespace ma {

RoundTally::~RoundTally() {
  if (Link == this) Link = nullptr;
}

void RoundTally::Awake() { Link = this; }

void RoundTally::Start() {
  const PreferenceStore& prefs = *world().services().prefs;
  bestSeconds_ = ClampToInt32(prefs.GetInt(kBestSecondsKey));
  bestDna_ = ClampToInt32(prefs.GetInt(kBestDnaKey));
  GameLogic* logic = GameLogic::LinkOnObj;
  // An active connection is kept, since a second one would count every death twice.
  if (logic && !healthChanged_.active())
    healthChanged_ = logic->healthChanged.Connect([this](const HealthChange& change) { OnHealthChanged(change); });
  SyncRound();
}

void RoundTally::SyncRound() {
  const GameLogic* logic = GameLogic::LinkOnObj;
  // roundsStarted works as a round number: while it matches seenRounds_ the call does nothing, so
  // it is cheap to repeat.
  if (!logic || logic->roundsStarted == seenRounds_) return;
  seenRounds_ = logic->roundsStarted;
  figures_ = RoundFigures{};
  kills_.clear();
  ended_ = false;
  newBestTime_ = newBestDna_ = false;
  // DNA the player already owns becomes the baseline; otherwise it would show up as a gain of the
  // new round.
  lastExp_ = logic->plController ? logic->plController->pExp : 0;
}

void RoundTally::Update() {
  const GameLogic* logic = GameLogic::LinkOnObj;
  if (!logic || !logic->plController) return;
  SyncRound();
  const std::int32_t status = logic->getGameStatus();
  const std::int32_t exp = logic->plController->pExp;
  // Gains on the end-of-round screen (a doubling) are the round's bonus, apart from what
  // the round earned (the best round compares that); spending in the shop and gains in
  // the menus count for neither.
  // A food eaten in the frame the player died is still the round's.
  const bool onEndScreen = status == GameLogic::INTERFACE_END_GAME && ended_;
  // Compares with the last frame's DNA, so only increases count.
  if ((status == GameLogic::INTERFACE_GAME || (status == GameLogic::INTERFACE_END_GAME && !ended_)) && exp > lastExp_)
    figures_.dnaGained = SaturatingAdd(figures_.dnaGained, exp - lastExp_);
  if (onEndScreen && exp > lastExp_) figures_.dnaBonus = SaturatingAdd(figures_.dnaBonus, exp - lastExp_);
  // Updated in every status, so a drop lowers the baseline too: going from 100 to 60 adds nothing,
  // and a later 70 counts as a gain of 10.
  lastExp_ = exp;
  if (status == GameLogic::INTERFACE_GAME) {
    // Time runs only in play, so the end screen adds nothing and a recovered round carries on from
    // its earlier total.
    figures_.secondsSurvived += world().deltaTime();
    if (lastStatus_ == GameLogic::INTERFACE_END_GAME) {
      // Recovered: the round goes on, and whoever ends it next is named then.
      ended_ = false;
      figures_.endedBy = RoundEnd{};
    }
  }
  // Must come after the DNA step above, so that a gain in the final frame is part of the total
  // compared with the best.
  if (status == GameLogic::INTERFACE_END_GAME && !ended_) FinishRound();
  lastStatus_ = status;
}

void RoundTally::FinishRound() {
  ended_ = true;
  // A death without a lethal hit is a stay on a dead zone.
  if (figures_.endedBy.kind == RoundEnd::Kind::None) figures_.endedBy.kind = RoundEnd::Kind::DeadZone;
  // Bests are compared in whole seconds, so beating one by a fraction of a second doesn't count.
  const std::int32_t seconds = ToInt(figures_.secondsSurvived);
  PreferenceStore& prefs = *world().services().prefs;
  // A round that goes on after a recovery and ends again keeps what it beat the first time.
  if (seconds > bestSeconds_) {
    // Raising the stored best here means a second ending is measured against the first: with a
    // best of 90, endings at 95 and then 120 seconds save both in turn, and the flag stays set.
    bestSeconds_ = seconds;
    prefs.SetInt(kBestSecondsKey, seconds);
    newBestTime_ = true;
  }
  if (figures_.dnaGained > bestDna_) {
    bestDna_ = figures_.dnaGained;
    prefs.SetInt(kBestDnaKey, bestDna_);
    newBestDna_ = true;
  }
}

void RoundTally::OnPlayerAte() {
  SyncRound();
  figures_.foodEaten = SaturatingAdd(figures_.foodEaten, 1);
}

void RoundTally::OnHealthChanged(const HealthChange& change) {
  SyncRound();
  // Ordinary damage and healing end here; only deaths matter to the tally.
  if (!change.died) return;
  const GameLogic* logic = GameLogic::LinkOnObj;
  const GameObject* player = logic && logic->plController ? &logic->plController->gameObject() : nullptr;
  auto at = [this](const GameObject* creature) {
    // Finds the creature's entry, or the place where it would go. std::less is used because a
    // plain < on pointers to unrelated objects has no guaranteed order.
    return std::lower_bound(kills_.begin(), kills_.end(), creature,
                            [](const std::pair<const GameObject*, std::int32_t>& k, const GameObject* c) {
                              return std::less<const GameObject*>()(k.first, c);
                            });
  };
  if (change.bot) {
    const auto it = at(&change.bot->gameObject());
    // A dead bot loses its kills, so if the same object is used again its count starts from zero.
    if (it != kills_.end() && it->first == &change.bot->gameObject()) kills_.erase(it);
    if (change.by && player && change.by == player) figures_.botsBitten = SaturatingAdd(figures_.botsBitten, 1);
  } else if (change.by) {
    // No bot in the change means the player died. With no attacker either, endedBy stays None and
    // FinishRound names a dead zone.
    figures_.endedBy.kind = RoundEnd::Kind::Bot;
    if (const auto* bot = change.by->GetComponent<EnemyController>()) {
      figures_.endedBy.name = bot->txtBarName ? bot->txtBarName->text() : change.by->name();
      figures_.endedBy.level = bot->botLevel;
    }
  }
  if (change.by) {
    // Searched afresh, because the erase above may have invalidated earlier iterators. Inserting
    // at the found place keeps the vector sorted, which both lookups rely on.
    const auto it = at(change.by);
    if (it != kills_.end() && it->first == change.by) it->second = SaturatingAdd(it->second, 1);
    else kills_.insert(it, {change.by, 1});
  }
}

// Must use the same ordering as the search in OnHealthChanged. A creature without an entry has 0
// kills, and the pointer is only compared, not followed, so null is fine too.
std::int32_t RoundTally::killsOf(const GameObject* creature) const {
  const auto it = std::lower_bound(kills_.begin(), kills_.end(), creature,
                                   [](const std::pair<const GameObject*, std::int32_t>& k, const GameObject* c) {
                                     return std::less<const GameObject*>()(k.first, c);
                                   });
  return it != kills_.end() && it->first == creature ? it->second : 0;
}

}  // namespace ma
