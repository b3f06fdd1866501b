/*
 * Checks that a JSON tuning document reads back as ints, floats and strings, and that new
 * documents reach the game in a controlled way. A document arrives directly through Apply, or
 * through Offer, which only parks it until Poll applies it on the caller's thread. The file source
 * sits in front of that path: it reads a file, offers what it parsed and counts its reads in
 * Loads(). The file tests therefore follow one order: write, let the source look, check Loads(),
 * then Poll and read the values. A refused document must leave the earlier values standing.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <limits>
#include <string>
#include <thread>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

#include "platform/http/config_document.h"
#include "platform/http/file_remote_config_source.h"
#include "platform/services/remote_config.h"

namespace ma {
namespace {

using nlohmann::json;

// GetInt clamps to these two limits instead of wrapping: 5000000000 reads as 2147483647 and
// -5000000000 as -2147483648.
constexpr int kInt32Max = std::numeric_limits<std::int32_t>::max();
constexpr int kIntMin = std::numeric_limits<std::int32_t>::min();

// One row: a value stored under `key`, and what GetInt, GetFloat, GetString and Has must answer
// for it. The rows become members of one JSON object, so a repeated key would overwrite the
// earlier row and make that row's expectations fail.
struct LookupCase {
  const char* key;
  json value;
  int asInt;
  float asFloat;
  const char* asString;  // with the fallback "fb"
  // False just for the null row: a null counts as not being there, while a bool, an object or an
  // array is present even though its numbers read as 0.
  bool has;
};

std::vector<LookupCase> LookupCases() {
  // JSON text has no NaN or infinity, but a json value built in code can hold them. Such a number
  // reads as 0 and as the fallback string, yet Has still finds it.
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  // A number is cut toward zero for GetInt, so 2.75 gives 2 and -2.75 gives -2, but text must be a
  // whole integer: "1.5" gives 0 as an int and 1.5 as a float. Blanks around a number are ignored,
  // other trailing text makes the whole string read as 0. A value too big for an int clamps, while
  // one too big for a float gives 0, as 1e39 does. The largest unsigned value, 2^64 - 1, has no
  // exact float and rounds to 2^64.
  return {
      {"int", 42, 42, 42.0f, "42", true},
      {"negative int", -7, -7, -7.0f, "-7", true},
      {"float", 2.75, 2, 2.75f, "2.75", true},
      {"negative float", -2.75, -2, -2.75f, "-2.75", true},
      {"whole float", 100.0, 100, 100.0f, "100.0", true},
      {"string int", "12", 12, 12.0f, "12", true},
      {"string int with blanks", "  12\t", 12, 12.0f, "  12\t", true},
      {"string negative int", "-3", -3, -3.0f, "-3", true},
      {"string float", "1.5", 0, 1.5f, "1.5", true},
      {"string float with blanks", " 1.15 ", 0, 1.15f, " 1.15 ", true},
      {"string exponent", "2e3", 0, 2000.0f, "2e3", true},
      {"string with trailing text", "12abc", 0, 0.0f, "12abc", true},
      {"string empty", "", 0, 0.0f, "", true},
      {"string blanks only", "   ", 0, 0.0f, "   ", true},
      {"string plus sign", "+5", 5, 5.0f, "+5", true},
      {"string lone sign", "+", 0, 0.0f, "+", true},
      {"string hex", "0x10", 0, 0.0f, "0x10", true},
      {"string decimal comma", "1,5", 0, 0.0f, "1,5", true},
      {"string two numbers", "1 2", 0, 0.0f, "1 2", true},
      {"string nan", "nan", 0, 0.0f, "nan", true},
      {"string inf", "inf", 0, 0.0f, "inf", true},
      {"string minus infinity", "-infinity", 0, 0.0f, "-infinity", true},
      {"string huge int", "99999999999999999999", kInt32Max, 1e20f, "99999999999999999999", true},
      {"string huge negative int", "-99999999999999999999", kIntMin, -1e20f, "-99999999999999999999", true},
      {"string beyond float", "1e39", 0, 0.0f, "1e39", true},
      {"bool", true, 0, 0.0f, "fb", true},
      {"null", nullptr, 0, 0.0f, "fb", false},
      {"object", json::object({{"x", 1}}), 0, 0.0f, "fb", true},
      {"array", json::array({1, 2}), 0, 0.0f, "fb", true},
      {"int beyond int32", 5000000000LL, kInt32Max, 5e9f, "5000000000", true},
      {"negative int beyond int32", -5000000000LL, kIntMin, -5e9f, "-5000000000", true},
      {"largest unsigned", std::numeric_limits<std::uint64_t>::max(), kInt32Max, 18446744073709551616.0f,
       "18446744073709551615", true},
      {"float beyond float", 1e39, kInt32Max, 0.0f, "1e+39", true},
      {"huge float", 1e300, kInt32Max, 0.0f, "1e+300", true},
      {"huge negative float", -1e300, kIntMin, 0.0f, "-1e+300", true},
      {"nan number", nan, 0, 0.0f, "fb", true},
      {"infinite number", inf, 0, 0.0f, "fb", true},
  };
}

TEST(RemoteConfigLookup, ReadsEachKindOfValue) {
  RemoteConfig config;
  json doc = json::object();
  // The rows go into one document, so each lookup also has to pick its own key out of many.
  for (const LookupCase& c : LookupCases()) doc[c.key] = c.value;
  ASSERT_TRUE(config.Apply(doc));

  for (const LookupCase& c : LookupCases()) {
    SCOPED_TRACE(c.key);
    EXPECT_EQ(config.GetInt(c.key), c.asInt);
    // An exact comparison, not a near one: " 1.15 " has to give the very float the compiler makes
    // of 1.15f.
    EXPECT_EQ(config.GetFloat(c.key), c.asFloat);
    EXPECT_EQ(config.GetString(c.key, "fb"), c.asString);
    EXPECT_EQ(config.Has(c.key), c.has);
  }
}

// A missing key is no error: numbers read as 0 and strings as the fallback, which is empty unless
// given. A caller that must tell a stored 0 from a missing key has to ask Has.
TEST(RemoteConfigLookup, AbsentKeyReadsAsZeroOrFallback) {
  RemoteConfig config;
  ASSERT_TRUE(config.Apply(json{{"other", 5}}));
  EXPECT_EQ(config.GetInt("missing"), 0);
  EXPECT_EQ(config.GetFloat("missing"), 0.0f);
  EXPECT_EQ(config.GetString("missing"), "");
  EXPECT_EQ(config.GetString("missing", "fb"), "fb");
  EXPECT_FALSE(config.Has("missing"));
  EXPECT_TRUE(config.Has("other"));
}

// A tuning value may be typed with or without quotes, so both spellings have to round to the same
// float. Exact equality matters here: a difference in the last bit would already make two
// equivalent documents play differently.
TEST(RemoteConfigLookup, StringAndNumberGiveTheSameFloat) {
  RemoteConfig config;
  ASSERT_TRUE(config.Apply(json{{"text", "0.1"}, {"number", 0.1}, {"growth", "1.17"}, {"g", 1.17}}));
  EXPECT_EQ(config.GetFloat("text"), config.GetFloat("number"));
  EXPECT_EQ(config.GetFloat("growth"), config.GetFloat("g"));
  EXPECT_EQ(config.GetFloat("growth"), 1.17f);
}

TEST(RemoteConfigApply, RefusesDocumentsThatAreNotObjects) {
  RemoteConfig config;
  ASSERT_TRUE(config.Apply(json{{"a", 1}}));
  int fired = 0;
  // Subscribed after the first Apply, so the counter sees just the refused documents and has to
  // stay at 0.
  config.Subscribe([&] { ++fired; });

  const std::vector<json> refused = {json::array({1}), json("text"), json(3), json(nullptr), json(true)};
  for (const json& doc : refused) {
    SCOPED_TRACE(doc.dump());
    EXPECT_FALSE(config.Apply(doc));
    // Checked inside the loop, so that the trace names the document that disturbed the old value.
    EXPECT_EQ(config.GetInt("a"), 1);
  }
  EXPECT_EQ(fired, 0);
}

TEST(RemoteConfigApply, ReplacesTheWholeDocumentAndNotifiesInOrder) {
  RemoteConfig config;
  ASSERT_TRUE(config.Apply(json{{"a", 1}, {"b", 2}}));
  std::vector<std::string> calls;
  // The listener reads the config while it is being notified. Recording 7 and not 1 shows that the
  // new document is in place before the first listener runs.
  config.Subscribe([&] { calls.push_back("first:" + std::to_string(config.GetInt("a"))); });
  config.Subscribe([&] { calls.push_back("second:" + std::to_string(config.GetInt("a"))); });

  ASSERT_TRUE(config.Apply(json{{"a", 7}}));
  EXPECT_EQ(calls, (std::vector<std::string>{"first:7", "second:7"}));
  // "b" was in the first document and not in the second, so a merge of the two would still find
  // it.
  EXPECT_FALSE(config.Has("b"));
}

TEST(RemoteConfigApply, ListenerMayUnsubscribeItselfAndOthers) {
  RemoteConfig config;
  std::vector<std::string> calls;
  // The ids are declared before the listeners and captured by reference, because each is known
  // only once its Subscribe has returned. By the time Apply calls the first listener both hold
  // their real values.
  int self = 0;
  int later = 0;
  self = config.Subscribe([&] {
    calls.push_back("self");
    config.Unsubscribe(self);
    config.Unsubscribe(later);
  });
  config.Subscribe([&] { calls.push_back("kept"); });
  later = config.Subscribe([&] { calls.push_back("later"); });

  // The first Apply runs "self", which removes itself and "later", then "kept"; "later" is skipped
  // although the round of calls had already begun. The second Apply runs just "kept". An empty
  // object is still a document and notifies, even when it equals the one before.
  ASSERT_TRUE(config.Apply(json::object()));
  ASSERT_TRUE(config.Apply(json::object()));
  EXPECT_EQ(calls, (std::vector<std::string>{"self", "kept", "kept"}));
}

TEST(RemoteConfigApply, ListenerAddedDuringNotificationRunsFromTheNextOne) {
  RemoteConfig config;
  std::vector<std::string> calls;
  // Keeps the outer listener from adding another inner one at each call, which would change the
  // expected list.
  bool added = false;
  config.Subscribe([&] {
    calls.push_back("outer");
    if (!added) {
      added = true;
      config.Subscribe([&] { calls.push_back("inner"); });
    }
  });

  // Subscribing inside a listener must not disturb the walk over the listeners: the first Apply
  // gives "outer" alone, the second gives "outer" and then "inner".
  ASSERT_TRUE(config.Apply(json::object()));
  EXPECT_EQ(calls, (std::vector<std::string>{"outer"}));
  ASSERT_TRUE(config.Apply(json::object()));
  EXPECT_EQ(calls, (std::vector<std::string>{"outer", "outer", "inner"}));
}

TEST(RemoteConfigPoll, AppliesTheNewestOfferFromAnotherThread) {
  RemoteConfig config;
  int fired = 0;
  config.Subscribe([&] { ++fired; });
  // With nothing offered, Poll reports false and calls no listener.
  EXPECT_FALSE(config.Poll());

  std::thread worker([&] {
    config.Offer(json{{"a", 1}});
    config.Offer(json{{"a", 2}});
  });
  // The join makes both offers happen before the lines below, so the outcome does not depend on
  // timing.
  worker.join();
  EXPECT_EQ(config.GetInt("a"), 0);  // nothing changes before the poll

  // The second offer replaced the first, so one Poll goes straight to a = 2 with a single
  // notification. The offer is then used up, and the next Poll returns false.
  EXPECT_TRUE(config.Poll());
  EXPECT_EQ(config.GetInt("a"), 2);
  EXPECT_EQ(fired, 1);
  EXPECT_FALSE(config.Poll());
  EXPECT_EQ(fired, 1);
}

// Offer returns no verdict to its caller; the refusal shows in Poll, which returns false and keeps
// the old document.
TEST(RemoteConfigPoll, OfferedNonObjectIsRefused) {
  RemoteConfig config;
  ASSERT_TRUE(config.Apply(json{{"a", 1}}));
  config.Offer(json::array({1, 2}));
  EXPECT_FALSE(config.Poll());
  EXPECT_EQ(config.GetInt("a"), 1);
}

// A file in a folder of its own, removed after the test.
class FileRemoteConfigSourceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    // The process id and the test's name keep test processes that run side by side out of each
    // other's folders.
    dir_ = std::filesystem::temp_directory_path() /
           ("ma_remote_file_" + std::to_string(::getpid()) + "_" + info->name());
    // Clears what a crashed run with the same process id may have left, so a test starts without a
    // file at path_.
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
    path_ = (dir_ / "tuning.json").string();
  }
  void TearDown() override {
    // The overload that takes an error code does not throw when the removal fails, so cleaning up
    // cannot fail a test.
    std::error_code ignored;
    std::filesystem::remove_all(dir_, ignored);
  }

  // Writes the file and moves its modification time forward, as an editor saving it later would.
  // The new file is made beside it and renamed over it, so the source's worker never
  // sees a half-written file or one whose time has not moved yet.
  void Write(const std::string& text) {
    // In the same folder as the target, so the rename stays on one file system and replaces the
    // file in a single step.
    const std::string temp = path_ + ".new";
    {
      // The inner block closes the stream before the time is set. A later flush would write to the
      // file again and move its time back to the present.
      std::ofstream out(temp, std::ios::binary | std::ios::trunc);
      out << text;
    }
    const auto now = std::filesystem::file_time_type::clock::now();
    ++bumps_;
    // The first write is dated one second ahead, the second two, and so on. Two writes that fall
    // within one tick of the file system's clock still get different times.
    std::filesystem::last_write_time(temp, now + std::chrono::seconds(bumps_));
    std::filesystem::rename(temp, path_);
  }

  // Looks at the file on every Tick, on the test's thread: no wall-clock waits.
  static FileRemoteConfigOptions OnTick() { return {std::chrono::milliseconds(0), false}; }
  // One look; true when it made the source read the file for the `loads`-th time.
  static bool TickUntilLoads(FileRemoteConfigSource& source, int loads) {
    // With a zero interval this is one look, done before Tick returns, so the count can be read on
    // the next line.
    source.Tick();
    return source.Loads() >= loads;
  }

  std::filesystem::path dir_;
  std::string path_;
  int bumps_ = 0;
  // A member of the fixture, so it outlives the sources that the tests make as locals and that
  // offer into it.
  RemoteConfig config_;
};

TEST_F(FileRemoteConfigSourceTest, ReadsTheFileWhenMade) {
  Write(R"({"DNAforFoodMonster": 50})");
  FileRemoteConfigSource source(path_, config_, OnTick());
  // The constructor itself reads the file, without a Tick, but the values wait for the Poll like
  // those of later reads.
  EXPECT_EQ(source.Loads(), 1);
  EXPECT_TRUE(config_.Poll());
  EXPECT_EQ(config_.GetInt("DNAforFoodMonster"), 50);
}

TEST_F(FileRemoteConfigSourceTest, PicksUpAFileEditedWhileRunning) {
  Write(R"({"a": 1})");
  FileRemoteConfigSource source(path_, config_, OnTick());
  ASSERT_TRUE(config_.Poll());
  // Counts from here, after the first document was applied, so the edit alone must account for the
  // one call.
  int fired = 0;
  config_.Subscribe([&] { ++fired; });

  Write(R"({"a": 2, "b": "x"})");
  ASSERT_TRUE(TickUntilLoads(source, 2));
  EXPECT_TRUE(config_.Poll());
  EXPECT_EQ(config_.GetInt("a"), 2);
  EXPECT_EQ(config_.GetString("b"), "x");
  EXPECT_EQ(fired, 1);
}

TEST_F(FileRemoteConfigSourceTest, UnchangedFileIsNotOfferedAgain) {
  Write(R"({"a": 1})");
  FileRemoteConfigSource source(path_, config_, OnTick());
  ASSERT_TRUE(config_.Poll());
  Write(R"({"a": 2})");
  ASSERT_TRUE(TickUntilLoads(source, 2));
  ASSERT_TRUE(config_.Poll());

  // More looks with no change on disk: no further read.
  for (int i = 0; i < 5; ++i) source.Tick();
  // Five more looks leave the count at 2: one read from the constructor and one from the edit.
  // With no new read there is no offer either, so the Poll finds nothing.
  EXPECT_EQ(source.Loads(), 2);
  EXPECT_FALSE(config_.Poll());
}

TEST_F(FileRemoteConfigSourceTest, MalformedFileKeepsTheValues) {
  Write(R"({"a": 1})");
  FileRemoteConfigSource source(path_, config_, OnTick());
  ASSERT_TRUE(config_.Poll());

  using namespace std::string_literals;
  // Each text differs from the last good file, so it is read and then refused. The string with a
  // NUL needs the `s` suffix: as a plain literal it would end at the NUL and become the valid
  // {"a": 2}. The last one has balanced brackets, 100,000 deep, and has to be refused without
  // bringing the process down.
  const std::vector<std::string> bad = {
      R"({"a": 2)", "[1, 2]", "", "not json",
      "{\"a\": 2}\0garbage"s,
      R"({"a": 2, "x": )" + std::string(100'000, '[') + std::string(100'000, ']') + "}",
  };
  // Starts at the constructor's read. A refused file counts as a read too, so the expected number
  // goes up by one per text.
  int loads = 1;
  for (const std::string& text : bad) {
    // Cut to 40 characters, since the nested text is over 200,000 long.
    SCOPED_TRACE(text.substr(0, 40));
    Write(text);
    ASSERT_TRUE(TickUntilLoads(source, ++loads));
    EXPECT_FALSE(config_.Poll());
    EXPECT_EQ(config_.GetInt("a"), 1);
  }

  // A refusal must not stop the source: the next good file is taken as usual.
  Write(R"({"a": 3})");
  ASSERT_TRUE(TickUntilLoads(source, ++loads));
  EXPECT_TRUE(config_.Poll());
  EXPECT_EQ(config_.GetInt("a"), 3);
}

TEST_F(FileRemoteConfigSourceTest, ReadsAChangedFileWithoutTheMainThread) {
  Write(R"({"a": 1})");
  // A look every 5 ms on the source's own thread, in place of the Tick-driven setting the other
  // tests use.
  FileRemoteConfigSource source(path_, config_, {std::chrono::milliseconds(5), true});
  ASSERT_TRUE(config_.Poll());
  Write(R"({"a": 2})");
  // No Tick(): the worker notices the change, reads and parses it, and offers it.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  // The deadline turns a worker that never notices the change into a failed assertion instead of a
  // hang.
  while (source.Loads() < 2 && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  // The Poll follows at once, so the offer has to be in place by the time Loads() shows the read.
  ASSERT_EQ(source.Loads(), 2);
  EXPECT_EQ(config_.GetInt("a"), 1);  // applied only at the next frame boundary
  EXPECT_TRUE(config_.Poll());
  EXPECT_EQ(config_.GetInt("a"), 2);
}

TEST_F(FileRemoteConfigSourceTest, OversizedFileKeepsTheValues) {
  Write(R"({"a": 1})");
  FileRemoteConfigSource source(path_, config_, OnTick());
  ASSERT_TRUE(config_.Poll());
  // A well-formed document just over the cap.
  Write(R"({"a": 2, "pad": ")" + std::string(kMaxConfigDocumentBytes, ' ') + "\"}");
  // The oversized file counts as a look that found something new, although nothing from it is
  // offered.
  ASSERT_TRUE(TickUntilLoads(source, 2));
  EXPECT_FALSE(config_.Poll());
  EXPECT_EQ(config_.GetInt("a"), 1);
  // At the cap it is read.
  const std::string small = R"({"a": 3, "pad": ")";
  // The text before the padding is 17 characters and the closing quote and brace are 2, so padding
  // of the cap less 19 makes the file exactly as long as the cap. The document above has the full
  // cap as padding and is 19 bytes over.
  Write(small + std::string(kMaxConfigDocumentBytes - small.size() - 2, ' ') + "\"}");
  ASSERT_TRUE(TickUntilLoads(source, 3));
  EXPECT_TRUE(config_.Poll());
  EXPECT_EQ(config_.GetInt("a"), 3);
}

TEST_F(FileRemoteConfigSourceTest, FolderOrFifoAtThePathIsTreatedAsAbsent) {
  std::filesystem::create_directory(path_);
  {
    // The block ends this source before the folder is swapped for a FIFO, so the second source
    // meets the FIFO in its constructor.
    FileRemoteConfigSource source(path_, config_, OnTick());
    source.Tick();
    EXPECT_FALSE(config_.Poll());
  }
  std::filesystem::remove(path_);
  // A plain open of a FIFO for reading waits until someone opens it for writing. A source that
  // opened whatever lies at the path would hang here, not fail.
  ASSERT_EQ(::mkfifo(path_.c_str(), 0600), 0);
  {
    FileRemoteConfigSource source(path_, config_, OnTick());  // returns: nobody writes to the FIFO
    source.Tick();
    EXPECT_FALSE(config_.Poll());
  }
}

TEST_F(FileRemoteConfigSourceTest, CacheThatIsNotARegularFileIsIgnored) {
  std::filesystem::create_directory(path_);
  // The cached copy goes through a function of its own, so the folder, the FIFO and the missing
  // file are tried on it as well.
  OfferCachedDocument(path_, config_);
  EXPECT_FALSE(config_.Poll());
  std::filesystem::remove(path_);
  ASSERT_EQ(::mkfifo(path_.c_str(), 0600), 0);
  OfferCachedDocument(path_, config_);  // returns: nobody writes to the FIFO
  EXPECT_FALSE(config_.Poll());
  std::filesystem::remove(path_);
  OfferCachedDocument(path_, config_);  // missing: nothing to offer
  EXPECT_FALSE(config_.Poll());
  // A missing file gives an empty result, which a caller can tell apart from a file that was read.
  EXPECT_FALSE(ReadWholeFile(path_));
}

TEST_F(FileRemoteConfigSourceTest, LooksWaitForTheirInterval) {
  Write(R"({"a": 1})");
  // The interval does not hold back the constructor's read, hence the successful Poll below; it
  // applies to the looks that follow.
  FileRemoteConfigSource source(path_, config_, {std::chrono::hours(1), false});
  ASSERT_TRUE(config_.Poll());
  Write(R"({"a": 2})");
  for (int i = 0; i < 5; ++i) source.Tick();
  EXPECT_EQ(source.Loads(), 1);  // the next look is an hour away
  EXPECT_FALSE(config_.Poll());
}

TEST_F(FileRemoteConfigSourceTest, FileThatAppearsLaterIsRead) {
  FileRemoteConfigSource source(path_, config_, OnTick());
  // An absent file is not counted as a read, so the first real one below is number 1.
  EXPECT_EQ(source.Loads(), 0);
  EXPECT_FALSE(config_.Poll());

  Write(R"({"a": 4})");
  ASSERT_TRUE(TickUntilLoads(source, 1));
  EXPECT_TRUE(config_.Poll());
  EXPECT_EQ(config_.GetInt("a"), 4);
}

}  // namespace
}  // namespace ma
