#pragma once
// Remote configuration fetched over HTTP(S) with libcurl on a worker thread.
//
// When made, the source offers the last good document from the cache file (if there is
// one), then fetches the address: a 200 answer holding a JSON object is offered to the
// RemoteConfig (its Poll() applies it) and saved as the new cache. Any other status, a
// network error, a timeout or a malformed body keeps the current values and logs one
// warning line. Certificates and host names are always checked; only http and https
// are spoken, and an https address is never redirected to plain http.
// The destructor stops a fetch in flight at once and joins the worker.

#include <chrono>
#include <memory>
#include <string>

#include "platform/services/remote_config.h"

namespace ma {

struct HttpRemoteConfigOptions {
  std::chrono::milliseconds timeout{5000};        // for the connection, and for the whole fetch
  std::chrono::milliseconds refreshInterval{0};   // between fetches; 0 fetches once
};

class HttpRemoteConfigSource : public RemoteConfigSource {
 public:
  // An empty cacheFile keeps no cache.
  HttpRemoteConfigSource(std::string url, std::string cacheFile, RemoteConfig& config,
                         HttpRemoteConfigOptions options = {});
  ~HttpRemoteConfigSource() override;
  HttpRemoteConfigSource(const HttpRemoteConfigSource&) = delete;
  HttpRemoteConfigSource& operator=(const HttpRemoteConfigSource&) = delete;

  // Fetches that have ended, whatever the outcome, and those that offered a document.
  int FinishedFetches() const;
  int GoodFetches() const;

 private:
  struct Worker;
  std::unique_ptr<Worker> worker_;
};

}  // namespace ma
