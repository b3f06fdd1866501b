/*
 * Repeats a loop of reading the state, aiming at the closest active food and advancing ten frames,
 * so 50 steps play at most 500 frames. The status is read before each move.
 */
#include "support/steer_to_food.h"

#include <nlohmann/json.hpp>

namespace ma::test {

bool SteerToFoodUntilStatus(GameProcess& game, int status, int steps) {
  using nlohmann::json;
  for (int i = 0; i < steps; ++i) {
    const json state = game.Send(R"({"cmd":"state"})");
    if (state["gameStatus"] == status) return true;
    const auto& foods = state["foods"];
    const auto& me = state["playerCreature"]["position"];
    // best is a squared distance: offsets (3, 4) and (-1, 2) give 25 and 5, so the second wins.
    // With no active food the player heads right.
    double best = 1e9, dx = 1, dy = 0;
    for (const auto& f : foods.is_array() ? foods : json::array()) {
      if (!f.value("active", true)) continue;
      const double fx = f["position"][0].get<double>() - me[0].get<double>();
      const double fy = f["position"][1].get<double>() - me[1].get<double>();
      if (fx * fx + fy * fy < best) {
        best = fx * fx + fy * fy;
        dx = fx;
        dy = fy;
      }
    }
    game.SendJson({{"cmd", "input"}, {"horizontal", dx}, {"vertical", dy}});
    game.Send(R"({"cmd":"step","frames":10})");
  }
  return false;
}

}  // namespace ma::test
