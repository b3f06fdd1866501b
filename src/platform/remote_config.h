#pragma once
// Remote tuning values: one JSON object of key -> value, with typed lookups.
// A key that is absent, of the wrong type, unparsable, NaN or infinite reads as
// absent: 0, 0.0f, or the caller's default string.
//
// New documents may arrive from worker threads (a download) or the disk (a designer
// editing the file); they are handed over through Offer() and applied by Poll() on
// the main thread, between frames, which then fires the "updated" notification.

#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace ma {

class RemoteConfig {
 public:
  using Listener = std::function<void()>;

  int GetInt(const std::string& key) const;
  float GetFloat(const std::string& key) const;
  std::string GetString(const std::string& key, const std::string& fallback = "") const;
  bool Has(const std::string& key) const;
  const nlohmann::json& Document() const { return doc_; }

  // Subscribes to "updated"; returns an id for Unsubscribe. Listeners run on the main thread.
  int Subscribe(Listener listener);
  void Unsubscribe(int id);

  // Main thread: replaces the document now and fires "updated". Non-objects are refused.
  bool Apply(nlohmann::json doc);
  // Any thread: queues a document for the next Poll().
  void Offer(nlohmann::json doc);
  // Main thread, between frames: applies the newest offered document, if any.
  // Returns true when a document was applied.
  bool Poll();

 private:
  std::optional<std::string> RawString(const std::string& key) const;

  nlohmann::json doc_ = nlohmann::json::object();
  std::vector<std::pair<int, Listener>> listeners_;
  int nextId_ = 1;
  std::mutex offerMutex_;
  std::optional<nlohmann::json> offered_;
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
