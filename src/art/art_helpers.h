#pragma once
// Helpers the picture families share: gradient and outlined fills, soft glows and
// glosses, and a lattice hash for scattering details and for value noise.

#include <cstdint>

#include "art/art_painter.h"

namespace ma::art {

// A fill that runs from `top` at `from` to `bottom` at `to` (by default top to
// bottom across most of the picture).
inline Style Gradient(Rgba top, Rgba bottom, V2 from = {0.0f, 0.9f}, V2 to = {0.0f, -0.9f}) {
  Style st;
  st.fill = top;
  st.fill2 = bottom;
  st.gradient = true;
  st.from = from;
  st.to = to;
  return st;
}

// A flat fill with an outline `width` design units wide.
inline Style Outlined(Rgba fill, Rgba outline, float width) {
  Style st;
  st.fill = fill;
  st.outline = outline;
  st.outlineWidth = width;
  return st;
}

// A flat fill whose edge is blurred by `softness` design units (glows, shadows).
inline void Soft(Painter& p, const Shape& s, Rgba c, float softness) {
  Style st;
  st.fill = c;
  st.softness = softness;
  p.Draw(s, st);
}

// A white gloss: an ellipse at `c` of opacity `alpha`, its edge blurred by `blur`
// times its radius `rx`.
inline void Shine(Painter& p, V2 c, float rx, float ry, float angle, float alpha, float blur) {
  Soft(p, Ellipse(c, rx, ry, angle), Rgba{1, 1, 1, alpha}, rx * blur);
}

// A value in 0..1 for the lattice point (x, y), the same on every platform; `seed`
// gives another set of values.
inline float LatticeHash(int x, int y, int seed) {
  std::uint32_t h = static_cast<std::uint32_t>(x) * 374761393u + static_cast<std::uint32_t>(y) * 668265263u +
                    static_cast<std::uint32_t>(seed) * 2246822519u;
  h = (h ^ (h >> 13)) * 1274126177u;
  h ^= h >> 16;
  return static_cast<float>(h & 0xFFFFFF) / static_cast<float>(0xFFFFFF);
}

}  // namespace ma::art
