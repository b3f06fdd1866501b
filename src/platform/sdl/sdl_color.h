#pragma once
// The game's colours (floats 0..1) as SDL's bytes.

#include <SDL.h>

#include <algorithm>

#include "platform/base/color.h"
#include "platform/base/saturate.h"

namespace ma {

// A channel of 0..1 as a byte, rounded and clamped.
inline Uint8 ColorByte(float v) { return static_cast<Uint8>(std::clamp(ToInt(v * 255.0f + 0.5f), 0, 255)); }
inline SDL_Color ToSdlColor(Color c) { return {ColorByte(c.r), ColorByte(c.g), ColorByte(c.b), ColorByte(c.a)}; }

}  // namespace ma
