/*
 * Runs the remote configuration's HTTP source against a real httplib server on the loopback
 * address and looks at what reaches a RemoteConfig and the cache file. The server thread answers
 * from status_, body_ and stall_, which Answer() changes under mutex_ from the test's side. The
 * usual path is to set the answer, build a source, wait for FinishedFetches() to reach 1 and then
 * call Poll(), because a fetched document shows up in the config at the poll, not when it arrives.
 * The source's short timeout, the server's longer stall and the waiting limit of WaitUntil() are
 * chosen against each other: 300 ms, 10 s and 5 s.
 */
#include <gtest/gtest.h>

#include <httplib.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "app/lib/game_host.h"
#include "app/lib/options.h"
#include "platform/http/config_document.h"
#include "platform/http/http_remote_config_source.h"
#include "platform/services/remote_config.h"

namespace ma {
namespace {

using nlohmann::json;
using namespace std::chrono_literals;

// Polls `done` until it holds or a few seconds pass; `done` may have effects (Poll()).
bool WaitUntil(const std::function<bool()>& done) {
  // The steady clock keeps the limit right even if the system's wall clock is set during the wait.
  const auto deadline = std::chrono::steady_clock::now() + 5s;
  for (;;) {
    // Tried before the deadline is looked at, so `done` runs at least once and success on the last
    // round still counts.
    if (done()) return true;
    if (std::chrono::steady_clock::now() >= deadline) return false;
    std::this_thread::sleep_for(5ms);
  }
}

// A server on 127.0.0.1 whose "/config" answer the test sets, plus a temporary folder
// for the cache file.
class HttpRemoteConfigSourceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    // The process id and the test's name keep test programs running side by side out of each
    // other's folder; whatever an earlier process with the same id left there is removed first.
    dir_ = std::filesystem::temp_directory_path() /
           ("ma_remote_http_" + std::to_string(::getpid()) + "_" + info->name());
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
    cache_ = (dir_ / "remote_cache.json").string();

    server_ = std::make_unique<httplib::Server>();
    server_->Get("/config", [this](const httplib::Request&, httplib::Response& res) {
      // Counted before the lock and the stall, so a test can see that a request has arrived while
      // its answer is still held back.
      ++requests_;
      std::unique_lock<std::mutex> lock(mutex_);
      // Waiting gives up mutex_, which is what lets Answer() in to end the stall. Status and body
      // are read after the wait, so a released request gets the newest answer, not the one set
      // when it arrived.
      if (stall_) released_.wait_for(lock, 10s, [this] { return !stall_; });
      res.status = status_;
      res.set_content(body_, "application/json");
    });
    server_->Get("/moved", [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/config"); });
    // Binding here, before the thread starts, means port_ is already known to Url() in the test's
    // body; the system picks a free port.
    port_ = server_->bind_to_any_port("127.0.0.1");
    ASSERT_GT(port_, 0);
    serverThread_ = std::thread([this] { server_->listen_after_bind(); });
  }

  void TearDown() override {
    StopServer();
    std::error_code ignored;
    std::filesystem::remove_all(dir_, ignored);
  }

  void StopServer() {
    // Lets a test stop the server itself and TearDown() call this again; it also covers a SetUp()
    // that gave up before the thread was started.
    if (!serverThread_.joinable()) return;
    // Ends a stall with the answer unchanged, so that the join below does not sit out a handler's
    // 10 s wait.
    Answer(status_, body_, false);
    server_->stop();
    serverThread_.join();
  }

  void Answer(int status, const std::string& body, bool stall = false) {
    {
      // The lock ends before the notification, so a woken handler does not run straight into a
      // mutex that is still held.
      std::lock_guard<std::mutex> lock(mutex_);
      status_ = status;
      body_ = body;
      stall_ = stall;
    }
    released_.notify_all();
  }

  std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }

  // Far below the handler's 10 s stall, so a held request ends by the client's timeout and not by
  // the server's answer.
  static HttpRemoteConfigOptions ShortTimeout() {
    HttpRemoteConfigOptions options;
    options.timeout = 300ms;
    return options;
  }

