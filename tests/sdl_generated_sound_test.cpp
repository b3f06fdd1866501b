/*
 * Checks the generated clips against limits on loudness, length, looping and how they end. The
 * tests read one full library through test::GeneratedSoundsOnce(), and one test builds a second
 * library in LengthOnly mode to compare with it. Samples are read as interleaved pairs of 16-bit
 * values, two to a frame, so frame i starts at index i * 2.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "art/generated_sound.h"
#include "support/generated_assets.h"

namespace ma {
namespace {

// Widening to int before taking the absolute value lets -32768 count as 32768, which 16 bits
// cannot hold. A clip with no samples gives 0.
int Peak(const Sound& s) {
  int peak = 0;
  for (std::int16_t v : s.samples) peak = std::max(peak, std::abs(static_cast<int>(v)));
  return peak;
}

TEST(SdlGeneratedSound, EveryClipIsAudibleAndHasItsLength) {
  for (const char* name : {"music/menu", "music/game", "sfx/eat", "sfx/click", "sfx/attack1", "sfx/attack2",
                           "sfx/attack3", "sfx/monster1", "sfx/monster2", "sfx/monster3"}) {
    SCOPED_TRACE(name);
    const Sound* s = test::GeneratedSoundsOnce().Find(name);
    ASSERT_NE(s, nullptr);
    ASSERT_GT(s->frames(), 0u);
    EXPECT_EQ(s->samples.size() % 2, 0u);
    EXPECT_GT(Peak(*s), 8000);
    double energy = 0;
    for (std::int16_t v : s->samples) energy += static_cast<double>(v) * v;
    // The root mean square catches a clip that is nearly silent apart from one spike, which the
    // peak check alone would pass.
    EXPECT_GT(std::sqrt(energy / static_cast<double>(s->samples.size())), 800.0) << "too quiet";
    const auto clip = test::GeneratedSoundsOnce().Clip(name);
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->name, name);
    EXPECT_FLOAT_EQ(clip->length, static_cast<float>(s->frames()) / 44100.0f);
  }
  EXPECT_EQ(test::GeneratedSoundsOnce().Clip("sfx/none"), nullptr);
}

TEST(SdlGeneratedSound, WithoutSoundOutputEverySoundHasItsLengthButNoSamples) {
  const SoundLibrary quiet = GenerateSounds(SoundSamples::LengthOnly);
  // Equal counts, together with finding each name below, mean the quiet library has no missing and
  // no extra sounds.
  ASSERT_EQ(quiet.all().size(), test::GeneratedSoundsOnce().all().size());
  for (const auto& [name, sound] : test::GeneratedSoundsOnce().all()) {
    SCOPED_TRACE(name);
    const Sound* s = quiet.Find(name);
    ASSERT_NE(s, nullptr);
    EXPECT_TRUE(s->samples.empty());
    EXPECT_EQ(s->frames(), sound.frames());
    EXPECT_EQ(quiet.Clip(name)->length, test::GeneratedSoundsOnce().Clip(name)->length);  // the same, to the bit
  }
}

TEST(SdlGeneratedSound, MusicLoopsForSecondsWithoutAJump) {
  for (const char* name : {"music/menu", "music/game"}) {
    SCOPED_TRACE(name);
    const Sound& s = *test::GeneratedSoundsOnce().Find(name);
    EXPECT_GT(s.length(), 4.0f);
    EXPECT_LT(s.length(), 20.0f);
    // The step from the last frame back to the first is like any other step.
    const std::size_t n = s.frames();
    int biggestStep = 0;
    // Starts at 1 because each frame is compared with the one before it, on the first channel
    // only.
    for (std::size_t i = 1; i < n; ++i)
      biggestStep = std::max(biggestStep, std::abs(s.samples[i * 2] - s.samples[(i - 1) * 2]));
    EXPECT_LE(std::abs(s.samples[0] - s.samples[(n - 1) * 2]), biggestStep);
    // biggestStep comes from the first channel, so the second channel's seam is allowed one unit
    // more.
    EXPECT_LE(std::abs(s.samples[1] - s.samples[(n - 1) * 2 + 1]), biggestStep + 1);
  }
}

TEST(SdlGeneratedSound, EffectsAreShortAndEndSoftly) {
  for (const char* name : {"sfx/eat", "sfx/click", "sfx/attack1", "sfx/attack2", "sfx/attack3", "sfx/monster1",
                           "sfx/monster2", "sfx/monster3"}) {
    SCOPED_TRACE(name);
    const Sound& s = *test::GeneratedSoundsOnce().Find(name);
    EXPECT_LT(s.length(), 1.5f);
    // The last two values are the two channels of the final frame; a large value there would stop
    // with an audible click.
    EXPECT_LT(std::abs(s.samples[s.samples.size() - 2]), 400);
    EXPECT_LT(std::abs(s.samples.back()), 400);
  }
  EXPECT_LT(test::GeneratedSoundsOnce().Find("sfx/click")->length(),
            test::GeneratedSoundsOnce().Find("sfx/monster3")->length());
}

}  // namespace
}  // namespace ma
