#pragma once
// Small vector types and the geometric helpers the game's rules use.
// Everything is single precision, as the game's arithmetic is.

#include <cmath>
#include "platform/base/det_math.h"

namespace ma {

constexpr float kPi = 3.14159265f;

struct Vec2 {
  float x = 0.0f;
  float y = 0.0f;
  friend Vec2 operator+(Vec2 a, Vec2 b) { return {a.x + b.x, a.y + b.y}; }
  friend Vec2 operator-(Vec2 a, Vec2 b) { return {a.x - b.x, a.y - b.y}; }
  friend Vec2 operator*(Vec2 a, float s) { return {a.x * s, a.y * s}; }
  friend bool operator==(Vec2 a, Vec2 b) { return a.x == b.x && a.y == b.y; }
};

struct Vec3 {
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;
  friend Vec3 operator+(Vec3 a, Vec3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
  friend Vec3 operator-(Vec3 a, Vec3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
  friend Vec3 operator*(Vec3 a, float s) { return {a.x * s, a.y * s, a.z * s}; }
  friend bool operator==(Vec3 a, Vec3 b) { return a.x == b.x && a.y == b.y && a.z == b.z; }
  Vec2 xy() const { return {x, y}; }
};

inline constexpr float kRadToDeg = 57.29578f;
inline constexpr float kDegToRad = 0.017453292f;

inline float Length(Vec2 v) { return std::sqrt(v.x * v.x + v.y * v.y); }
inline float Length(Vec3 v) { return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z); }
// Spatial distance: all three coordinates.
inline float Distance(Vec3 a, Vec3 b) { return Length(a - b); }
// Planar distance: x and y only.
inline float PlanarDistance(Vec3 a, Vec3 b) { return Length(Vec2{a.x - b.x, a.y - b.y}); }

// A vector of length 0.00001 or less normalises to the zero vector.
inline Vec2 Normalized(Vec2 v) {
  const float len = Length(v);
  if (len <= 1e-5f) return {};
  return {v.x / len, v.y / len};
}
inline Vec3 Normalized(Vec3 v) {
  const float len = Length(v);
  if (len <= 1e-5f) return {};
  return {v.x / len, v.y / len, v.z / len};
}

// An angle in degrees brought into [0, 360).
inline float WrapDegrees(float deg) {
  float r = std::fmod(deg, 360.0f);
  if (r < 0.0f) r += 360.0f;
  if (r >= 360.0f) r -= 360.0f;
  return r;
}

// Rotates v by deg degrees counter-clockwise (the game's own sine and cosine: the
// same on every host).
inline Vec2 Rotate(Vec2 v, float deg) {
  const float c = DetCos(deg * kDegToRad);
  const float s = DetSin(deg * kDegToRad);
  return {v.x * c - v.y * s, v.x * s + v.y * c};
}

// The engine's rotation interpolation about Z: the two rotations as unit quaternions,
// interpolated linearly and normalised, the shorter way round. Result in [0, 360).
float LerpRotationZ(float fromDeg, float toDeg, float t);

}  // namespace ma
