/*
 * Each event is stamped, built as a JSON object, passed to Write() and kept in a bounded list in
 * memory. With threads, Write() only queues the text, and Run() takes the whole queue at once and
 * appends it to the file with the mutex released. wake_ announces new lines or the stop, idle_ a
 * finished batch to Flush(). The kept events and their count have no lock, so logging and reading
 * them belong on one thread.
 */
#include "platform/ndjson_analytics.h"

#include <cstdio>
#include <fstream>

#include <spdlog/spdlog.h>

#include "platform/clock.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace ma {
namespace {

// Days since 1970-01-01 to a civil date (proleptic Gregorian).
void CivilFromDays(std::int64_t z, std::int64_t& y, unsigned& m, unsigned& d) {
  // Moves day 0 to 1 March of year 0, so that a leap day falls at the end of its year. Day 0 of
  // 1970 becomes 719468: era 4, year 369 of the era, day 306 of a year begun in March, which comes
  // out as 1 January 1970.
  z += 719468;
  // Division truncates toward zero; the shift makes it round down for negative days.
  const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const unsigned doe = static_cast<unsigned>(z - era * 146097);
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  y = static_cast<std::int64_t>(yoe) + era * 400;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  d = doy - (153 * mp + 2) / 5 + 1;
  m = mp < 10 ? mp + 3 : mp - 9;
  // January and February close the March-based year, so they belong to the next civil one.
  if (m <= 2) ++y;
}

}  // namespace

std::string NdjsonAnalytics::UtcText(std::int64_t seconds) {
  std::int64_t days = seconds / 86400;
  std::int64_t rest = seconds % 86400;
  // Times before 1970 leave a negative remainder: -1 becomes day -1 and second 86399, which is
  // 1969-12-31T23:59:59Z.
  if (rest < 0) {
    rest += 86400;
    --days;
  }
  std::int64_t y = 0;
  unsigned m = 0, d = 0;
  CivilFromDays(days, y, m, d);
  char text[48];
  std::snprintf(text, sizeof text, "%04lld-%02u-%02uT%02d:%02d:%02dZ", static_cast<long long>(y), m, d,
                static_cast<int>(rest / 3600), static_cast<int>(rest / 60 % 60), static_cast<int>(rest % 60));
  return text;
}

nlohmann::json NdjsonAnalytics::Line(const std::string& utc, const std::string& name, const AnalyticsParams& params) {
  nlohmann::json p = nlohmann::json::object();
  for (const auto& [key, value] : params) {
    // A float is widened to double, so its digits show the single-precision value: 0.1f is written
    // as 0.10000000149011612.
    if (const auto* i = std::get_if<std::int32_t>(&value)) p[key] = *i;
    else p[key] = static_cast<double>(std::get<float>(value));
  }
  return nlohmann::json{{"utc", utc}, {"event", name}, {"params", p}};
}

NdjsonAnalytics::NdjsonAnalytics(std::filesystem::path path, const Clock* clock)
    : path_(std::move(path)), clock_(clock) {
#ifndef __EMSCRIPTEN__
  if (!path_.empty()) writer_ = std::thread([this] { Run(); });
#endif
}

NdjsonAnalytics::~NdjsonAnalytics() {
#ifndef __EMSCRIPTEN__
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_one();
  if (writer_.joinable()) writer_.join();
#endif
}

void NdjsonAnalytics::Init() { LogAppEvent("_init", {}); }

void NdjsonAnalytics::ActivateApp() { LogAppEvent("_activateApp", {}); }

void NdjsonAnalytics::LogAppEvent(const std::string& name, const AnalyticsParams& params) {
  // Without a clock, events carry the time 1970-01-01T00:00:00Z.
  const std::int64_t now = clock_ ? clock_->NowUtc() : 0;
  nlohmann::json line = Line(UtcText(now), name, params);
  Write(line);
  events_.push_back(std::move(line));
  if (events_.size() > kKeptEvents) events_.pop_front();
  ++logged_;
}

void NdjsonAnalytics::Write(const nlohmann::json& line) {
  if (path_.empty()) return;
  // Names and keys come from the game; replace anything that is not UTF-8 all the same.
  std::string text = line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
#ifdef __EMSCRIPTEN__
  std::ofstream out(path_, std::ios::app | std::ios::binary);
  out << text << '\n';
  // The page's console shows them; under node they go to standard error, so they never
  // mix with the automation replies and the summary on standard output.
  EM_ASM(
      {
        var line = "analytics " + UTF8ToString($0);
        if (typeof process === "object" && process.versions && process.versions.node) console.error(line);
        else console.info(line);
      },
      text.c_str());
#else
  {
    std::lock_guard<std::mutex> lock(mutex_);
    queue_.push_back(std::move(text));
  }
  wake_.notify_one();
#endif
}

void NdjsonAnalytics::Run() {
  std::unique_lock<std::mutex> lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
    // Woken with nothing queued means stopping. Lines still queued at the stop are written first,
    // so destruction loses none of them unwritten in the queue.
    if (queue_.empty()) break;
    std::deque<std::string> batch;
    batch.swap(queue_);
    // Tells Flush() that the emptied queue is not yet on disk.
    busy_ = true;
    lock.unlock();
    std::ofstream out(path_, std::ios::app | std::ios::binary);
    for (const auto& text : batch) out << text << '\n';
    out.flush();
    const bool failed = !out;
    lock.lock();
    // A failed batch is not queued again, and only the first failure is logged.
    if (failed && !warned_) {
      warned_ = true;
      spdlog::warn("analytics: could not append to {}", path_.string());
    }
    busy_ = false;
    idle_.notify_all();
  }
  idle_.notify_all();
}

void NdjsonAnalytics::Flush() {
#ifndef __EMSCRIPTEN__
  std::unique_lock<std::mutex> lock(mutex_);
  idle_.wait(lock, [this] { return (queue_.empty() && !busy_) || !writer_.joinable(); });
#endif
}

}  // namespace ma
