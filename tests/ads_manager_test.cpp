// The reward-video service over the simulated networks, whose reports really come
// from threads of their own. Also built alone under ThreadSanitizer (tests/tsan).

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "platform/runtime/game_object.h"
#include "platform/services/services.h"
#include "platform/sim/simulated_ad_networks.h"
#include "platform/runtime/world.h"
#include "services/AdsManager.h"

namespace ma {
namespace {

// Length of a simulated video in ticks: after nine it still plays, the tenth ends it.
constexpr int kVideoFrames = 10;

// The service on its own object, over the three simulated networks.
struct AdsRig {
  explicit AdsRig(bool editor = false) : sims(kVideoFrames) {
    services.adNetworkA = &sims.a;
    services.adNetworkB = &sims.b;
    services.adNetworkC = &sims.c;
    services.app.editor = editor;
    world = std::make_unique<World>(&services);
    GameObject& o = world->CreateObject("AdsManager");
    ads = o.AddComponent<AdsManager>();
    ads->AdNetworkARewardedIdANDROID = "unit-a";
    ads->AdNetworkBIdANDROID = "game-b";
  }
  // The networks stop first, then the world goes while sims and services still exist, because the
  // dying service calls into the networks to clear its handlers.
  ~AdsRig() {
    sims.Stop();
    world.reset();
  }
  // Starts the service with these answers for its start-up.
  void Begin(const std::string& answers = "") {
    // The answers must be set before loading finishes, since the service's Start asks A for its
    // load. The parse result is dereferenced unchecked, so the text has to be valid.
    sims.Apply(*ParseAdsAnswers(answers));
    world->FinishLoading();
    world->Step();
  }
  // One host frame: the video on screen, then the game's frame.
  void Frame(int n = 1) {
    // Tick comes before Step so that a video ending in this tick is reported before the service's
    // Update and pays in the same frame.
    for (int i = 0; i < n; ++i) {
      sims.Tick();
      world->Step();
    }
  }
  // Holds the counter by reference, so the counter must outlive the time its callback can still be
  // run.
  AdsManager::RewardedVideoDelegate Counter(int& count) {
    return [&count] { ++count; };
  }

