/*
 * Expands a 64-bit seed into four 32-bit words, then steps them once per draw; the float and
 * integer mappings all draw through NextU32. An integer draw may take several steps, so the same
 * results need the same calls in the same order.
 */
#include "platform/base/random.h"

namespace ma {
namespace {

std::uint64_t SplitMix64(std::uint64_t& x) {
  std::uint64_t z = (x += 0x9E3779B97F4A7C15ULL);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
  return z ^ (z >> 31);
}

std::uint32_t Rotl(std::uint32_t x, int k) { return (x << k) | (x >> (32 - k)); }

}  // namespace

void Random::Seed(std::uint64_t seed) {
  std::uint64_t x = seed;
  const std::uint64_t a = SplitMix64(x);
  const std::uint64_t b = SplitMix64(x);
  s_[0] = static_cast<std::uint32_t>(a);
  s_[1] = static_cast<std::uint32_t>(a >> 32);
  s_[2] = static_cast<std::uint32_t>(b);
  s_[3] = static_cast<std::uint32_t>(b >> 32);
  // The step only xors, shifts and rotates, so an all-zero state would stay zero for ever.
  if ((s_[0] | s_[1] | s_[2] | s_[3]) == 0) s_[0] = 1;
}

std::uint32_t Random::NextU32() {
  const std::uint32_t result = Rotl(s_[1] * 5, 7) * 9;
  const std::uint32_t t = s_[1] << 9;
  s_[2] ^= s_[0];
  s_[3] ^= s_[1];
  s_[1] ^= s_[2];
  s_[0] ^= s_[3];
  s_[2] ^= t;
  s_[3] = Rotl(s_[3], 11);
  return result;
}

float Random::Value() {
  // 24 bits spread over [0, 1] with both ends reachable.
  const std::uint32_t bits = NextU32() >> 8;
  return static_cast<float>(bits) / 16777215.0f;
}

float Random::Range(float a, float b) {
  const float t = Value();
  // a + (b - a) can round to something other than b, so the top end is returned exactly.
  if (t >= 1.0f) return b;
  return a + (b - a) * t;
}

int Random::Range(int a, int b) {
  if (b <= a) return a;
  // Widened first: b - a can exceed an int, up to 2^32 - 1.
  const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(b) - a);
  // Lemire's multiply-shift with rejection: unbiased and platform-independent.
  std::uint64_t m = static_cast<std::uint64_t>(NextU32()) * span;
  std::uint32_t low = static_cast<std::uint32_t>(m);
  if (low < span) {
    // This is 2^32 mod span, always below span, so the division is skipped when low >= span. For
    // span 6 it is 4, and draws with low 0 to 3 are repeated.
    const std::uint32_t threshold = static_cast<std::uint32_t>((0x100000000ULL - span) % span);
    while (low < threshold) {
      m = static_cast<std::uint64_t>(NextU32()) * span;
      low = static_cast<std::uint32_t>(m);
    }
  }
  return static_cast<int>(static_cast<std::int64_t>(a) + static_cast<std::int64_t>(m >> 32));
}

}  // namespace ma
