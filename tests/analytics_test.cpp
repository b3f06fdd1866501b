// The analytics events: the minute counters of play time, the round times by level
// band, the progress events, and the local sink's lines.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <random>

#include "core/analytics_rules.h"
#include "core/pref_keys.h"
#include "platform/services/clock.h"
#include "platform/ndjson/ndjson_analytics.h"
#include "player_fixture.h"
#include "services/FBAnalyticsManager.h"

namespace ma {
namespace {

// One recorded call, copied by value, so that a test can compare name and parameters long after
// the game has moved on.
struct Logged {
  std::string name;
  AnalyticsParams params;
};

// Stands in for the SDK and keeps its calls in order. Event names and parameters are recorded
// whatever `initialized` says, so an empty list proves that the game held the events back, not
// that this class dropped them.
class RecordingAnalytics : public AnalyticsSdk {
 public:
  bool IsInitialized() const override { return initialized; }
  void Init() override { ++inits; }
  void ActivateApp() override { ++activations; }
  void LogAppEvent(const std::string& name, const AnalyticsParams& params) override {
    events.push_back({name, params});
  }
  std::vector<std::string> Names() const {
    std::vector<std::string> out;
    for (const auto& e : events) out.push_back(e.name);
    return out;
  }
  // Start-up takes a different path for each value, so a test that wants false must set it before
  // Open().
  bool initialized = true;
  int inits = 0;
  int activations = 0;
  std::vector<Logged> events;
};

// Counts the writes of each key.
class CountingStore : public MemoryPreferenceStore {
 public:
  // Counts the call even when the value is the one already stored, then forwards it, so the game
  // still reads back what it wrote.
  void SetInt(const std::string& key, std::int64_t value) override {
    ++writes[key];
    MemoryPreferenceStore::SetInt(key, value);
  }
  std::map<std::string, int> writes;
};

class Analytics : public ::testing::Test {
 protected:
  Analytics() : game(false) {}
  void Open() {
    // The recorder has to be in place before Open(), because start-up itself already logs
    // GameStarted and activates the app.
    game.core.services().analytics = &sdk;
    game.Open();
  }
  // Writes the three improvement levels directly and then has the game recompute. The player level
  // is their sum plus one, so 5, 4, 2 gives 12, and the recomputation may itself log events.
  void SetLevels(std::int32_t damage, std::int32_t health, std::int32_t speed) {
    PlayerController& p = game.player();
    p.pImprDamage = damage;
    p.pImprHealth = health;
    p.pImprSpeed = speed;
    game.logic().countedPlayerLevel();
  }
  // Returns a copy of the events from index `from` on. Tests take `from` as the size of the list
  // before the step they check, so it never exceeds the current size.
  std::vector<Logged> Since(std::size_t from) const {
    return {sdk.events.begin() + static_cast<std::ptrdiff_t>(from), sdk.events.end()};
  }
  // Declared before `game`, so it is destroyed after it: the game's services hold a plain pointer
  // to this object.
  RecordingAnalytics sdk;
  test::PlayerGame game;
};

TEST_F(Analytics, StartUpLogsItsRoundAndActivatesTheApp) {
  Open();
  ASSERT_FALSE(sdk.events.empty());
  EXPECT_EQ(sdk.events.front().name, "GameStarted");
  EXPECT_EQ(sdk.events.front().params, (AnalyticsParams{{"PlayerLevel", 1}, {"PlayerExp", 0}}));
  EXPECT_EQ(sdk.activations, 1);
  EXPECT_EQ(sdk.inits, 0);
}

TEST_F(Analytics, AnSdkNotInitialisedIsInitialisedAtStartUpAndTheEventsAreDropped) {
  sdk.initialized = false;
  Open();
  EXPECT_EQ(sdk.inits, 1);
  EXPECT_EQ(sdk.activations, 0);
  // Starting a round normally logs events, so the list staying empty shows that the dropping goes
  // on after start-up.
  game.Click("butStartGame");
  EXPECT_TRUE(sdk.events.empty());
}

TEST_F(Analytics, GameStartedCarriesTheLevelBeforeTheRecomputation) {
  Open();
  game.logic().setPlayerExp(321);
  // Writing the field alone leaves the stored level at 1. The click on the start button logs
  // GameStarted first and recomputes afterwards, which is why the event says 1 and the getter
  // below says 5.
  game.player().pImprDamage = 4;  // level 5 once recomputed
  const std::size_t from = sdk.events.size();
  game.Click("butStartGame");
  const auto events = Since(from);
  ASSERT_FALSE(events.empty());
  auto it = std::find_if(events.begin(), events.end(), [](const Logged& e) { return e.name == "GameStarted"; });
  ASSERT_NE(it, events.end());
  EXPECT_EQ(it->params, (AnalyticsParams{{"PlayerLevel", 1}, {"PlayerExp", 321}}));
  EXPECT_EQ(game.logic().getPlayerLevel(), 5);
}

TEST_F(Analytics, EveryRecomputationThatGivesLevelTwoSendsPassedFirstLevel) {
  Open();
  const std::size_t from = sdk.events.size();
  // The four calls give levels 2, 2, 3 and 2. The repeated 2 and the return from 3 to 2 both
  // count, hence three events rather than one.
  SetLevels(1, 0, 0);
  SetLevels(1, 0, 0);
  SetLevels(1, 1, 0);
  SetLevels(0, 0, 1);
  int passed = 0;
  for (const auto& e : Since(from))
    if (e.name == "PlayerPassedFirstLevel") {
      ++passed;
      EXPECT_EQ(e.params, (AnalyticsParams{{"PlayerPassedFirstLevel", 1}}));
    }
  EXPECT_EQ(passed, 3);
}

TEST_F(Analytics, AFreshRecordCountsMinutesOnTheWayUpAndSendsNothingUntilTheTop) {
  Open();
  const std::size_t from = sdk.events.size();
  // At 60 frames a second this is 59.98 seconds, just short of the first minute. The two frames
  // after it reach 60.02, which leaves a little room for rounding in the summed time.
  game.Frames(3599);
  EXPECT_EQ(game.core.prefs().GetInt(pref_keys::kTimeFromFirstToLast), 0);
  game.Frames(2);
  EXPECT_EQ(game.core.prefs().GetInt(pref_keys::kTimeFromFirstToLast), 1);
  EXPECT_EQ(game.core.prefs().GetInt(pref_keys::kFlagToStartTimerFirst), 1);
  EXPECT_TRUE(Since(from).empty());
}

TEST_F(Analytics, TheTopLevelTickSwitchesToMinutesAfterTheTopWithATimingEveryFifteen) {
  Open();
  PreferenceStore& prefs = game.core.prefs();
  // A preset count lets one more minute give the 42 expected below without playing through the
  // other 41.
  prefs.SetInt(pref_keys::kTimeFromFirstToLast, 41);
  SetLevels(17, 17, 17);  // 52
  ASSERT_EQ(prefs.GetInt(pref_keys::kFlagToStartTimerFirst), 1);
  // Taken after the levels are set, so whatever the recomputation logged stays out of the count of
  // two.
  const std::size_t from = sdk.events.size();
  // One frame adds about 0.0167 seconds, giving about 60.007, so the minute is completed on
  // exactly the next frame.
  game.logic().timer = 59.99f;
  game.Frames(1);
  auto events = Since(from);
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0].name, "PlayerPassedLastLevel");
  EXPECT_EQ(events[0].params, (AnalyticsParams{{"Time", 42}}));
  EXPECT_EQ(events[1].params, (AnalyticsParams{{"PlayerPassedLastLevel", 1}}));
  EXPECT_EQ(prefs.GetInt(pref_keys::kFlagToStartTimerFirst), 0);
  EXPECT_EQ(prefs.GetInt(pref_keys::kFlagToStartTimerLast), 1);
  // Each pass puts the timer at a full minute and runs one frame, so thirty frames stand for
  // thirty minutes. Only passes 15 and 30 send a timing.
  for (int minute = 1; minute <= 30; ++minute) {
    game.logic().timer = 60.0f;
    game.Frames(1);
  }
  EXPECT_EQ(prefs.GetInt(pref_keys::kTimeAfterLastlevel), 30);
  events = Since(from + 2);
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0].name, "TimingAfterLastLevel");
  EXPECT_EQ(events[0].params, (AnalyticsParams{{"Time", 15}}));
  EXPECT_EQ(events[1].params, (AnalyticsParams{{"Time", 30}}));
  // Back to level 24 or below: the count after the top stops.
  SetLevels(10, 10, 3);
  // The levels above add up to 10 + 10 + 3 + 1 = 24. The flag is checked only after a frame has
  // run, since the tick is what clears it.
  game.Frames(1);
  EXPECT_EQ(prefs.GetInt(pref_keys::kFlagToStartTimerLast), 0);
}

