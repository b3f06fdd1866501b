#include "platform/base/det_math.h"

#include <cfloat>
#include <cmath>

namespace ma {
namespace {

constexpr double kHalfPiDouble = 1.57079632679489661923;
constexpr double kPiDouble = 3.14159265358979323846;
constexpr double kTwoOverPi = 0.63661977236758134308;
// π/2 in three parts (Cody and Waite): k × the first two is exact for the k of any
// angle a game holds, so the reduced angle keeps its precision.
constexpr double kHalfPi1 = 1.57079632673412561417e+00;
constexpr double kHalfPi2 = 6.07710050650619224932e-11;
constexpr double kHalfPi3 = 2.02226624879595063154e-21;

// Taylor series on |r| <= π/4, to well below double precision.
double SinSeries(double r) {
  const double r2 = r * r;
  double term = r, sum = r;
  for (int n = 1; n <= 11; ++n) {
    term *= -r2 / static_cast<double>((2 * n) * (2 * n + 1));
    sum += term;
  }
  return sum;
}
double CosSeries(double r) {
  const double r2 = r * r;
  double term = 1.0, sum = 1.0;
  for (int n = 1; n <= 11; ++n) {
    term *= -r2 / static_cast<double>((2 * n - 1) * (2 * n));
    sum += term;
  }
  return sum;
}

// sin (cosine: false) or cos (true) of x, through the quadrant of x.
double SinCos(double x, bool cosine) {
  if (!std::isfinite(x)) return std::nan("");
  const double k = std::floor(x * kTwoOverPi + 0.5);
  const double r = ((x - k * kHalfPi1) - k * kHalfPi2) - k * kHalfPi3;
  long long q = static_cast<long long>(std::fmod(k, 4.0));
  if (q < 0) q += 4;
  if (cosine) q = (q + 1) % 4;
  switch (q) {
    case 0: return SinSeries(r);
    case 1: return CosSeries(r);
    case 2: return -SinSeries(r);
    default: return -CosSeries(r);
  }
}

// atan of |t| <= 1: the angle halved twice (atan t = 2 atan(t / (1 + sqrt(1 + t²)))),
// then the series on |t| <= tan(π/16).
double AtanUnit(double t) {
  for (int i = 0; i < 2; ++i) t = t / (1.0 + std::sqrt(1.0 + t * t));
  const double t2 = t * t;
  double power = t, sum = t;
  for (int n = 1; n <= 16; ++n) {
    power *= -t2;
    sum += power / static_cast<double>(2 * n + 1);
  }
  return 4.0 * sum;
}

double Atan(double t) {
  if (std::fabs(t) <= 1.0) return AtanUnit(t);
  return (t > 0.0 ? kHalfPiDouble : -kHalfPiDouble) - AtanUnit(1.0 / t);
}

// Rounds to float; beyond the float range the nearest infinity (the plain conversion
// is undefined there).
float RoundToFloat(double v) {
  if (v > static_cast<double>(FLT_MAX)) return INFINITY;
  if (v < -static_cast<double>(FLT_MAX)) return -INFINITY;
  return static_cast<float>(v);
}

}  // namespace

float DetSin(float radians) { return RoundToFloat(SinCos(radians, false)); }
float DetCos(float radians) { return RoundToFloat(SinCos(radians, true)); }

float DetAtan2(float yf, float xf) {
  const double y = yf, x = xf;
  if (std::isnan(y) || std::isnan(x)) return NAN;
  if (x == 0.0 && y == 0.0) return std::signbit(x) ? (std::signbit(y) ? -static_cast<float>(kPiDouble) : static_cast<float>(kPiDouble)) : yf;
  if (std::isinf(y) || std::isinf(x)) return std::atan2(yf, xf);  // exact cases: multiples of π/4
  if (x == 0.0) return RoundToFloat(y > 0.0 ? kHalfPiDouble : -kHalfPiDouble);
  const double a = Atan(y / x);
  if (x > 0.0) return RoundToFloat(a);
  return RoundToFloat(y >= 0.0 ? a + kPiDouble : a - kPiDouble);
}

float DetPowInt(float base, std::int64_t n) {
  double b = base, result = 1.0;
  const bool negative = n < 0;
  std::uint64_t e = negative ? static_cast<std::uint64_t>(-(n + 1)) + 1 : static_cast<std::uint64_t>(n);
  while (e > 0) {
    if (e & 1) result *= b;
    e >>= 1;
    if (e) b *= b;
  }
  return RoundToFloat(negative ? 1.0 / result : result);
}

}  // namespace ma