  std::filesystem::path dir_;
  std::string cache_;
  std::unique_ptr<httplib::Server> server_;
  std::thread serverThread_;
  int port_ = 0;
  // Atomic because the handler raises it outside mutex_, which guards status_, body_ and stall_.
  std::atomic<int> requests_{0};
  std::mutex mutex_;
  std::condition_variable released_;
  int status_ = 200;
  std::string body_ = "{}";
  bool stall_ = false;
  // Belongs to the fixture and so outlives the sources, which are locals of the test bodies and
  // are handed a reference to it.
  RemoteConfig config_;
};

TEST_F(HttpRemoteConfigSourceTest, GoodDocumentIsAppliedAtPollAndCached) {
  Answer(200, R"({"DNAforFoodMonster": 50, "baseCostMaxHealth": "100,150,200"})");
  int fired = 0;
  config_.Subscribe([&] { ++fired; });
  HttpRemoteConfigSource source(Url("/config"), cache_, config_, ShortTimeout());

  ASSERT_TRUE(WaitUntil([&] { return source.FinishedFetches() == 1; }));
  EXPECT_EQ(source.GoodFetches(), 1);
  EXPECT_EQ(config_.GetInt("DNAforFoodMonster"), 0);  // not before the poll
  EXPECT_TRUE(config_.Poll());
  EXPECT_EQ(fired, 1);
  EXPECT_EQ(config_.GetInt("DNAforFoodMonster"), 50);
  EXPECT_EQ(config_.GetString("baseCostMaxHealth"), "100,150,200");

  const auto cached = ReadWholeFile(cache_);
  ASSERT_TRUE(cached.has_value());
  // Compared as parsed JSON, so the cache's spacing and key order do not matter.
  EXPECT_EQ(json::parse(*cached), config_.Document());
  EXPECT_FALSE(std::filesystem::exists(cache_ + ".tmp"));
}

// Each case starts from its own config with a = 1, while the bodies carry a = 2 wherever they name
// it, so a leaked document would show as a changed value.
TEST_F(HttpRemoteConfigSourceTest, FailedAnswersKeepTheValues) {
  struct Case {
    int status;
    std::string body;
  };
  using namespace std::string_literals;
  // The last body needs the s suffix: a plain literal would end at the zero byte and leave {"a":
  // 2}, a perfectly good document.
  const std::vector<Case> cases = {
      {500, R"({"a": 2})"},  // a JSON object, but not with a 200
      {404, R"({"a": 2})"},
      {204, ""},
      {200, R"({"a": 2)"},
      {200, "[1, 2]"},
      {200, "<html>busy</html>"},
      {200, ""},
      // 200 kB nested 100 000 deep: writing it to the cache used to overflow the stack.
      {200, R"({"a": 2, "x": )" + std::string(100'000, '[') + std::string(100'000, ']') + "}"},
      {200, "{\"a\": 2}\0{\"a\": 3}"s},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.status) + " " + c.body.substr(0, 40));
    RemoteConfig config;
    ASSERT_TRUE(config.Apply(json{{"a", 1}}));
    Answer(c.status, c.body);
    HttpRemoteConfigSource source(Url("/config"), cache_, config, ShortTimeout());
    ASSERT_TRUE(WaitUntil([&] { return source.FinishedFetches() == 1; }));
    EXPECT_EQ(source.GoodFetches(), 0);
    EXPECT_FALSE(config.Poll());
    EXPECT_EQ(config.GetInt("a"), 1);
    // The cases share one cache path, so a file written by one of them would also be offered to
    // the next case's source.
    EXPECT_FALSE(std::filesystem::exists(cache_));
  }
}

TEST_F(HttpRemoteConfigSourceTest, SlowServerTimesOutAndKeepsTheValues) {
  ASSERT_TRUE(config_.Apply(json{{"a", 1}}));
  Answer(200, R"({"a": 2})", /*stall=*/true);
  HttpRemoteConfigSource source(Url("/config"), cache_, config_, ShortTimeout());

  ASSERT_TRUE(WaitUntil([&] { return source.FinishedFetches() == 1; }));
  // One request did arrive, so the failure is the timeout and not a connection that was never
  // made.
  EXPECT_EQ(requests_.load(), 1);
  EXPECT_EQ(source.GoodFetches(), 0);
  EXPECT_FALSE(config_.Poll());
  EXPECT_EQ(config_.GetInt("a"), 1);
}

TEST_F(HttpRemoteConfigSourceTest, DestroyingDuringAStalledFetchAbandonsIt) {
  Answer(200, R"({"a": 2})", /*stall=*/true);
  // Declared outside the block so that it can be joined after the source's destructor has run.
  std::thread releaser;
  {
    HttpRemoteConfigSource source(Url("/config"), cache_, config_);  // the default, long timeout
    // The handler now holds the request, so the destructor below meets a transfer that is really
    // under way.
    ASSERT_TRUE(WaitUntil([&] { return requests_.load() == 1; }));
    EXPECT_EQ(source.FinishedFetches(), 0);
    // The answer comes shortly after; a destructor that waited for the transfer would get it.
    releaser = std::thread([this] {
      std::this_thread::sleep_for(200ms);
      Answer(200, R"({"a": 2})");
    });
  }
  // Joined before the checks, so the good answer has been released by then, and before the fixture
  // members that the thread uses go away.
  releaser.join();
  EXPECT_FALSE(config_.Poll());
  EXPECT_FALSE(std::filesystem::exists(cache_));
}

