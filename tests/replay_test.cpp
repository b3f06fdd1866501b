// A round as its start and what came from outside: a seeded round played through the
// automation protocol (stick, keys, clicks, tuning, the clock, the networks, the
// window's focus) replays to the same state hash at every checkpoint; a replay edited
// at one frame is caught at the first checkpoint after it; a damaged file is refused
// whole, with why, and changes nothing.

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <optional>
#include <set>
#include <string>

#include "app/lib/automation.h"
#include "app/lib/game_host.h"
#include "app/lib/options.h"
#include "app/lib/replay_file.h"
#include "app/lib/replay_player.h"
#include "app/lib/replay_store.h"
#include "app/lib/state_hash.h"
#include "support/game_process.h"
#include "headless_options.h"

namespace ma::test {
namespace {

using nlohmann::json;

// Few bots and little food keep each frame cheap. The seed is a parameter so that a playback can
// be started with a different one than the recording.
AppOptions SmallHeadless(std::uint64_t seed = 21) {
  AppOptions o = HeadlessOptions(seed);
  o.bots = 4;
  o.food = 30;
  return o;
}

// The encoded replay together with what the live game looked like at its end, which is the
// yardstick for a playback.
struct Recording {
  std::string bytes;
  StateHash last;  // the state after the last frame played
  std::uint64_t frames = 0;
};

// A short round with a little of everything that comes from outside.
Recording PlayScriptedRound(const TempDir& dir) {
  GameHost host(SmallHeadless(), dir.path());
  Automation protocol(host);
  auto send = [&](const json& cmd) {
    // Commands go in as JSON text, the way an outside client sends them, so the recording covers
    // that whole path.
    const json reply = protocol.Handle(cmd.dump());
    EXPECT_FALSE(reply.contains("error")) << cmd.dump() << " -> " << reply.dump();
  };
  auto step = [&](int frames) { send({{"cmd", "step"}, {"frames", frames}}); };
  // The steps ask for 5 + 40 + 1 + 70 + 12 + 180 + 120 + 60 = 488 frames, enough for several
  // checkpoints. Changing them moves the frames that other tests pick, such as 100.
  step(5);
  send({{"cmd", "clock"}, {"utc", 1'800'000'000}});
  send({{"cmd", "click"}, {"target", "butStartGame"}});
  send({{"cmd", "input"}, {"horizontal", 1.0}, {"vertical", 0.25}});
  step(40);
  send({{"cmd", "key"}, {"release", "Z"}});
  send({{"cmd", "key"}, {"release", "Space"}});
  step(1);
  // The tuning changes in the middle of the round, so the replay has to bring in the document at
  // the right frame and not merely start with it.
  send({{"cmd", "remote-config"},
        {"values", {{"DeathZonesFormulaCoefficients", "0.5,1.0,0.0,2.0"}, {"coeficientOfBotDamage", 3}}}});
  send({{"cmd", "input"}, {"horizontal", -0.5}, {"vertical", -1.0}});
  step(70);
  // Losing the focus pauses the round; the frames stepped meanwhile put a stretch between the
  // pause's start and its end.
  send({{"cmd", "focus"}, {"value", false}});
  step(12);
  send({{"cmd", "focus"}, {"value", true}});
  // Back in focus the round waits on its pause panel: resume, then the 3-2-1 countdown.
  send({{"cmd", "click"}, {"target", "btnResume"}});
  step(180);
  send({{"cmd", "ads"}, {"b", "skipped"}});
  send({{"cmd", "input"}, {"horizontal", 0.3}, {"vertical", 0.9}});
  step(120);
  // 3,700 seconds after the first clock value, a jump that the frames played cannot explain, so a
  // playback must take it from the recording.
  send({{"cmd", "clock"}, {"utc", 1'800'003'700}});
  send({{"cmd", "input"}, {"horizontal", 0.0}, {"vertical", -0.7}});
  step(60);
  Recording out;
  // No frame runs between these three reads, so the bytes, the hash and the frame count describe
  // the same moment.
  out.bytes = host.ReplayBytes();
  out.last = ComputeStateHash(host);
  out.frames = host.frames();
  return out;
}

// Plays a read replay to its end in a host of its own.
json PlayBack(const TempDir& dir, ReplayData data, StateHash* last = nullptr) {
  // Seed 999 is deliberately not the recorded 21: the hashes can match only if the playback takes
  // its start from the replay and not from these options.
  GameHost host(SmallHeadless(999), dir.path(), std::move(data));
  while (host.frames() < host.replay()->frames() && host.replay()->error().empty()) host.RunFrame();
  // Taken before the host goes away, and just for callers that pass a place for it.
  if (last) *last = ComputeStateHash(host);
  return host.replay()->Status(host.frames());
}

// The recording, once per test binary: a round takes a moment.
const Recording& Recorded() {
  // A static local is set up once, on the first call. The folder is gone when the lambda returns,
  // which does no harm because the recording lives in memory.
  static const Recording recording = [] {
    TempDir dir;
    return PlayScriptedRound(dir);
  }();
  return recording;
}

// For bytes that ought to be good. A refusal fails the test with the reader's reason and hands
// back empty data, so the caller goes on without touching an empty optional.
ReplayData Read(const std::string& bytes) {
  std::string why;
  auto data = ReadReplay(bytes, why);
  EXPECT_TRUE(data) << why;
  return data ? *data : ReplayData{};
}

TEST(Replay, AScriptedRoundReplaysToTheSameHashAtEveryCheckpoint) {
  const Recording& rec = Recorded();
  ASSERT_FALSE(rec.bytes.empty());
  ReplayData data = Read(rec.bytes);
  EXPECT_EQ(data.header.frames, rec.frames);
  TempDir dir;
  StateHash last;
  const json status = PlayBack(dir, data, &last);
  EXPECT_TRUE(status["matched"].get<bool>()) << status.dump();
  // A match alone could hide checkpoints that were not reached, so the number compared has to
  // equal the number recorded.
  EXPECT_EQ(status["checked"], status["checkpoints"]) << status.dump();
  EXPECT_GE(status["checkpoints"].get<int>(), 4) << "one a second of the round";
  // Compares the very end as well, which covers frames after the last checkpoint. The hex form
  // makes a failure readable.
  EXPECT_EQ(HashHex(last.combined()), HashHex(rec.last.combined()));
}

// While a replay plays, the watcher's stick, clicks and pauses (a hidden tab) do not
// reach the recorded game: it still matches every checkpoint.
TEST(Replay, TheWatchersInputDoesNotReachTheReplayedGame) {
  TempDir dir;
  GameHost host(SmallHeadless(999), dir.path(), Read(Recorded().bytes));
  Automation protocol(host);
  while (host.frames() < host.replay()->frames() && host.replay()->error().empty()) {
    // By the script's steps, frame 100 falls in the run of 70 that follows the first 46, with the
    // round under way and the stick at -0.5, -1. The watcher's -1, -1 would steer the player
    // elsewhere if it got through.
    if (host.frames() == 100) {
      // The pause is turned down with false, not stored for later, which the paused() check after
      // the other inputs confirms.
      EXPECT_FALSE(host.SetPaused(PauseReason::TabHidden, true));
      const json click = protocol.Handle(R"({"cmd":"click","target":"btnTempSpeed"})");
      protocol.Handle(R"({"cmd":"input","horizontal":-1,"vertical":-1})");
      protocol.Handle(R"({"cmd":"key","release":"Z"})");
      EXPECT_FALSE(host.paused());
      (void)click;
    }
    host.RunFrame();
  }
  const json status = host.replay()->Status(host.frames());
  EXPECT_TRUE(status["matched"].get<bool>()) << status.dump();
  EXPECT_EQ(status["checked"], status["checkpoints"]);
}

TEST(Replay, EveryKindOfOutsideInputIsInTheRecording) {
  ReplayData data = Read(Recorded().bytes);
  std::set<ReplayEventKind> kinds;
  // A set is enough: the question is whether a kind occurs, not how often. Removing a kind of
  // input from the scripted round makes this test fail.
  for (const ReplayEvent& e : data.events) kinds.insert(e.kind);
  for (ReplayEventKind kind : {ReplayEventKind::Axes, ReplayEventKind::Keys, ReplayEventKind::Click,
                               ReplayEventKind::Remote, ReplayEventKind::Ads, ReplayEventKind::Clock,
                               ReplayEventKind::Pause, ReplayEventKind::Checkpoint, ReplayEventKind::RoundStart})
    EXPECT_TRUE(kinds.count(kind)) << "kind " << static_cast<int>(kind);
}

// Each outside input, left out of the replay, makes it drift: the recording needs it.
TEST(Replay, LeavingOutAnInputIsCaughtAtTheFirstCheckpointAfterIt) {
  const ReplayData recorded = Read(Recorded().bytes);
  struct Case {
    const char* what;
    ReplayEventKind kind;
  };
  const Case cases[] = {{"the stick", ReplayEventKind::Axes},
                        {"a tuning document", ReplayEventKind::Remote},
                        {"a pause", ReplayEventKind::Pause}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case edits a fresh copy, so one missing input cannot cover for another.
    ReplayData edited = recorded;
    std::uint64_t at = 0;
    // The last event of that kind is dropped (a pause: both its start and its end).
    for (auto it = edited.events.rbegin(); it != edited.events.rend(); ++it) {
      if (it->kind != c.kind) continue;
      at = it->frame;
      // base() of a reverse iterator points one past its element, so the next one's base() is the
      // element itself. The erase invalidates the iterators, hence the break straight after it.
      edited.events.erase(std::next(it).base());
      break;
    }
    // The first pass removed the end of the last pause. This one removes its start, so the replay
    // runs on without pausing and no unmatched half is left behind.
    if (c.kind == ReplayEventKind::Pause)
      for (auto it = edited.events.rbegin(); it != edited.events.rend(); ++it)
        if (it->kind == c.kind) {
          // Overwrites the frame of the pause's end, because the two games part where the pause
          // would have begun.
          at = it->frame;
          edited.events.erase(std::next(it).base());
          break;
        }
    // Fails if no event of that kind was found, as nothing would have been removed.
    ASSERT_GT(at, 0u);
    TempDir dir;
    // Encoding again gives the edited data a correct checksum, so the file is accepted and the
    // playback has to catch the difference.
    const json status = PlayBack(dir, Read(EncodeReplay(edited)));
    ASSERT_FALSE(status["matched"].get<bool>()) << status.dump();
    // Rounds up to a multiple of the interval. If that were 60, an event at frame 130 would give
    // (130 + 59) / 60 = 3, so frame 180, and one at frame 120 would stay at 120.
    const std::uint64_t expected = (at + kReplayCheckpointEvery - 1) / kReplayCheckpointEvery * kReplayCheckpointEvery;
    EXPECT_EQ(status["firstMismatch"]["frame"].get<std::uint64_t>(), expected) << status.dump();
  }
}

TEST(Replay, AnEditedStickNamesThePlayerAtTheNextCheckpoint) {
  ReplayData edited = Read(Recorded().bytes);
  // Points into edited.events, so the vector must not grow or shrink while it is in use.
  ReplayEvent* stick = nullptr;
  for (ReplayEvent& e : edited.events)
    if (e.kind == ReplayEventKind::Axes && e.frame > 100) {
      stick = &e;
      break;
    }
  ASSERT_NE(stick, nullptr);
  // Turning the sign round keeps the value within the stick's range, so the reader still accepts
  // the file.
  stick->horizontal = -stick->horizontal;
  const std::uint64_t at = stick->frame;
  TempDir dir;
  const json status = PlayBack(dir, Read(EncodeReplay(edited)));
  EXPECT_FALSE(status["matched"].get<bool>());
  // The next multiple after the edit: with an interval of 60 and an edit at frame 130 that is (2 +
  // 1) * 60 = 180.
  EXPECT_EQ(status["firstMismatch"]["frame"].get<std::uint64_t>(),
            (at / kReplayCheckpointEvery + 1) * kReplayCheckpointEvery);
  // The mismatch also says which part of the state differs, and a turned stick has to show up in
  // the player first.
  EXPECT_EQ(status["firstMismatch"]["part"], "player");
}

TEST(Replay, AClickOnAButtonThatIsNotThereThenStopsTheReplay) {
  ReplayData edited = Read(Recorded().bytes);
  for (ReplayEvent& e : edited.events)
    if (e.kind == ReplayEventKind::Click) e.name = "noSuchButton";
  TempDir dir;
  // PlayBack leaves its loop as soon as the replay reports an error, so this ends at the first
  // renamed click.
  const json status = PlayBack(dir, Read(EncodeReplay(edited)));
  EXPECT_FALSE(status["matched"].get<bool>());
  EXPECT_NE(status["error"].get<std::string>().find("a click on 'noSuchButton'"), std::string::npos)
      << status.dump();
}

// A round that ends keeps its replay; WATCH REPLAY on the end-of-round screen hands it
// to the host's watcher (the window opens it), and it plays back to every checkpoint.
TEST(Replay, ARoundThatEndsIsKeptAndWatchReplayOpensIt) {
  TempDir dir;
  // Declared outside the block, because the file is read again after the host that recorded it is
  // gone.
  std::filesystem::path watched;
  {
    GameHost host(SmallHeadless(5), dir.path());
    host.SetReplayWatcher([&watched](const std::filesystem::path& file) { watched = file; });
    Automation protocol(host);
    auto send = [&](const json& cmd) { return protocol.Handle(cmd.dump()); };
    send({{"cmd", "step"}, {"frames", 2}});
    send({{"cmd", "click"}, {"target", "butStartGame"}});
    // Dead zones everywhere, soon: the round ends by itself.
    send({{"cmd", "remote-config"}, {"values", {{"DeathZonesFormulaCoefficients", "5,5,0,5"}}}});
    send({{"cmd", "input"}, {"horizontal", 0.7}, {"vertical", 0.2}});
    // At most 40 * 60 = 2,400 frames, so a round that does not end fails the assertion below
    // instead of looping on.
    for (int i = 0; i < 40 && host.lastReplay().empty(); ++i) send({{"cmd", "step"}, {"frames", 60}});
    ASSERT_FALSE(host.lastReplay().empty()) << "the round ended and its replay was kept";
    send({{"cmd", "step"}, {"frames", 200}});  // the screen's buttons show after a delay
    const json reply = send({{"cmd", "click"}, {"target", "butWatchReplay"}});
    EXPECT_FALSE(reply.contains("error")) << reply.dump();
    // The watcher gets the path of the replay just kept, which lets the test stand in for the
    // window.
    EXPECT_EQ(watched, host.lastReplay());
    // The main menu's list: its first row is the newest round.
    watched.clear();
    send({{"cmd", "click"}, {"target", "ExitToMenu"}});
    send({{"cmd", "step"}, {"frames", 2}});
    EXPECT_FALSE(send({{"cmd", "click"}, {"target", "butReplays"}}).contains("error"));
    // The path was emptied before going to the menu, so the comparison below proves a second
    // hand-over and not the first one again.
    EXPECT_FALSE(send({{"cmd", "click"}, {"target", "butKeptReplay0"}}).contains("error"));
    EXPECT_EQ(watched, host.lastReplay());
    const json label = send({{"cmd", "find"}, {"name", "Label"}, {"in", "butKeptReplay0"}});
    EXPECT_NE(label.value("text", "").find("RECENT"), std::string::npos) << label.dump();
  }
  std::string why;
  // Reading from disk after the host's end shows that the kept file is complete and does not
  // depend on the running game.
  auto data = ReadReplayFile(watched.string(), why);
  ASSERT_TRUE(data) << why;
  EXPECT_EQ(data->header.round["index"], 1);
  EXPECT_GT(data->header.round["endFrame"].get<std::uint64_t>(), data->header.round["startFrame"].get<std::uint64_t>());
  // A second folder keeps the playback's own data apart from the recorded game's.
  TempDir other;
  const json status = PlayBack(other, std::move(*data));
  EXPECT_TRUE(status["matched"].get<bool>()) << status.dump();
  EXPECT_EQ(status["checked"], status["checkpoints"]);
}

// ---------------------------------------------------------------- damaged files

std::string WithFormat(std::string bytes, std::uint32_t format) {
  // The format number sits in bytes 8 to 11, lowest byte first: format 1 is written as 1, 0, 0, 0.
  // The checksum is left as it was, so the reader has to judge the format before it compares
  // checksums, or the two format cases would get the wrong message. The text must be at least 12
  // bytes long.
  for (int i = 0; i < 4; ++i) bytes[8 + static_cast<std::size_t>(i)] = static_cast<char>((format >> (8 * i)) & 0xFF);
  return bytes;
}

// A file made well (its checksum right) that holds something no recording holds.
std::string Inconsistent(void (*edit)(ReplayData&)) {
  // Starts from a good recording, so the edit is the one thing wrong with the result.
  ReplayData data = Read(Recorded().bytes);
  edit(data);
  // The encoder writes the values as given and with a matching checksum, so the refusal has to
  // come from the reader's checks on the content.
  return EncodeReplay(data);
}

TEST(ReplayFile, DamagedFilesAreRefusedWithWhy) {
  const std::string good = Recorded().bytes;
  struct Case {
    const char* what;
    std::string bytes;
    const char* message;
  };
  std::string flipped = good;
  // Flipping one bit with exclusive or always changes the byte, whatever it was; writing a fixed
  // value might leave it the same.
  flipped[good.size() / 2] = static_cast<char>(flipped[good.size() / 2] ^ 0x40);
  // `message` is a fragment of the expected reason, which ties each file to its own check. The cut
  // at 10 bytes leaves two of the four format bytes. The file over the cap is a good replay with a
  // full cap of zeros behind it, so its size alone exceeds the limit.
  const Case cases[] = {
      {"empty", "", "not a replay file"},
      {"another kind of file", "PK\x03\x04 something else entirely", "not a replay file"},
      {"cut in its format number", good.substr(0, 10), "truncated"},
      {"cut in the middle", good.substr(0, good.size() / 2), "damaged"},
      {"its last bytes lost", good.substr(0, good.size() - 3), "damaged"},
      {"a byte changed", flipped, "checksum"},
      {"from a newer format", WithFormat(good, kReplayFormat + 1), "newer game"},
      {"format 0", WithFormat(good, 0), "unknown replay format"},
      {"over the cap", good + std::string(kMaxReplayBytes, '\0'), "more than a replay may be"},
      {"a stick beyond its range", Inconsistent([](ReplayData& d) {
         for (auto& e : d.events)
           if (e.kind == ReplayEventKind::Axes) e.horizontal = 5.0f;
       }),
       "axis outside"},
      {"a tuning document that is no object", Inconsistent([](ReplayData& d) {
         // An array that is also cut short, so it is neither an object nor complete JSON.
         for (auto& e : d.events)
           if (e.kind == ReplayEventKind::Remote) e.text = "[1,2";
       }),
       "not a JSON object"},
      {"an unknown pause", Inconsistent([](ReplayData& d) {
         for (auto& e : d.events)
           if (e.kind == ReplayEventKind::Pause) e.reason = 9;
       }),
       "unknown pause"},
      {"a header with an unknown battle mode", Inconsistent([](ReplayData& d) { d.header.battleMode = "wrestling"; }),
       "battle mode"},
      {"no frames", Inconsistent([](ReplayData& d) {
         // The events go too. Left in, they would lie past the end of a replay of 0 frames, and
         // the refusal could be for that instead.
         d.events.clear();
         d.header.frames = 0;
       }),
       "no frames"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new string for each case, so a reason from the case before cannot pass for this one's.
    std::string why;
    EXPECT_FALSE(ReadReplay(c.bytes, why));
    EXPECT_NE(why.find(c.message), std::string::npos) << why;
  }
}

TEST(ReplayFile, ARefusedFileChangesNothingInTheRunningGame) {
  TempDir dir;
  GameHost host(SmallHeadless(), dir.path());
  Automation protocol(host);
  // Gives the game some state of its own, so a load that reset it would show in the hash.
  for (int i = 0; i < 30; ++i) host.RunFrame();
  const std::string path = (dir.path() / "cut.mareplay").string();
  // The first 200 bytes are reported as truncated, whereas the cut at half the file in the test
  // above is reported as damaged.
  ASSERT_TRUE(WriteReplayBytes(path, Recorded().bytes.substr(0, 200)));
  const StateHash before = ComputeStateHash(host);
  const auto prefs = host.prefs().All();
  const json reply = protocol.Handle(json{{"cmd", "replay-load"}, {"path", path}}.dump());
  ASSERT_TRUE(reply.contains("error"));
  EXPECT_NE(reply["error"].get<std::string>().find("truncated"), std::string::npos) << reply.dump();
  // No frame runs between the two hashes, so a difference could only come from the attempt to
  // load.
  EXPECT_EQ(ComputeStateHash(host), before);
  EXPECT_EQ(host.prefs().All(), prefs);
}

// ---------------------------------------------------------------- kept replays

TEST(ReplayStore, KeepsTheNewestRoundsAndTheBestByTimeAndByDna) {
  TempDir dir;
  ReplayStore store(dir.path() / "replays");
  const ReplayData data = Read(Recorded().bytes);
  // The rounds share one recording and differ in the header's time and DNA, which spares playing
  // seven real rounds.
  auto fileOf = [&](double seconds, std::int64_t dna) {
    ReplayData d = data;
    d.header.round = {{"seconds", seconds}, {"dna", dna}};
    return EncodeReplay(d);
  };
  struct Round {
    double seconds;
    std::int64_t dna;
  };
  // The recent places end up with rounds 7 down to 3. Round 2 has the longest time, 40 seconds,
  // and has already left the recent ones, so it survives as best-time alone. Round 3 has the most
  // DNA, 300, and is listed twice, as last-3 and as best-dna. Round 1 led in both until it was
  // beaten, and is dropped.
  const Round rounds[] = {{10, 50}, {40, 5}, {12, 300}, {5, 5}, {6, 6}, {7, 7}, {8, 8}};
  for (const Round& r : rounds) {
    std::optional<std::uint64_t> number;
    // An empty path would mean that the round was not saved.
    EXPECT_FALSE(store.SaveRound(fileOf(r.seconds, r.dna), r.seconds, r.dna, number).empty());
  }
  const auto kept = store.List();
  // The list has a fixed order that the indexes below rely on: the recent rounds, newest first,
  // then best-time, then best-dna.
  ASSERT_EQ(kept.size(), static_cast<std::size_t>(kKeptRecentRounds + 2));
  EXPECT_EQ(kept.front().name, "last-7");
  EXPECT_EQ(kept[kKeptRecentRounds - 1].name, "last-3");
  EXPECT_EQ(kept[kKeptRecentRounds].name, "best-time");
  EXPECT_EQ(kept[kKeptRecentRounds].seconds, 40);
  EXPECT_EQ(kept[kKeptRecentRounds + 1].name, "best-dna");
  EXPECT_EQ(kept[kKeptRecentRounds + 1].dna, 300);
}

}  // namespace
}  // namespace ma::test