TEST_F(Analytics, ADeathAtLevelTwelveReportsTheRoundTimeInItsBandAndAnExitAfterwardsZero) {
  Open();
  game.Click("butStartGame");
  SetLevels(5, 4, 2);  // 12
  FBAnalyticsManager& fb = *FBAnalyticsManager::Link;
  EXPECT_TRUE(fb.startTimer);
  game.Frames(10);
  // Replaces the time summed over the ten frames with a value that a float holds exactly, so the
  // parameters can be compared for equality.
  fb.roundTime = 93.5f;
  const std::size_t from = sdk.events.size();
  game.player().OnPlayerDeath();
  // The death only stops the timer and raises `endGame`. The events go out in the next frame,
  // which also lowers the flag, so the frame below must run before they are read.
  EXPECT_FALSE(fb.startTimer);
  EXPECT_TRUE(fb.endGame);
  game.Frames(1);
  auto events = Since(from);
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0].name, "AverageRoundTime");
  EXPECT_EQ(events[0].params, (AnalyticsParams{{"Time", 93.5f}}));
  EXPECT_EQ(events[1].name, "RoundTimeLvlLess20");
  EXPECT_EQ(events[1].params, (AnalyticsParams{{"Time", 93.5f}}));
  EXPECT_FALSE(fb.endGame);
  ASSERT_TRUE(game.ClickWhenShown("ExitToMenu"));
  game.Frames(1);
  events = Since(from + 2);
  // The exit sends its click and then the same pair of round events again. The death has already
  // reported the 93.5 seconds, so this second pair carries zero.
  ASSERT_EQ(events.size(), 3u);
  EXPECT_EQ(events[0].name, "ClickExitToMenu");
  EXPECT_EQ(events[1].params, (AnalyticsParams{{"Time", 0.0f}}));
  EXPECT_EQ(events[2].name, "RoundTimeLvlLess20");
}

