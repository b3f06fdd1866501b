#pragma once

#include <nlohmann/json_fwd.hpp>

namespace ma {

// A float for the state report: the shortest decimal that reads back as the same float
// (0.01 rather than 0.009999999776482582); null when it is not finite.
nlohmann::json StateNumber(float v);

class GameObject;
// An object's own active flag for the state report; null when there is no object.
nlohmann::json StateActive(const GameObject* object);

}  // namespace ma
