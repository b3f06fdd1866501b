/*
 * Checks how loud a source should be and what really reaches the sound device. The distance curve
 * is tested alone as a static function, the volume rules through a fixture whose output is never
 * opened, and playback through SDL's disk driver, whose file is read back as samples. The output
 * finds a clip by name: AddClip stores samples under a name and a source's AudioClip carries the
 * same one. In each test that has a world, the output is created before it, so the pointer in
 * Services stays valid while sources exist.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "platform/services/audio.h"
#include "platform/runtime/game_object.h"
#include "platform/sdl/sdl_audio_output.h"
#include "platform/services/services.h"
#include "platform/runtime/world.h"
#include "sdl_test_env.h"

namespace ma {
namespace {

struct Falloff {
  float distance;
  float gain;
};
class SdlAudioFalloff : public ::testing::TestWithParam<Falloff> {};
TEST_P(SdlAudioFalloff, GainFallsLinearlyBetweenNearAndFar) {
  EXPECT_NEAR(SdlAudioOutput::DistanceGain(GetParam().distance, 4.0f, 16.0f), GetParam().gain, 1e-5f);
}
INSTANTIATE_TEST_SUITE_P(Distances, SdlAudioFalloff,
                         ::testing::Values(Falloff{0, 1}, Falloff{4, 1}, Falloff{7, 0.75f}, Falloff{10, 0.5f},
                                           Falloff{15.4f, 0.05f}, Falloff{16, 0}, Falloff{100, 0},
                                           Falloff{NAN, 0}));

class SdlAudioVolumes : public ::testing::Test {
 protected:
  SdlAudioVolumes() {
    services_.audio = &out_;
    world_ = std::make_unique<World>(&services_);
    GameObject& o = world_->CreateObject("bot");
    o.setLocalPosition({10, 0, 5});  // planar distance 10 from the origin
    source_ = o.AddComponent<AudioSource>();
  }
  // Members are destroyed in reverse order, so the world goes first, while the output and the
  // services it was given still exist.
  Services services_;
  SdlAudioOutput out_;
  std::unique_ptr<World> world_;
  AudioSource* source_ = nullptr;
};

TEST_F(SdlAudioVolumes, VolumeFollowsSourceMuteMasterAndDistance) {
  out_.SetFalloff(4, 16);
  EXPECT_EQ(out_.VolumeOf(*source_), MIX_MAX_VOLUME);  // not spatial: distance does not count
  source_->spatial = true;
  // Distance 10 lies halfway between 4 and 16. The source's z of 5 must not count, or the result
  // would be lower.
  EXPECT_EQ(out_.VolumeOf(*source_), MIX_MAX_VOLUME / 2);
  // Now 3 away along y, inside the near distance, so the gain is back to 1.
  out_.SetListener({10, 3, 0});
  EXPECT_EQ(out_.VolumeOf(*source_), MIX_MAX_VOLUME);
  source_->setVolume(0.25f);
  EXPECT_EQ(out_.VolumeOf(*source_), MIX_MAX_VOLUME / 4);
  // The factors multiply: 0.25 for the source times 0.5 for the master is an eighth.
  out_.SetMasterVolume(0.5f);
  EXPECT_EQ(out_.VolumeOf(*source_), MIX_MAX_VOLUME / 8);
  source_->setMute(true);
  EXPECT_EQ(out_.VolumeOf(*source_), 0);
  // Lifts the source's own mute, so the zero below can only come from the output's.
  source_->setMute(false);
  out_.SetMuted(true);
  EXPECT_EQ(out_.VolumeOf(*source_), 0);
}

TEST_F(SdlAudioVolumes, WithoutADeviceEverythingIsQuiet) {
  auto clip = std::make_shared<AudioClip>();
  clip->name = "sfx/eat";
  clip->length = 0.2f;
  source_->clip = clip;
  out_.AddClip("sfx/eat", std::vector<std::int16_t>(2000, 1000));
  source_->Play();  // the output is not open: nothing happens, nothing breaks
  EXPECT_FALSE(out_.open());
  EXPECT_EQ(out_.playingCount(), 0u);
  EXPECT_TRUE(source_->isPlaying());  // the model still keeps its state
}

// Through SDL's disk driver, which writes the mixed output to a file.
std::vector<std::int16_t> RecordPlayback(bool muted) {
  const std::string file = ::testing::TempDir() + (muted ? "sdl_audio_muted.raw" : "sdl_audio_audible.raw");
  // SDL reads both variables when the device is opened, so they must be set before Open.
  testing_env::ScopedEnv driver("SDL_AUDIODRIVER", "disk");
  testing_env::ScopedEnv path("SDL_DISKAUDIOFILE", file);
  {
    SdlAudioOutput out;
    // EXPECT, because ASSERT cannot be used in a function that returns a value.
    EXPECT_TRUE(out.Open());
    // Half a second of interleaved stereo: 22050 frames, 44100 samples. Each frame has the same
    // value left and right, a sine that peaks at 12000.
    std::vector<std::int16_t> tone(44100 / 2 * 2);
    for (std::size_t i = 0; i < tone.size() / 2; ++i)
      tone[i * 2] = tone[i * 2 + 1] = static_cast<std::int16_t>(12000.0 * std::sin(static_cast<double>(i) * 0.06));
    out.AddClip("sfx/eat", tone);
    Services services;
    services.audio = &out;
    World world(&services);
    auto* source = world.CreateObject("player").AddComponent<AudioSource>();
    auto clip = std::make_shared<AudioClip>();
    clip->name = "sfx/eat";
    clip->length = 0.5f;
    source->clip = clip;
    source->setMute(muted);
    source->Play();
    // A muted source still takes a channel; it is only mixed at volume 0.
    EXPECT_EQ(out.playingCount(), 1u);
    // SDL mixes on its own thread, so the test has to wait while samples are written. 300 ms ends
    // before the clip does.
    SDL_Delay(300);
    // The file must be closed before it is read back below.
    out.Close();
  }
  std::ifstream f(file, std::ios::binary);
  std::vector<char> bytes((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
  std::vector<std::int16_t> samples(bytes.size() / 2);
  std::memcpy(samples.data(), bytes.data(), samples.size() * 2);
  return samples;
}

int Peak(const std::vector<std::int16_t>& s) {
  int peak = 0;
  for (std::int16_t v : s) peak = std::max(peak, std::abs(static_cast<int>(v)));
  return peak;
}

TEST(SdlAudioDisk, ForgettingEverySourceStopsTheirChannels) {
  testing_env::ScopedEnv driver("SDL_AUDIODRIVER", "disk");
  testing_env::ScopedEnv path("SDL_DISKAUDIOFILE", ::testing::TempDir() + "sdl_audio_forget.raw");
  SdlAudioOutput out;
  ASSERT_TRUE(out.Open());
  out.AddClip("music/game", std::vector<std::int16_t>(44100 * 2, 3000));
  Services services;
  services.audio = &out;
  {
    World world(&services);
    auto clip = std::make_shared<AudioClip>();
    clip->name = "music/game";
    clip->length = 1.0f;
    for (int i = 0; i < 2; ++i) {
      auto* s = world.CreateObject("music").AddComponent<AudioSource>();
      s->clip = clip;
      // Looped, so that the channels cannot simply run out and make the last checks pass by
      // themselves.
      s->loop = true;
      s->Play();
    }
    EXPECT_EQ(out.playingCount(), 2u);
    // Channel -1 asks SDL_mixer for the number of all playing channels, a check apart from the
    // output's own count.
    EXPECT_EQ(Mix_Playing(-1), 2);
    // Called while the sources still exist; the world is destroyed at the end of this block.
    out.ForgetAll();
  }
  EXPECT_EQ(out.playingCount(), 0u);
  EXPECT_EQ(Mix_Playing(-1), 0);
  out.Update();  // nothing left that refers to the gone world
}

TEST(SdlAudioDisk, APlayingSourceIsHeardAndAMutedOneWritesSilence) {
  const auto audible = RecordPlayback(false);
  // Guards the peak checks: an empty recording would have a peak of 0 and pass for silence.
  ASSERT_GT(audible.size(), 4410u);
  EXPECT_GT(Peak(audible), 6000);
  const auto muted = RecordPlayback(true);
  ASSERT_GT(muted.size(), 4410u);
  EXPECT_EQ(Peak(muted), 0);
}

}  // namespace
}  // namespace ma