  SimulatedAdNetworks sims;
  Services services;
  std::unique_ptr<World> world;
  AdsManager* ads = nullptr;
};

// Inheriting the rig lets test bodies use its members directly, while a test that needs several
// services can still build an AdsRig of its own.
struct AdsFixture : ::testing::Test, AdsRig {
  explicit AdsFixture(bool editor = false) : AdsRig(editor) {}
};

TEST_F(AdsFixture, StartUpLoadsAOnceAndInitialisesBAndC) {
  Begin();
  EXPECT_EQ(AdsManager::Instance, ads);
  EXPECT_EQ(sims.a.loads(), 1);
  EXPECT_EQ(sims.a.lastAdUnit(), "unit-a");
  EXPECT_TRUE(sims.a.IsLoaded());
  EXPECT_EQ(sims.b.gameId(), "game-b");
  EXPECT_TRUE(sims.c.initialized());
  // C's preload has already been answered by the end of the first step.
  EXPECT_EQ(sims.c.events(), std::vector<std::string>{"LOADEDREWARDED"});
  EXPECT_TRUE(ads->isRewardedAdsLoading());
}

TEST_F(AdsFixture, AFirstThenBForEveryLaterVideo) {
  Begin();
  int first = 0, second = 0, third = 0;
  ads->ShowRewardedVideo(Counter(first));
  EXPECT_EQ(ads->lastNetworkShown(), "A");
  EXPECT_EQ(sims.screen.network(), "A");
  // Nine of the ten ticks pass here; the single Frame below delivers the last one.
  Frame(kVideoFrames - 1);
  EXPECT_EQ(first, 0) << "nothing is paid while the video plays";
  Frame();
  EXPECT_EQ(first, 1) << "paid in the frame the video ends";
  EXPECT_FALSE(ads->hasPendingCallback());
  EXPECT_FALSE(sims.a.IsLoaded()) << "A's one video is used up and never loaded again";

  // A is no longer loaded, so the same call now falls through to B.
  ads->ShowRewardedVideo(Counter(second));
  EXPECT_EQ(ads->lastNetworkShown(), "B");
  Frame(kVideoFrames);
  EXPECT_EQ(second, 1);
  ads->ShowRewardedVideo(Counter(third));
  EXPECT_EQ(sims.screen.network(), "B");
  Frame(kVideoFrames);
  EXPECT_EQ(third, 1);
  EXPECT_EQ(sims.a.loads(), 1);
  EXPECT_EQ(sims.b.shows(), 2);
  EXPECT_EQ(first + second + third, 3);
}

// The pending callback does not belong to a network: no video was shown, yet C's approval pays it.
TEST_F(AdsFixture, NothingReadyShowsNothingUntilALateReportPaysTheStoredCallback) {
  Begin("a=none,b=none");
  EXPECT_FALSE(ads->isRewardedAdsLoading());
  int paid = 0;
  ads->ShowRewardedVideo(Counter(paid));
  EXPECT_FALSE(sims.screen.showing());
  EXPECT_EQ(ads->lastNetworkShown(), "");
  Frame(30);
  EXPECT_EQ(paid, 0);
  EXPECT_TRUE(ads->hasPendingCallback());
  sims.c.InjectEvent("REWARDAPPROVEDINFO");
  Frame();
  EXPECT_EQ(paid, 1);
  Frame(5);
  EXPECT_EQ(paid, 1);
}

TEST_F(AdsFixture, ReportsBeforeOneFrameStepPayOnce) {
  Begin("a=none,b=none");
  int paid = 0;
  ads->ShowRewardedVideo(Counter(paid));
  // Four reports from three sources raise the same flag before one step, so a single exchange
  // consumes them all.
  sims.a.InjectReward();
  sims.a.InjectReward();
  sims.c.InjectEvent("xxREWARDAPPROVEDINFOxx");
  ads->DidComplete();
  Frame();
  EXPECT_EQ(paid, 1);
  EXPECT_FALSE(ads->rewardedAdsIsWatched.load());
  // A report with nothing pending pays nothing, and does not carry over to a later request.
  sims.a.InjectReward();
  // This step has to run before the next request: it lowers the flag while the callback slot is
  // empty.
  Frame();
  int later = 0;
  ads->ShowRewardedVideo(Counter(later));
  Frame(3);
  EXPECT_EQ(later, 0);
}

TEST_F(AdsFixture, ASecondRequestReplacesTheFirstCallback) {
  Begin("a=none,b=none");
  int first = 0, second = 0;
  ads->ShowRewardedVideo(Counter(first));
  ads->ShowRewardedVideo(Counter(second));
  sims.a.InjectReward();
  Frame();
  EXPECT_EQ(first, 0);
  EXPECT_EQ(second, 1);
}

TEST_F(AdsFixture, BSkippedFailedAndClosedPayNothingAndTheCallbackStaysPending) {
  struct Case {
    const char* answers;
    bool close;  // the close control pressed halfway
  };
  for (const Case& c : {Case{"a=none,b=skipped", false}, Case{"a=none,b=failed", false},
                        Case{"a=none,b=finished", true}}) {
    SCOPED_TRACE(c.answers);
    // Each case gets a fresh rig so its skip count starts at zero; the fixture's own rig is not
    // begun in this test.
    AdsRig f;
    f.Begin(c.answers);
    int paid = 0;
    f.ads->ShowRewardedVideo(f.Counter(paid));
    EXPECT_EQ(f.ads->lastNetworkShown(), "B");
    // Five frames, then ten more: a video left alone ends within the fifteen, and a closed one
    // ends at the halfway point.
    f.Frame(kVideoFrames / 2);
    if (c.close) f.sims.screen.Close();
    f.Frame(kVideoFrames);
    EXPECT_EQ(paid, 0);
    EXPECT_TRUE(f.ads->hasPendingCallback());
    // A skip (or a close) is counted for the screens to say so; a failure is no skip.
    EXPECT_EQ(f.ads->videosSkipped(), std::string(c.answers) == "a=none,b=failed" ? 0 : 1);
    f.sims.b.SetAnswer(AdNetworkB::ShowResult::Finished);
    // Replaces the callback still pending from the first request, so the finished video brings
    // paid to 1 and not 2.
    f.ads->ShowRewardedVideo(f.Counter(paid));
    f.Frame(kVideoFrames);
    EXPECT_EQ(paid, 1);
  }
}

TEST_F(AdsFixture, ClosingAsVideoPaysNothing) {
  Begin();
  int paid = 0;
  ads->ShowRewardedVideo(Counter(paid));
  Frame(3);
  // Closed after three of ten frames; the remaining frames show that no reward follows later.
  sims.screen.Close();
  Frame(kVideoFrames);
  EXPECT_EQ(paid, 0);
  EXPECT_FALSE(sims.a.IsLoaded());
  EXPECT_EQ(ads->videosSkipped(), 1) << "A's closed event counts as a skip";
}

TEST_F(AdsFixture, NetworkCEventsInTheirOrder) {
  struct Case {
    const char* text;
    bool watched;
  };
  // Matching is by substring and case-sensitive, which is why text around the approval word still
  // pays and the lower-case form does not.
  const Case cases[] = {
      {"REWARDAPPROVEDINFO", true},
      {"onREWARDAPPROVEDINFO:zone", true},
      {"DISPLAYEDINTER REWARDAPPROVEDINFO", false},  // the interstitial words come first
      {"HIDDENINTER", false},
      {"LOADEDINTER_REWARDAPPROVEDINFO", false},
      {"LOADINTERFAILED", false},
      {"LOADINTERFAILED REWARDAPPROVEDINFO", true},  // only the exact text is ignored
      {"LOADEDREWARDED", false},
      {"LOADREWARDEDFAILED", false},
      {"HIDDENREWARDED", false},
      {"rewardapprovedinfo", false},
      {"", false},
  };
  Begin("a=none,b=none");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    int paid = 0;
    // An unpaid case leaves its callback pending with a reference to a counter that is gone by the
    // next pass. This request overwrites it before any report can run it.
    ads->ShowRewardedVideo(Counter(paid));
    sims.c.InjectEvent(c.text);
    Frame();
    EXPECT_EQ(paid, c.watched ? 1 : 0);
  }
}

// Each round sends 102 reports, 50 from each of two extra threads and one each from A and C, while
// the main thread steps. Whichever step first sees the flag pays and empties the slot, and later
// reports find nothing to pay.
TEST_F(AdsFixture, ReportsFromSeveralThreadsAtOncePayExactlyOnceOnTheMainThread) {
  Begin("a=none,b=none");
  const auto mainThread = std::this_thread::get_id();
  for (int round = 0; round < 20; ++round) {
    int paid = 0;
    bool onMain = true;
    ads->ShowRewardedVideo([&] {
      ++paid;
      onMain = onMain && std::this_thread::get_id() == mainThread;
    });
    // A's and C's own threads and two more report together while frames run.
    std::atomic<bool> go{false};
    // The extra threads spin on go so that their reports start together with the posted ones
    // rather than as each thread is created.
    std::vector<std::thread> extra;
    for (int t = 0; t < 2; ++t)
      extra.emplace_back([&] {
        while (!go.load()) std::this_thread::yield();
        for (int i = 0; i < 50; ++i) ads->HandleRewardBasedVideoRewarded();
      });
    sims.a.PostReward();
    sims.c.PostEvent("REWARDAPPROVEDINFO");
    go.store(true);
    // These steps race with the reports on purpose, so the callback may run in any of them or in
    // none.
    for (int i = 0; i < 5; ++i) world->Step();
    // Joining and draining make sure that every report of the round has landed before the last
    // step. A flag raised later would pay the next round's callback too early.
    for (auto& t : extra) t.join();
    sims.a.Drain();
    sims.c.Drain();
    // Pays if the racing steps did not, and lowers a flag raised after the payment.
    world->Step();
    EXPECT_EQ(paid, 1);
    EXPECT_TRUE(onMain);
    world->Step();
  }
}

TEST_F(AdsFixture, EntryPoints) {
  Begin("a=none,b=none");
  int paid = 0;
  ads->ShowRewardedVideo(Counter(paid));
  ads->DidWatched();
  EXPECT_EQ(paid, 0) << "nothing reported yet";
  // DidComplete only raises the flag; DidWatched then pays at once, without waiting for a frame.
  ads->DidComplete();
  ads->DidWatched();
  EXPECT_EQ(paid, 1);
  EXPECT_FALSE(ads->rewardedAdsIsWatched.load());
  // The first pass cancels through DidFail, the second through DidNotComplete. Both empty the
  // slot, so the completion that follows pays nothing and paid stays 1. The Frame lowers the flag
  // before the next pass makes its request.
  for (int which = 0; which < 2; ++which) {
    ads->ShowRewardedVideo(Counter(paid));
    if (which == 0) ads->DidFail("no fill");
    else ads->DidNotComplete();
    EXPECT_FALSE(ads->hasPendingCallback());
    ads->DidComplete();
    Frame();
    EXPECT_EQ(paid, 1);
  }
  ads->DidFetch();
  ads->onAdStartedEvent();
  ads->onAdEndedEvent();
  ads->onAdViewedEvent(2.5, 30.0);
  ads->onCachedAdAvailableEvent();
  EXPECT_EQ(paid, 1);
}

TEST_F(AdsFixture, FocusChangesSetTheTimeScaleToOne) {
  Begin();
  for (bool focused : {false, true}) {
    // Set again on each pass, so losing and gaining focus are each shown to restore the scale.
    world->setTimeScale(0.25f);
    world->SetFocus(focused);
    EXPECT_EQ(world->timeScale(), 1.0f);
  }
  int paid = 0;
  world->setTimeScale(0.5f);
  ads->ShowRewardedVideo(Counter(paid));
  EXPECT_EQ(world->timeScale(), 0.5f) << "a video does not change the time scale";
}

TEST_F(AdsFixture, ASecondServiceRemovesItself) {
  Begin();
  GameObject& other = world->CreateObject("AdsManager2");
  // The world is already running, so Awake happens inside AddComponent and the object is marked
  // destroyed before any step.
  auto* second = other.AddComponent<AdsManager>();
  EXPECT_EQ(AdsManager::Instance, ads);
  EXPECT_TRUE(other.destroyed());
  (void)second;
  world->Step();
  EXPECT_EQ(AdsManager::Instance, ads);
  // A second load here would mean that the removed service had still run its start-up.
  EXPECT_EQ(sims.a.loads(), 1);
}

TEST_F(AdsFixture, AServiceGoneHearsNoMoreReports) {
  Begin("a=none,b=finished");
  int paid = 0;
  ads->ShowRewardedVideo(Counter(paid));
  world->Destroy(ads->gameObject());
  world->Step();
  // Only the destructor clears Instance, so null shows that the component is really gone and not
  // just marked for removal.
  EXPECT_EQ(AdsManager::Instance, nullptr);
  // The video plays on; its result and further reports find no receiver.
  for (int i = 0; i < kVideoFrames; ++i) sims.Tick();
  // A's and C's handlers were cleared and B's result handler was forgotten in mid-video, so none
  // of these calls reaches the destroyed service.
  sims.a.InjectReward();
  sims.c.InjectEvent("REWARDAPPROVEDINFO");
  EXPECT_EQ(paid, 0);
}

// The base fixture takes the editor flag as an argument, so this type exists to pass true from a
// default constructor.
struct EditorAds : AdsFixture {
  EditorAds() : AdsFixture(true) {}
};

TEST_F(EditorAds, TheServiceDoesNothingInTheEditor) {
  Begin();
  int paid = 0;
  ads->ShowRewardedVideo(Counter(paid));
  EXPECT_FALSE(ads->hasPendingCallback());
  EXPECT_FALSE(sims.screen.showing());
  // Start subscribes in the editor as well, so this report does raise the flag. Nothing is paid
  // because ShowRewardedVideo returned before storing the callback.
  sims.a.InjectReward();
  Frame(kVideoFrames);
  EXPECT_EQ(paid, 0);
}

TEST(AdsAnswers, ParsesEachNetworksWords) {
  // Spaces around an item are ignored.
  auto all = ParseAdsAnswers(" a=none , b=skipped,c=none");
  ASSERT_TRUE(all);
  EXPECT_EQ(all->aLoaded, false);
  ASSERT_TRUE(all->b);
  EXPECT_EQ(*all->b, AdNetworkB::ShowResult::Skipped);
  EXPECT_EQ(all->cReady, false);
  // The answer for b has two levels: the outer one is set when the text names b, and the inner one
  // stays empty when the word is none.
  auto none = ParseAdsAnswers("b=none");
  ASSERT_TRUE(none && none->b);
  EXPECT_FALSE(none->b->has_value());
  EXPECT_FALSE(none->aLoaded);
  EXPECT_TRUE(ParseAdsAnswers(""));
  std::string why;
  // In turn: no equals sign, an unknown word, an unknown network, a good item followed by a broken
  // one, no network name, and the wrong case. One bad item rejects the whole text.
  for (const char* bad : {"a", "a=maybe", "d=ready", "b=finished,c", "=loaded", "b=FINISHED"}) {
    SCOPED_TRACE(bad);
    EXPECT_FALSE(ParseAdsAnswers(bad, &why));
    EXPECT_FALSE(why.empty());
  }
  EXPECT_FALSE(ParseAdsAnswers(std::string(300, 'a')));
}

// 120 ticks show as 2 seconds, so a second is 60 ticks. After 61 ticks 59 remain, which rounds up
// to 1. Another 58 make 119 with the video still showing, and the next tick ends it.
TEST(VideoScreen, CountsDownAndEndsOnce) {
  VideoScreen screen(120);
  std::vector<bool> endings;
  EXPECT_TRUE(screen.Begin("B", [&](bool watched) { endings.push_back(watched); }));
  // The refused call's callback must be dropped as well; had it been kept, endings would hold a
  // second entry.
  EXPECT_FALSE(screen.Begin("A", [&](bool) { endings.push_back(true); })) << "one video at a time";
  EXPECT_EQ(screen.secondsLeft(), 2);
  for (int i = 0; i < 61; ++i) screen.Tick();
  EXPECT_EQ(screen.secondsLeft(), 1);
  for (int i = 0; i < 58; ++i) screen.Tick();
  EXPECT_TRUE(screen.showing());
  screen.Tick();
  EXPECT_FALSE(screen.showing());
  // Closing or ticking after the end must not report again, so endings keeps its single true.
  screen.Close();
  screen.Tick();
  EXPECT_EQ(endings, std::vector<bool>{true});
}

}  // namespace
}  // namespace ma