TEST_F(HttpRemoteConfigSourceTest, CacheIsUsedWhenTheServerIsDown) {
  Answer(200, R"({"a": 5})");
  {
    HttpRemoteConfigSource source(Url("/config"), cache_, config_, ShortTimeout());
    ASSERT_TRUE(WaitUntil([&] { return source.FinishedFetches() == 1; }));
    ASSERT_EQ(source.GoodFetches(), 1);
  }
  // With nobody listening, the second source's fetch has to fail, and a = 5 can come only from the
  // file the first source wrote.
  StopServer();

  RemoteConfig next;
  HttpRemoteConfigSource source(Url("/config"), cache_, next, ShortTimeout());
  EXPECT_TRUE(next.Poll());  // the cache is offered when the source is made
  EXPECT_EQ(next.GetInt("a"), 5);
  ASSERT_TRUE(WaitUntil([&] { return source.FinishedFetches() == 1; }));
  EXPECT_EQ(source.GoodFetches(), 0);
  EXPECT_FALSE(next.Poll());
  EXPECT_EQ(next.GetInt("a"), 5);
  // A missing file becomes the JSON null and fails the comparison, where parsing an empty text
  // would throw. The failed fetch must leave the cached document as it was.
  EXPECT_EQ(json::parse(ReadWholeFile(cache_).value_or("null")), (json{{"a", 5}}));
}

// The game keeps the document of each address apart: one fetched through a link never
// stands in for the plain start's, and the link's own next start has it at once.
TEST_F(HttpRemoteConfigSourceTest, TheGameKeepsTheDocumentOfEachAddressApart) {
  AppOptions options;
  options.headless = true;
  options.seedGiven = true;
  options.logLevel = "off";
  Answer(200, R"({"baseCostMaxHealth": "7,7,7", "DNAforFoodMonster": 42})");
  options.remoteConfigUrl = Url("/config");
  {
    GameHost link(options, dir_);
    // Frames are run inside the condition because the document has to arrive and then be taken
    // over by the game while it runs.
    ASSERT_TRUE(WaitUntil([&] {
      link.RunFrame();
      return link.remote().GetInt("DNAforFoodMonster") == 42;
    }));
  }
  // From here on the only source of values is what the first host left in dir_.
  StopServer();
  options.remoteConfigUrl = Url("/plain");
  {
    GameHost plain(options, dir_);
    EXPECT_FALSE(plain.remote().Has("DNAforFoodMonster"));
    EXPECT_FALSE(plain.remote().Has("baseCostMaxHealth"));
  }
  options.remoteConfigUrl = Url("/config");
  GameHost again(options, dir_);
  // Read without running a frame: the document is there as soon as the host is made.
  EXPECT_EQ(again.remote().GetInt("DNAforFoodMonster"), 42);
}

TEST_F(HttpRemoteConfigSourceTest, MalformedCacheIsIgnored) {
  using namespace std::string_literals;
  const std::string caches[] = {
      R"({"a": )",
      R"({"a": 2, "x": )" + std::string(100'000, '[') + std::string(100'000, ']') + "}",
      "{\"a\": 2}\0trailing"s,
  };
  // The server has no document to give either, so a true Poll() could only come from the broken
  // cache.
  Answer(500, "");
  for (const std::string& cache : caches) {
    SCOPED_TRACE(cache.substr(0, 40));
    {
      // Binary mode writes the bytes as they are, and truncation drops the previous case's longer
      // or shorter text. The block closes the file before the source reads it.
      std::ofstream out(cache_, std::ios::binary | std::ios::trunc);
      out << cache;
    }
    RemoteConfig config;
    HttpRemoteConfigSource source(Url("/config"), cache_, config, ShortTimeout());
    EXPECT_FALSE(config.Poll());
    ASSERT_TRUE(WaitUntil([&] { return source.FinishedFetches() == 1; }));
    EXPECT_FALSE(config.Poll());
  }
}

// The redirect and the request it leads to count together as one finished fetch.
TEST_F(HttpRemoteConfigSourceTest, FollowsAnHttpRedirect) {
  Answer(200, R"({"a": 6})");
  HttpRemoteConfigSource source(Url("/moved"), cache_, config_, ShortTimeout());
  ASSERT_TRUE(WaitUntil([&] { return source.FinishedFetches() == 1; }));
  EXPECT_EQ(source.GoodFetches(), 1);
  EXPECT_TRUE(config_.Poll());
  EXPECT_EQ(config_.GetInt("a"), 6);
}

TEST_F(HttpRemoteConfigSourceTest, RefetchesAtTheRefreshInterval) {
  Answer(200, R"({"a": 1})");
  HttpRemoteConfigOptions options = ShortTimeout();
  options.refreshInterval = 20ms;
  HttpRemoteConfigSource source(Url("/config"), cache_, config_, options);
  // Poll() comes first in the condition because the value cannot change without it.
  ASSERT_TRUE(WaitUntil([&] { return config_.Poll() && config_.GetInt("a") == 1; }));

  Answer(200, R"({"a": 2})");
  ASSERT_TRUE(WaitUntil([&] {
    config_.Poll();
    return config_.GetInt("a") == 2;
  }));
  // At least two, not exactly two: the source goes on fetching every 20 ms while the test waits.
  EXPECT_TRUE(WaitUntil([&] { return source.FinishedFetches() >= 2; }));
}

}  // namespace
}  // namespace ma
