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
//
// Each document carries where it came from, and may be checked when it is applied: the
// game hands in a checker (the table of tuning keys) whose warnings stay with the
// document in force. The check only tells; the values read stay as the rules give them.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/base/signal.h"

// Only the name of the JSON type: the library itself stays out of every file that
// merely reads a value. Files that build or inspect documents include it themselves.
#include <nlohmann/json_fwd.hpp>

namespace ma {

// Where a document came from: "file", "http", "page" (the page's own server), "cache",
// "automation", or "built-in" while no document has arrived; `where` is the path or the
// address when there is one. Code that hands in documents itself (tests) says "direct".
struct DocumentOrigin {
  std::string source = "direct";
  std::string where;
};

// One problem the checker found in a document: the key (or the key a rule names), the
// value given and the value the game uses (as text), and one line that says it all.
struct DocumentWarning {
  std::string key;
  std::string given;
  std::string used;
  std::string message;
};

class RemoteConfig {
 public:
  using Listener = std::function<void()>;
  using Checker = std::function<std::vector<DocumentWarning>(const nlohmann::json& doc)>;

  // How one JSON value reads under each lookup (nullptr: absent), as in the table above.
  static int ReadInt(const nlohmann::json* value);
  static float ReadFloat(const nlohmann::json* value);
  static std::string ReadString(const nlohmann::json* value, const std::string& fallback);

  RemoteConfig();
  ~RemoteConfig();
  RemoteConfig(const RemoteConfig&) = delete;
  RemoteConfig& operator=(const RemoteConfig&) = delete;

  int GetInt(const std::string& key) const;
  float GetFloat(const std::string& key) const;
  std::string GetString(const std::string& key, const std::string& fallback = "") const;
  bool Has(const std::string& key) const;
  const nlohmann::json& Document() const;
  // Where the document in force came from, and what its check found.
  const DocumentOrigin& origin() const;
  const std::vector<DocumentWarning>& warnings() const;

  // The check run on every document applied from now on, before the listeners hear of
  // it; its warnings are logged, one line each.
  void SetChecker(Checker checker);
  // The names the game may look up. Once set, a lookup of any other name is logged as
  // an error (once per name) and remembered: a reader whose key is missing from the
  // table of tuning keys shows up in the tests and in the game's log.
  void SetKnownKeys(std::vector<std::string> keys);
  const std::vector<std::string>& unknownLookups() const;

  // Subscribes to "updated"; returns an id for Unsubscribe. Listeners run on the main
  // thread, in subscription order. During a notification a listener may unsubscribe
  // itself or others (those not yet called are then skipped); listeners subscribed
  // during a notification are first called at the next one.
  int Subscribe(Listener listener) { return static_cast<int>(updated_.Add(std::move(listener))); }
  void Unsubscribe(int id) { updated_.Remove(static_cast<std::uint64_t>(id)); }
  std::size_t listenerCount() const { return updated_.size(); }
  // The same notification for a listener that may go first: it is heard while the
  // Connection lives (a component keeps it as a member).
  [[nodiscard]] Connection Connect(Listener listener) { return updated_.Connect(std::move(listener)); }

  // Main thread: replaces the document now and fires "updated". Non-objects are refused
  // (one warning line, the current values stay, returns false).
  bool Apply(nlohmann::json doc, DocumentOrigin origin = {});
  // Any thread: queues a document for the next Poll(); a newer offer replaces an older one.
  void Offer(nlohmann::json doc, DocumentOrigin origin = {});
  // Main thread, between frames: applies the newest offered document, if any.
  // Returns true when a document was applied.
  bool Poll();

 private:
  // The value under the key, or null when the key is absent or holds null.
  const nlohmann::json* Find(const std::string& key) const;

  // The current document and the newest offered one (with the lock that guards it).
  struct Documents;
  std::unique_ptr<Documents> docs_;
  Signal<> updated_;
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
