#pragma once
// The game's own trigonometry and integer powers: the same bits on every host. The C
// library's sinf, cosf, atan2f and powf differ in their last bits between the desktop's
// and the web build's libraries, and a heading one bit apart ends a replay recorded on
// one and played on the other. These use only additions, multiplications, divisions
// and square roots (exact in IEEE arithmetic, and -ffp-contract=off keeps them
// unfused), in double precision, rounded once to float: within a unit in the last
// place of the correctly rounded result.

#include <cstdint>

namespace ma {

float DetSin(float radians);
float DetCos(float radians);
float DetAtan2(float y, float x);
// base^n for a whole n (negative too): 0^-n is infinite, NaN stays NaN.
float DetPowInt(float base, std::int64_t n);

}  // namespace ma
