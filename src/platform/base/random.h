#pragma once
// The shared random generator: seedable and identical on every platform.
// xoshiro128** seeded through splitmix64, with our own mapping to ranges:
//   Range(float a, float b)  a float between a and b, both ends included;
//   Range(int a, int b)      an integer in [a, b), or a when b is not above a.

#include <array>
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
  // The generator's whole state, for the state hash of a replay.
  std::array<std::uint32_t, 4> state() const { return {s_[0], s_[1], s_[2], s_[3]}; }

 private:
  std::uint32_t s_[4];
};

}  // namespace ma
