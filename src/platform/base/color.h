#pragma once

#include <optional>
#include <string>

namespace ma {

struct Color {
  float r = 1.0f;
  float g = 1.0f;
  float b = 1.0f;
  float a = 1.0f;
  friend bool operator==(const Color& x, const Color& y) {
    return x.r == y.r && x.g == y.g && x.b == y.b && x.a == y.a;
  }
};

// A colour by name ("green", "red", ...) or as #RRGGBB / #RRGGBBAA.
std::optional<Color> ParseColor(const std::string& text);

}  // namespace ma