TEST_F(Analytics, TryAgainSendsItsOwnEventsAndStartsTheRoundTime) {
  Open();
  game.Click("butStartGame");
  game.player().OnPlayerDeath();
  game.Frames(1);
  // The death's own round times were sent in the frame above, so they lie before this mark.
  const std::size_t from = sdk.events.size();
  ASSERT_TRUE(game.ClickWhenShown("TryAgain"));
  std::vector<std::string> names;
  // Keeps only names that begin with "Click", as the restart may log other events too. The order
  // of the two clicks is part of the check.
  for (const auto& e : Since(from))
    if (e.name.rfind("Click", 0) == 0) names.push_back(e.name);
  EXPECT_EQ(names, (std::vector<std::string>{"ClickTryAgain", "ClickPlayAndTryAgain"}));
  EXPECT_TRUE(FBAnalyticsManager::Link->startTimer);
  EXPECT_EQ(game.logic().getGameStatus(), GameLogic::INTERFACE_GAME);
}

// Every way out of a round ends its measure, so the round after it reports its own
// length however long the menu stayed open in between: the exit after a death, and the
// pause menu's own exit in the middle of a round.
TEST(AnalyticsRoundTime, EveryWayOutEndsTheMeasureAndTheNextRoundReportsItsOwnLength) {
  // One way back to the menu: whether a death comes first, the buttons to click in order, and
  // which time the last report should then hold.
  struct Way {
    const char* name;
    bool dies;  // the round ends by a death before the way out
    std::vector<const char*> clicks;
    bool leftRoundReported;  // the last time reported before the next round is the left round's (else 0)
  };
  const Way ways[] = {
      {"MENU", true, {"ExitToMenu"}, false},
      {"pause, MENU", false, {"btnPause", "btnPauseToMenu"}, true},
  };
  // These lengths are in frames: 1.5 seconds of play, 4 seconds in the menu, then 0.5 seconds of
  // play. If the menu were counted, the second round would report about 4.5 seconds, far outside
  // the tolerance.
  constexpr int kFirstRound = 90;
  constexpr int kMenu = 240;
  constexpr int kNextRound = 30;
  constexpr float kFrame = 1.0f / 60.0f;
  for (const Way& way : ways) {
    SCOPED_TRACE(way.name);
    // A new recorder and a new game for each way, so no events carry over. The recorder comes
    // first because the game points to it.
    RecordingAnalytics sdk;
    test::PlayerGame game(false);
    game.core.services().analytics = &sdk;
    game.Open();
    ASSERT_TRUE(game.Click("butStartGame"));
    game.Frames(kFirstRound);
    ASSERT_EQ(game.logic().getGameStatus(), GameLogic::INTERFACE_GAME);
    if (way.dies) game.logic().setPlayerHealth(0.0f);
    for (const char* click : way.clicks) ASSERT_TRUE(game.ClickWhenShown(click)) << click;
    ASSERT_TRUE(game.scene().objMainMenu->activeSelf());
    game.Frames(kMenu);
    // Only the last value matters. After a death the round's time is reported first and the exit
    // then adds a zero, whereas the pause exit reports the 1.5 seconds itself.
    std::vector<float> reported;
    for (const Logged& e : sdk.events)
      if (e.name == "AverageRoundTime") reported.push_back(std::get<float>(e.params.at("Time")));
    if (reported.empty()) ADD_FAILURE() << "the round that was left is never reported";
    else EXPECT_NEAR(reported.back(), way.leftRoundReported ? kFirstRound * kFrame : 0.0f, 1.5f * kFrame);

    const std::size_t from = sdk.events.size();
    ASSERT_TRUE(game.Click("butStartGame"));
    game.Frames(kNextRound);
    game.logic().setPlayerHealth(0.0f);
    game.Frames(1);
    std::vector<Logged> times;
    for (std::size_t i = from; i < sdk.events.size(); ++i)
      if (sdk.events[i].name == "AverageRoundTime" || sdk.events[i].name == "RoundTimeLvlLess10")
        times.push_back(sdk.events[i]);
    // One round gives one overall time and one time for its band. No improvement was bought, so
    // the level is still 1 and the band is the lowest.
    ASSERT_EQ(times.size(), 2u);
    // Both events must carry the same length, 0.5 seconds. The margin of 1.5 frames allows for a
    // frame more or less at the start or the end.
    for (const Logged& e : times)
      EXPECT_NEAR(std::get<float>(e.params.at("Time")), kNextRound * kFrame, 1.5f * kFrame) << e.name;
  }
}

