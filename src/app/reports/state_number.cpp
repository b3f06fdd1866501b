/*
 * Turns floats and object flags into JSON values, with null where there is no value to give.
 */
#include "app/reports/state_number.h"

#include <cmath>

#include <nlohmann/json.hpp>
#include <spdlog/fmt/fmt.h>

#include "platform/runtime/game_object.h"

namespace ma {

nlohmann::json StateNumber(float v) {
  if (!std::isfinite(v)) return nullptr;
  const nlohmann::json shortest = nlohmann::json::parse(fmt::format("{}", v), nullptr, false);
  // Formatting 1.0f gives "1", which parses as an integer; get<double> keeps the result
  // floating-point. Text that fails to parse falls back to the plain cast.
  return shortest.is_number() ? shortest.get<double>() : static_cast<double>(v);
}

nlohmann::json StateActive(const GameObject* object) {
  if (!object) return nullptr;
  return object->activeSelf();
}

}  // namespace ma
