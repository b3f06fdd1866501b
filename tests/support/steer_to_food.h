#pragma once
// Plays a headless round the way the reward and menu tests need it: steering the player
// to the nearest active food (which their tuning makes harmful) until the game reaches
// a status.

#include "support/game_process.h"

namespace ma::test {

// Steers toward the nearest food, ten frames a step, until `gameStatus` is `status`;
// false when it is not reached within `steps` steps.
bool SteerToFoodUntilStatus(GameProcess& game, int status, int steps);

}  // namespace ma::test