// Checks both sides of each border: a multiple of ten belongs to the band above, so 9 is in
// "Less10" and 10 in "Less20". From 50 up there is one band, and a negative level falls into the
// lowest.
TEST(AnalyticsRules, RoundTimeBands) {
  const std::pair<int, const char*> cases[] = {
      {1, "RoundTimeLvlLess10"},  {9, "RoundTimeLvlLess10"},  {10, "RoundTimeLvlLess20"}, {19, "RoundTimeLvlLess20"},
      {20, "RoundTimeLvlLess30"}, {29, "RoundTimeLvlLess30"}, {30, "RoundTimeLvlLess40"}, {39, "RoundTimeLvlLess40"},
      {40, "RoundTimeLvlLess50"}, {49, "RoundTimeLvlLess50"}, {50, "RoundTimeLvlmore50"}, {52, "RoundTimeLvlmore50"},
      {-3, "RoundTimeLvlLess10"},
  };
  for (const auto& [level, name] : cases) EXPECT_STREQ(RoundTimeEventForLevel(level), name) << level;
}

TEST(AnalyticsCounters, UnchangedFlagsAreNotWrittenAgain) {
  CountingStore store;
  test::CoreGame game(&store);
  game.Start();
  // The first step may write the flags for the first time, so it runs before the counts are
  // cleared.
  game.world().Step();
  store.writes.clear();
  for (int i = 0; i < 120; ++i) game.world().Step();
  // Indexing a key that was never written creates it with zero, so a missing entry passes as no
  // writes.
  EXPECT_EQ(store.writes[pref_keys::kFlagToStartTimerFirst], 0);
  EXPECT_EQ(store.writes[pref_keys::kFlagToStartTimerLast], 0);
}

