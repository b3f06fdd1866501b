#pragma once
// Remote tuning values: one JSON object of key -> value, with typed lookups.
// A key that is absent, of the wrong type, unparsable, NaN or infinite reads as
// absent: 0, 0.0f, or the caller's default string.
//
// How each JSON value reads:
//
//   value                      GetInt                 GetFloat              GetString
//   integer                    saturated to int32     nearest float         its digits ("-12")
//   float (finite)             truncated toward 0,    nearest float;        shortest text that reads
//                              saturated to int32     beyond +-FLT_MAX:     back the same ("1.5",
//                                                     absent                "100.0", "1e+20")
//   string                     a whole decimal        a whole decimal       the string as it is
//                              integer ("-12");       number ("1.5",
//                              out of range:          "2e3"); read exactly
//                              saturated              like the same JSON
//                                                     number
//   bool, null, object, array  absent                 absent                absent
//
// In strings, blanks (space, tab, CR, LF) around the number and a leading "+" are
// allowed; anything else ("12abc", "0x10", "1,5", "") reads as absent, and so do "nan"
// and "inf". GetInt
// does not read "2.5" (not an integer) though it reads the number 2.5 as 2: a JSON
// number is always a number, a string has to spell one. Has() is true for any value
// except null.
//
// New documents may arrive from worker threads (a download) or the disk (a designer
// editing the file); they are handed over through Offer() and applied by Poll() on
// the main thread, between frames, which then fires the "updated" notification.

#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

// Only the name of the JSON type: the library itself stays out of every file that
// merely reads a value. Files that build or inspect documents include it themselves.
#include <nlohmann/json_fwd.hpp>

namespace ma {

class RemoteConfig {
 public:
  using Listener = std::function<void()>;

  RemoteConfig();
  ~RemoteConfig();
  RemoteConfig(const RemoteConfig&) = delete;
  RemoteConfig& operator=(const RemoteConfig&) = delete;

  int GetInt(const std::string& key) const;
  float GetFloat(const std::string& key) const;
  std::string GetString(const std::string& key, const std::string& fallback = "") const;
  bool Has(const std::string& key) const;
  const nlohmann::json& Document() const;

  // Subscribes to "updated"; returns an id for Unsubscribe. Listeners run on the main
  // thread, in subscription order. During a notification a listener may unsubscribe
  // itself or others (those not yet called are then skipped); listeners subscribed
  // during a notification are first called at the next one.
  int Subscribe(Listener listener);
  void Unsubscribe(int id);
  std::size_t listenerCount() const { return listeners_.size(); }

  // Main thread: replaces the document now and fires "updated". Non-objects are refused
  // (one warning line, the current values stay, returns false).
  bool Apply(nlohmann::json doc);
  // Any thread: queues a document for the next Poll(); a newer offer replaces an older one.
  void Offer(nlohmann::json doc);
  // Main thread, between frames: applies the newest offered document, if any.
  // Returns true when a document was applied.
  bool Poll();

 private:
  // The value under the key, or null when the key is absent or holds null.
  const nlohmann::json* Find(const std::string& key) const;

  // The current document and the newest offered one (with the lock that guards it).
  struct Documents;
  std::unique_ptr<Documents> docs_;
  std::vector<std::pair<int, Listener>> listeners_;
  int nextId_ = 1;
};

// A place new documents come from (a file on disk, an HTTP address). Each source
// offers what it reads to the RemoteConfig it was given.
class RemoteConfigSource {
 public:
  virtual ~RemoteConfigSource() = default;
  // Called on the main thread once per frame before RemoteConfig::Poll(); a source that
  // does its work on a worker thread may do nothing here.
  virtual void Tick() {}
};

}  // namespace ma
