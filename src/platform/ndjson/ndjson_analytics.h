#pragma once
// The analytics SDK as a local sink: every event becomes one JSON line
//   {"utc":"2026-12-25T01:15:27Z","event":"ClickPlay","params":{"Click":1}}
// (integers as integers, floats with a decimal point) appended to a file. The line is
// made on the main thread and handed to a writer thread, so a slow disk never holds up
// a frame; in the web build, which has no threads, it is appended at once to the data
// folder (kept in the browser's IndexedDB) and written to the browser console.
//
// Only a regular file (or none, which is made) is written: anything else at the path (a
// FIFO, a folder, a device) is refused with one warning, and the events stay in memory.
//
// It needs no handshake, so it counts as initialised from its creation; Init() and
// ActivateApp() are recorded as lines of their own ("_init", "_activateApp").

#include <cstddef>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/base/worker_queue.h"
#include "platform/services/analytics.h"

namespace ma {

class Clock;

// Appends `text` to the regular file at `path`, making it when missing; never waits on
// a FIFO. Empty when done, else why not (anything but a regular file: "not a regular
// file").
std::string AppendToRegularFile(const std::filesystem::path& path, const std::string& text);

class NdjsonAnalytics : public AnalyticsSdk {
 public:
  // An empty path keeps the events in memory only.
  NdjsonAnalytics(std::filesystem::path path, const Clock* clock);
  ~NdjsonAnalytics() override;
  NdjsonAnalytics(const NdjsonAnalytics&) = delete;
  NdjsonAnalytics& operator=(const NdjsonAnalytics&) = delete;

  bool IsInitialized() const override { return true; }
  void Init() override;
  void ActivateApp() override;
  void LogAppEvent(const std::string& name, const AnalyticsParams& params) override;

  // The last lines of this run, oldest first: at most kKeptEvents of them (the file has
  // every one), so a long session does not hold every event it ever logged.
  static constexpr std::size_t kKeptEvents = 1000;
  const std::deque<nlohmann::json>& events() const { return events_; }
  // How many lines this run has logged in all.
  std::uint64_t logged() const { return logged_; }
  // Waits until every line so far is on disk (the destructor, too, writes every line
  // still queued).
  void Flush();
  const std::filesystem::path& path() const { return path_; }

  static nlohmann::json Line(const std::string& utc, const std::string& name, const AnalyticsParams& params);
  // "YYYY-MM-DDTHH:MM:SSZ" for whole seconds since 1970.
  static std::string UtcText(std::int64_t seconds);

 private:
  void Write(const nlohmann::json& line);
  // Logs the first failure to append; on the writer thread on the desktop.
  void Warn(const std::string& problem);
  // The writer thread's part: every waiting line in one append.
  void Append(std::vector<std::string>& lines);

  std::filesystem::path path_;
  const Clock* clock_;
  std::deque<nlohmann::json> events_;
  std::uint64_t logged_ = 0;
  bool warned_ = false;
#ifndef __EMSCRIPTEN__
  // Last: its thread ends, having written every queued line, before the state above goes.
  std::unique_ptr<WorkerQueue<std::string>> writer_;
#endif
};

}  // namespace ma