TEST(NdjsonAnalyticsSink, OneLinePerEventWithUtcTimeAndTypedParameters) {
  EXPECT_EQ(NdjsonAnalytics::UtcText(0), "1970-01-01T00:00:00Z");
  EXPECT_EQ(NdjsonAnalytics::UtcText(1767225600), "2026-01-01T00:00:00Z");
  // One second past the largest signed 32-bit value, so the conversion has to work in 64 bits. The
  // case after it falls on the leap day of a year divisible by 400.
  EXPECT_EQ(NdjsonAnalytics::UtcText(2147483648LL), "2038-01-19T03:14:08Z");
  EXPECT_EQ(NdjsonAnalytics::UtcText(951825599), "2000-02-29T11:59:59Z");
  // The random suffix keeps test processes that run at the same time out of each other's folder.
  const auto dir = std::filesystem::temp_directory_path() /
                   ("ma-analytics-" + std::to_string(std::random_device{}()));
  std::filesystem::create_directories(dir);
  const auto path = dir / "analytics.ndjson";
  {
    // The clock is set to a fixed time, so the whole line can be compared as text. It is declared
    // before the sink, which holds a pointer to it and must end first.
    Clock clock;
    clock.Set(1767225600);
    NdjsonAnalytics sink(path, &clock);
    EXPECT_TRUE(sink.IsInitialized());
    // A whole number given as a float must be written as 2.0, while the integer below is written
    // as 1, so the parameter's type survives in the file.
    sink.LogAppEvent("AverageRoundTime", {{"Time", 2.0f}});
    sink.LogAppEvent("ClickPlay", {{"Click", std::int32_t{1}}});
    sink.Flush();
    EXPECT_EQ(sink.events().size(), 2u);
  }
  std::ifstream in(path);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0], R"({"event":"AverageRoundTime","params":{"Time":2.0},"utc":"2026-01-01T00:00:00Z"})");
  EXPECT_EQ(lines[1], R"({"event":"ClickPlay","params":{"Click":1},"utc":"2026-01-01T00:00:00Z"})");
  std::filesystem::remove_all(dir);
}

// A long session logs events without end: memory keeps only the last of them, the file
// keeps every one, and the count covers them all.
TEST(NdjsonAnalyticsSink, MemoryKeepsTheLastEventsAndTheFileKeepsThemAll) {
  const auto dir = std::filesystem::temp_directory_path() /
                   ("ma-analytics-" + std::to_string(std::random_device{}()));
  std::filesystem::create_directories(dir);
  const auto path = dir / "analytics.ndjson";
  constexpr std::size_t kept = NdjsonAnalytics::kKeptEvents;
  constexpr std::size_t extra = 5;
  {
    Clock clock;
    NdjsonAnalytics sink(path, &clock);
    // The events are numbered from 0, so with five more than memory holds, numbers 0 to 4 are
    // pushed out and 5 becomes the oldest one left.
    for (std::size_t i = 0; i < kept + extra; ++i)
      sink.LogAppEvent("TimingAfterLastLevel", {{"Time", static_cast<std::int32_t>(i)}});
    sink.Flush();
    EXPECT_EQ(sink.logged(), kept + extra);
    ASSERT_EQ(sink.events().size(), kept);
    EXPECT_EQ(sink.events().front()["params"]["Time"], extra) << "the oldest go first";
    EXPECT_EQ(sink.events().back()["params"]["Time"], kept + extra - 1);
  }
  std::ifstream in(path);
  std::size_t lines = 0;
  for (std::string line; std::getline(in, line);) ++lines;
  EXPECT_EQ(lines, kept + extra);
  std::filesystem::remove_all(dir);
}

