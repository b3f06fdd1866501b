#pragma once
// The shared half of the tuning-document targets (remote document, tuning file, cached
// document): what holds once a document has been applied, and a stretch of play on it.

#include <string>

#include "support/fuzz_game.h"

namespace ma::fuzz {

// Every value the game's readers took from the document lies in its documented range:
// the floats of RemoteSettingHelper and the battle, bot and round-end readers finite,
// the monster lookups defined for every index, and as many listeners on the tuning's
// updated notification as at the first check.
void CheckTuningReaders(GameHost& host, const std::string& when);

// Plays `frames` frames on the current tuning with the player steering in circles,
// checking the game every ten frames; a round that ends is left for the menu and a new
// one started.
void PlayAndCheck(FuzzGame& game, int frames, const std::string& when);

// The game every tuning target shares: made once, a round running.
FuzzGame& SharedGame();

}  // namespace ma::fuzz
