#pragma once
// The colours the menus and the round's interface share, so a caption or a panel
// looks the same on every screen that shows it.

#include "platform/base/color.h"

namespace ma {

// Titles and the captions that call for attention ("LOCKED", a new record).
inline constexpr Color kGold{1.0f, 0.82f, 0.35f, 1.0f};
// Quiet captions: the shop's titles, the round's panel headings, the roster's hints.
inline constexpr Color kCaptionBlue{0.62f, 0.75f, 0.95f, 1.0f};
// DNA amounts and the DNA rate.
inline constexpr Color kDnaGreen{0.45f, 0.95f, 0.45f, 1.0f};
// The tint of the menus' panels (each screen sets how much of what is behind shows).
inline constexpr Color kPanelBlue{0.16f, 0.22f, 0.36f, 1.0f};

// `c` at opacity `alpha`.
constexpr Color WithAlpha(Color c, float alpha) { return {c.r, c.g, c.b, alpha}; }

}  // namespace ma
