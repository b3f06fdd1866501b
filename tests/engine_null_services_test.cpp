// The optional services a host may leave out: the World stands in a silent audio and an
// analytics SDK that is never initialised, and uses the host's own once it is given.

#include <gtest/gtest.h>

#include <memory>

#include "platform/services/analytics.h"
#include "platform/services/audio.h"
#include "platform/runtime/game_object.h"
#include "platform/services/remote_config.h"
#include "platform/services/services.h"
#include "platform/runtime/world.h"

namespace ma {
namespace {

class CountingAudioOutput : public AudioOutput {
 public:
  void Play(AudioSource& /*source*/) override { ++plays; }
  void Stop(AudioSource& /*source*/) override {}
  int plays = 0;
};

TEST(NullServices, AWorldWithoutAudioOrAnalyticsPlaysAndLogsIntoNothing) {
  World world;
  GameObject& o = world.CreateObject("growl");
  auto* source = o.AddComponent<AudioSource>();
  source->clip = std::make_shared<AudioClip>(AudioClip{"growl", 1.0f});
  world.Step();
  source->Play();  // silent, but the source still counts as playing
  EXPECT_TRUE(source->isPlaying());
  source->setMute(true);
  source->Stop();
  AnalyticsSdk& sdk = world.analytics();
  sdk.Init();
  EXPECT_FALSE(sdk.IsInitialized());
  sdk.LogAppEvent("ClickPlay", {{"Click", std::int32_t{1}}});
}

TEST(NullServices, TheHostsOwnAudioIsUsedOnceGivenAndTheSilentOneAfterItGoes) {
  Services services;
  World world(&services);
  GameObject& o = world.CreateObject("growl");
  auto* source = o.AddComponent<AudioSource>();
  source->clip = std::make_shared<AudioClip>();
  world.Step();
  CountingAudioOutput out;
  source->Play();  // before the window opens its audio
  services.audio = &out;
  source->Play();
  services.audio = nullptr;  // the window's audio closed
  source->Play();
  EXPECT_EQ(out.plays, 1);
}

TEST(NullServices, WithoutTheHostsRemoteEveryTuningValueReadsAsAbsent) {
  Services services;
  World world(&services);
  RemoteConfig& empty = world.remote();
  EXPECT_EQ(empty.GetInt("timeWarningPhase"), 0);
  EXPECT_EQ(empty.GetString("baseCostDamage", "1,2,3"), "1,2,3");
  int heard = 0;
  const Connection c = empty.Connect([&] { ++heard; });  // harmless: it never changes
  RemoteConfig hosts;
  services.remote = &hosts;
  EXPECT_EQ(&world.remote(), &hosts);
  EXPECT_EQ(heard, 0);
}

}  // namespace
}  // namespace ma
