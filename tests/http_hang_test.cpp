// Servers that hang the remote tuning fetch: one that never answers, one that sends a
// byte a second, one whose body never ends. The game's frames go on while the fetch
// waits (the frame loop below runs on, and the source's destructor returns), the fetch
// ends on its own with one warning, and the values in place stay.

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <spdlog/sinks/ostream_sink.h>
#include <spdlog/spdlog.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <thread>

#include "platform/http/http_remote_config_source.h"
#include "platform/services/remote_config.h"

namespace ma {
namespace {

using namespace std::chrono_literals;
using nlohmann::json;

// Routes spdlog to a string for the life of the object; counts warnings.
class WarningCount {
 public:
  WarningCount() : previous_(spdlog::default_logger()) {
    auto sink = std::make_shared<spdlog::sinks::ostream_sink_mt>(stream_);
    sink->set_pattern("%l|%v");
    spdlog::set_default_logger(std::make_shared<spdlog::logger>("hang", sink));
  }
  ~WarningCount() { spdlog::set_default_logger(previous_); }
  int Warnings() const {
    std::istringstream in(stream_.str());
    int n = 0;
    for (std::string line; std::getline(in, line);) n += line.rfind("warning|", 0) == 0 ? 1 : 0;
    return n;
  }

 private:
  std::shared_ptr<spdlog::logger> previous_;
  std::ostringstream stream_;
};

// The game's frame loop as far as the remote tuning goes: the source's tick and the
// poll, once per frame, until the fetch has ended. Returns how many frames ran.
int FramesUntilTheFetchEnds(HttpRemoteConfigSource& source, RemoteConfig& config) {
  int frames = 0;
  const auto deadline = std::chrono::steady_clock::now() + 20s;
  while (source.FinishedFetches() == 0 && std::chrono::steady_clock::now() < deadline) {
    source.Tick();
    config.Poll();
    ++frames;
    std::this_thread::sleep_for(1ms);
  }
  return frames;
}

HttpRemoteConfigOptions OneSecond() {
  HttpRemoteConfigOptions options;
  options.timeout = 1000ms;
  return options;
}

class HttpHangTest : public ::testing::Test {
 protected:
  void SetUp() override {
    server_ = std::make_unique<httplib::Server>();
    // One byte of a good document a second: the whole-fetch limit ends it.
    server_->Get("/dribble", [this](const httplib::Request&, httplib::Response& res) {
      res.set_chunked_content_provider("application/json", [this](size_t, httplib::DataSink& sink) {
        const std::string doc = R"({"a": 2})";
        for (std::size_t i = 0; i < doc.size() && !stop_; ++i) {
          if (!sink.write(doc.data() + i, 1)) return false;
          for (int w = 0; w < 10 && !stop_; ++w) std::this_thread::sleep_for(100ms);
        }
        sink.done();
        return true;
      });
    });
    // A body that never ends: the size cap (or the time limit) ends it.
    server_->Get("/endless", [this](const httplib::Request&, httplib::Response& res) {
      res.set_chunked_content_provider("application/json", [this](size_t, httplib::DataSink& sink) {
        const std::string chunk = std::string(R"({"a": ")") + std::string(64 * 1024, 'x');
        while (!stop_) {
          if (!sink.write(chunk.data(), chunk.size())) return false;
          sent_ += chunk.size();
        }
        return false;
      });
    });
    port_ = server_->bind_to_any_port("127.0.0.1");
    ASSERT_GT(port_, 0);
    thread_ = std::thread([this] { server_->listen_after_bind(); });
  }

  void TearDown() override {
    stop_ = true;
    server_->stop();
    thread_.join();
  }

  std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }

  std::unique_ptr<httplib::Server> server_;
  std::thread thread_;
  int port_ = 0;
  std::atomic<bool> stop_{false};
  std::atomic<std::size_t> sent_{0};
  RemoteConfig config_;
};

TEST_F(HttpHangTest, AServerSendingAByteASecondIsCutOffAndTheFramesRunOn) {
  ASSERT_TRUE(config_.Apply(json{{"a", 1}}));
  WarningCount log;
  HttpRemoteConfigSource source(Url("/dribble"), "", config_, OneSecond());
  const int frames = FramesUntilTheFetchEnds(source, config_);
  ASSERT_EQ(source.FinishedFetches(), 1);
  EXPECT_GT(frames, 10);  // the fetch never held a frame
  EXPECT_EQ(source.GoodFetches(), 0);
  EXPECT_EQ(config_.GetInt("a"), 1);
  EXPECT_EQ(log.Warnings(), 1);
}

TEST_F(HttpHangTest, AnEndlessBodyIsCutOffAndTheFramesRunOn) {
  ASSERT_TRUE(config_.Apply(json{{"a", 1}}));
  WarningCount log;
  HttpRemoteConfigSource source(Url("/endless"), "", config_, OneSecond());
  FramesUntilTheFetchEnds(source, config_);
  ASSERT_EQ(source.FinishedFetches(), 1);
  EXPECT_EQ(source.GoodFetches(), 0);
  EXPECT_EQ(config_.GetInt("a"), 1);
  EXPECT_EQ(log.Warnings(), 1);
}

// A port that takes connections into its backlog and never accepts them: the request
// is sent and no answer ever comes.
TEST(HttpHang, AServerThatNeverAnswersTimesOutAndTheFramesRunOn) {
  const int listener = ::socket(AF_INET, SOCK_STREAM, 0);
  ASSERT_GE(listener, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ASSERT_EQ(::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  ASSERT_EQ(::listen(listener, 8), 0);
  socklen_t length = sizeof address;
  ASSERT_EQ(::getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length), 0);
  const std::string url = "http://127.0.0.1:" + std::to_string(ntohs(address.sin_port)) + "/config";

  RemoteConfig config;
  ASSERT_TRUE(config.Apply(json{{"a", 1}}));
  {
    WarningCount log;
    HttpRemoteConfigSource source(url, "", config, OneSecond());
    const int frames = FramesUntilTheFetchEnds(source, config);
    ASSERT_EQ(source.FinishedFetches(), 1);
    EXPECT_GT(frames, 10);
    EXPECT_EQ(source.GoodFetches(), 0);
    EXPECT_EQ(config.GetInt("a"), 1);
    EXPECT_EQ(log.Warnings(), 1);
  }
  ::close(listener);
}

}  // namespace
}  // namespace ma
