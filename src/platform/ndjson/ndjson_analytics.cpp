/*
 * Turns each logged event into a JSON object, keeps the latest in memory and, when a path is set,
 * appends each to a file. LogAppEvent takes the time, Line builds the object and Write serialises
 * it. On the desktop the text then goes to a worker queue whose handler, Append, joins a batch
 * into one string; the web build appends on the spot. Only text crosses to the writer, so the
 * deque and the counter stay with the caller. Lines that fail to append are not tried again.
 */
#include "platform/ndjson/ndjson_analytics.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include <spdlog/spdlog.h>

#include "platform/services/clock.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace ma {
namespace {

// Days since 1970-01-01 to a civil date (proleptic Gregorian).
void CivilFromDays(std::int64_t z, std::int64_t& y, unsigned& m, unsigned& d) {
  // Counts from 1 March of year 0, so a leap day falls at the end of its year. Day 0 becomes
  // 719468: era 4, doe 135080, yoe 369, doy 306, mp 10, which gives 1 January and, after the last
  // step, 1970.
  z += 719468;
  // Division truncates toward zero, so negative days are shifted first to round down: z = -1 gives
  // era -1 and doe 146096.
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

std::string AppendToRegularFile(const std::filesystem::path& path, const std::string& text) {
  // Non-blocking, so a FIFO at the path cannot hold the writer (and the game at exit)
  // until someone reads it; for a regular file the flag changes nothing.
  const int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC | O_NONBLOCK | O_NOCTTY, 0666);
  if (fd < 0) {
    // Saved first, as stat may overwrite errno.
    const int error = errno;
    struct stat info {};
    if (::stat(path.c_str(), &info) == 0 && !S_ISREG(info.st_mode)) return "not a regular file";
    return std::strerror(error);
  }
  std::string problem;
  struct stat info {};
  // Asks the descriptor, not the path: a device, or a FIFO that has a reader, opens without error
  // and is refused here.
  if (::fstat(fd, &info) != 0) {
    problem = std::strerror(errno);
  } else if (!S_ISREG(info.st_mode)) {
    problem = "not a regular file";
  } else {
    // A write may take only part of the text, so the loop goes on from what was taken. Empty text
    // writes nothing but still leaves the file made.
    for (std::size_t done = 0; done < text.size();) {
      const ::ssize_t wrote = ::write(fd, text.data() + done, text.size() - done);
      if (wrote < 0 && errno == EINTR) continue;
      if (wrote <= 0) {
        problem = wrote < 0 ? std::strerror(errno) : "nothing written";
        break;
      }
      done += static_cast<std::size_t>(wrote);
    }
  }
  ::close(fd);
  return problem;
}

std::string NdjsonAnalytics::UtcText(std::int64_t seconds) {
  std::int64_t days = seconds / 86400;
  std::int64_t rest = seconds % 86400;
  // The remainder takes the sign of the dividend: -1 becomes second 86399 of day -1,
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
    // The integer stays an integer in the JSON; a float is widened to double, so 0.1f shows its
    // full digits, 0.10000000149011612.
    if (const auto* i = std::get_if<std::int32_t>(&value)) p[key] = *i;
    else p[key] = static_cast<double>(std::get<float>(value));
  }
  return nlohmann::json{{"utc", utc}, {"event", name}, {"params", p}};
}

NdjsonAnalytics::NdjsonAnalytics(std::filesystem::path path, const Clock* clock)
    : path_(std::move(path)), clock_(clock) {
#ifndef __EMSCRIPTEN__
  // Without a path there is no writer; Write tests the same condition before it uses writer_.
  if (!path_.empty()) {
    WorkerQueueOptions options;
    options.onStop = WorkerQueueStop::Drain;
    options.batches = true;
    writer_ =
        std::make_unique<WorkerQueue<std::string>>([this](std::vector<std::string>& lines) { Append(lines); }, options);
  }
#endif
}

NdjsonAnalytics::~NdjsonAnalytics() {
#ifndef __EMSCRIPTEN__
  // Stopped while the members that Append and Warn use still exist.
  if (writer_) writer_->Stop();
#endif
}

void NdjsonAnalytics::Init() { LogAppEvent("_init", {}); }

void NdjsonAnalytics::ActivateApp() { LogAppEvent("_activateApp", {}); }

void NdjsonAnalytics::LogAppEvent(const std::string& name, const AnalyticsParams& params) {
  // Without a clock each line reads 1970-01-01T00:00:00Z.
  const std::int64_t now = clock_ ? clock_->NowUtc() : 0;
  nlohmann::json line = Line(UtcText(now), name, params);
  // Must come before the move below, which empties the line.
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
  if (const std::string problem = AppendToRegularFile(path_, text + '\n'); !problem.empty()) Warn(problem);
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
  writer_->Post(std::move(text));
#endif
}

void NdjsonAnalytics::Append(std::vector<std::string>& lines) {
  std::string text;
  for (const auto& line : lines) text.append(line).append(1, '\n');
  if (const std::string problem = AppendToRegularFile(path_, text); !problem.empty()) Warn(problem);
}

void NdjsonAnalytics::Warn(const std::string& problem) {
  // Later failures stay silent, though appending is still tried.
  if (warned_) return;
  warned_ = true;
  spdlog::warn("analytics: cannot append to {} ({})", path_.string(), problem);
}

void NdjsonAnalytics::Flush() {
#ifndef __EMSCRIPTEN__
  if (writer_) writer_->Drain();
#endif
}

}  // namespace ma
