#pragma once
// The shared random generator: seedable and identical on every platform.
// xoshiro128** seeded through splitmix64, with our own mapping to ranges:
//   Range(float a, float b)  a float between a and b, both ends included;
//   Range(int a, int b)      an integer in [a, b), or a when b is not above a.

#include <cstdint>

namespace ma {

class Random {
 public:
  explicit Random(std::uint64_t seed = 1) { Seed(seed); }
  void Seed(std::uint64_t seed);

  std::uint32_t NextU32();
  float Range(float a, float b);
  int Range(int a, int b);
  // A float in [0, 1], both ends included.
  float Value();

 private:
  std::uint32_t s_[4];
};

}  // namespace ma