// A clean exit loses no line: the sink's end writes every line still queued for the
// writer, without a Flush first.
TEST(NdjsonAnalyticsSink, TheLinesStillQueuedAtTheEndAreWritten) {
  const auto dir = std::filesystem::temp_directory_path() /
                   ("ma-analytics-" + std::to_string(std::random_device{}()));
  std::filesystem::create_directories(dir);
  const auto path = dir / "analytics.ndjson";
  constexpr int kLines = 400;
  {
    // The sink is built without a clock here, as the times do not matter. The end of this block
    // destroys it, and the file is read only after that.
    NdjsonAnalytics sink(path, nullptr);
    for (int i = 0; i < kLines; ++i) sink.LogAppEvent("ClickPlay", {{"Click", std::int32_t{i}}});
  }
  std::ifstream in(path);
  int lines = 0;
  // `lines` goes up after each comparison, so it is also the number that the current line should
  // carry.
  for (std::string line; std::getline(in, line); ++lines)
    EXPECT_EQ(nlohmann::json::parse(line)["params"]["Click"], lines) << "in the order logged";
  EXPECT_EQ(lines, kLines);
  std::filesystem::remove_all(dir);
}

// Anything but a regular file at the log's path is refused, as the tuning file's reader
// refuses it: the game never waits for a reader of a FIFO (which held it at exit) and
// writes nothing into one, the thing at the path stays as it was, and the events are
// still counted and kept in memory.
TEST(NdjsonAnalyticsSink, APathThatIsNotARegularFileIsRefusedAndNeverWaitedFor) {
  namespace fs = std::filesystem;
  struct Case {
    const char* name;
    bool fifo;
    bool reader;  // a FIFO that someone reads
  };
  const Case cases[] = {{"FIFO with a reader", true, true}, {"folder", false, false}, {"FIFO", true, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto dir = fs::temp_directory_path() / ("ma-analytics-" + std::to_string(std::random_device{}()));
    fs::create_directories(dir);
    const auto path = dir / "analytics.ndjson";
    if (c.fifo) {
      ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0);
    } else {
      fs::create_directory(path);
    }
    // Without O_NONBLOCK, opening a FIFO for reading waits for a writer and would hang the test.
    // It is opened before the sink, so that a writer would find a reader already there.
    const int reader = c.reader ? ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC) : -1;
    {
      NdjsonAnalytics sink(path, nullptr);
      sink.LogAppEvent("ClickPlay", {{"Click", std::int32_t{1}}});
      sink.Flush();
      // Logged after the Flush, to show that the sink goes on counting and keeping events once the
      // path has been refused.
      sink.LogAppEvent("ClickTryAgain", {{"Click", std::int32_t{1}}});
      EXPECT_EQ(sink.logged(), 2u);
      EXPECT_EQ(sink.events().size(), 2u);
    }
    if (reader >= 0) {
      char byte = 0;
      // With no data in the FIFO, read gives 0 if no writer has it open, or -1 if one does. A
      // result of 1 means that something was written.
      EXPECT_LE(::read(reader, &byte, 1), 0) << "a line went into the FIFO";
      ::close(reader);
    }
    EXPECT_EQ(fs::is_fifo(path), c.fifo);
    EXPECT_EQ(fs::is_directory(path), !c.fifo);
    if (!c.fifo) {
      EXPECT_TRUE(fs::is_empty(path));
    }
    fs::remove_all(dir);
  }
}

}  // namespace
}  // namespace ma
