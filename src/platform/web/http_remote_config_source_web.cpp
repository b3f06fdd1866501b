// Remote configuration over the browser's own HTTP stack: the page's fetch() runs the
// request and calls back on the main thread between frames, so no worker thread is
// needed; what arrives is handed over through Offer() exactly as on the desktop, and
// RemoteConfig::Poll() applies it at the next frame.
// The body is read as a stream and the read stops, and the request is dropped, once it
// passes kMaxConfigDocumentBytes: an endless or huge answer is never held whole, and
// only an answer within the limit is copied into the game's memory.
// A relative address is the page's own server; http and https are the only schemes.

#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <exception>
#include <filesystem>
#include <string>
#include <utility>

#include <spdlog/spdlog.h>

#include "platform/http/config_cache.h"
#include "platform/http/config_document.h"
#include "platform/http/http_remote_config_source.h"
#include "platform/base/json_input.h"

namespace ma {
namespace {

// How a fetch ended (ma_config_fetch_done's outcome).
enum FetchOutcome : int { kBodyRead = 0, kNoBody = 1, kTooLarge = 2 };

// Starts a fetch of `url`; returns its id. When it ends (once, unless cancelled first),
// the page calls ma_config_fetch_done(worker, id, status, outcome, bytes): status 0 when
// there was no answer (a network error, the timeout, no fetch in this browser), the HTTP
// status otherwise; a status other than 200 has no body. A body read whole waits in the
// page until ma_config_fetch_take copies it.
EM_JS(int, ma_config_fetch_start, (const char* url, double timeoutMs, double maxBytes, void* worker), {
  var all = Module.maConfigFetches || (Module.maConfigFetches = {next: 1, open: {}});
  var id = all.next++;
  var entry = {bytes: null, over: false, controller: typeof AbortController === 'function' ? new AbortController() : null};
  all.open[id] = entry;
  var report = function(status, outcome) {
    if (entry.over) return;
    entry.over = true;
    clearTimeout(entry.timer);
    if (outcome !== 0 && entry.controller) entry.controller.abort();
    Module['_ma_config_fetch_done'](worker, id, status, outcome, entry.bytes ? entry.bytes.length : 0);
    delete all.open[id];
  };
  if (typeof fetch !== 'function') {
    entry.timer = setTimeout(function() { report(0, 1); }, 0);
    return id;
  }
  entry.timer = setTimeout(function() { report(0, 1); }, timeoutMs);
  var options = {credentials: 'same-origin'};
  if (entry.controller) options.signal = entry.controller.signal;
  fetch(UTF8ToString(url), options).then(function(response) {
    if (entry.over) return;
    if (response.status !== 200) {
      report(response.status, 1);
      return;
    }
    var reader = response.body && response.body.getReader ? response.body.getReader() : null;
    if (!reader) {
      return response.arrayBuffer().then(function(buffer) {
        if (buffer.byteLength > maxBytes) return report(200, 2);
        entry.bytes = new Uint8Array(buffer);
        report(200, 0);
      });
    }
    var chunks = [];
    var size = 0;
    var pump = function() {
      return reader.read().then(function(r) {
        if (entry.over) return reader.cancel();
        if (r.done) {
          var bytes = new Uint8Array(size);
          var at = 0;
          chunks.forEach(function(c) { bytes.set(c, at); at += c.length; });
          entry.bytes = bytes;
          report(200, 0);
          return;
        }
        size += r.value.length;
        if (size > maxBytes) {
          chunks = [];
          reader.cancel().catch(function() {});
          report(200, 2);
          return;
        }
        chunks.push(r.value);
        return pump();
      });
    };
    return pump();
  }).catch(function() { report(0, 1); });
  return id;
});

// Copies the body of fetch `id` (`bytes` long, as reported) to `into` and lets it go.
EM_JS(void, ma_config_fetch_take, (int id, char* into, double bytes), {
  var entry = Module.maConfigFetches && Module.maConfigFetches.open[id];
  if (entry && entry.bytes && entry.bytes.length === bytes) HEAPU8.set(entry.bytes, into);
  if (entry) entry.bytes = null;
});

// Drops fetch `id`: it reports nothing afterwards.
EM_JS(void, ma_config_fetch_cancel, (int id), {
  var all = Module.maConfigFetches;
  var entry = all && all.open[id];
  if (!entry) return;
  entry.over = true;
  clearTimeout(entry.timer);
  if (entry.controller) entry.controller.abort();
  delete all.open[id];
});

// What the page's callback reaches: the source's worker.
struct FetchEnd {
  virtual void Finished(int id, int status, int outcome, double bytes) = 0;

 protected:
  ~FetchEnd() = default;
};

bool StartsWith(const std::string& text, const char* prefix) { return text.rfind(prefix, 0) == 0; }

// http(s), or a path on the page's server (no scheme before the first '/', '?' or '#').
bool FetchableUrl(const std::string& url) {
  if (StartsWith(url, "http://") || StartsWith(url, "https://")) return true;
  const std::size_t colon = url.find(':');
  return colon == std::string::npos || url.find_first_of("/?#") < colon;
}

}  // namespace

struct HttpRemoteConfigSource::Worker final : FetchEnd {
  Worker(std::string u, std::string c, RemoteConfig& cfg, HttpRemoteConfigOptions o)
      : url(std::move(u)), cacheFile(std::move(c)), config(cfg), options(o) {}

  void Start();
  void Finished(int id, int status, int outcome, double bytes) override;
  void Accept(const std::string& body);

  static void OnTimer(void* self) {
    auto* w = static_cast<Worker*>(self);
    w->timer = 0;
    w->Start();
  }

  const std::string url;
  const std::string cacheFile;
  RemoteConfig& config;
  const HttpRemoteConfigOptions options;

  int inFlight = 0;  // the page's id of the fetch under way, 0 when none
  int timer = 0;     // the next refresh, when one is waiting
  int finished = 0;
  int good = 0;
};

void HttpRemoteConfigSource::Worker::Start() {
  if (!FetchableUrl(url)) {
    spdlog::warn("remote config {}: only http and https addresses are fetched; keeping the current values", url);
    ++finished;
    return;
  }
  inFlight = ma_config_fetch_start(url.c_str(), static_cast<double>(options.timeout.count()),
                                   static_cast<double>(kMaxConfigDocumentBytes), static_cast<FetchEnd*>(this));
}

void HttpRemoteConfigSource::Worker::Finished(int id, int status, int outcome, double bytes) {
  if (id != inFlight) return;
  inFlight = 0;
  if (outcome == kTooLarge) {
    spdlog::warn("remote config {}: the answer exceeds {} bytes; keeping the current values", url, kMaxConfigDocumentBytes);
  } else if (outcome == kBodyRead && bytes <= static_cast<double>(kMaxConfigDocumentBytes)) {
    std::string body(static_cast<std::size_t>(bytes), '\0');
    ma_config_fetch_take(id, body.data(), bytes);
    Accept(body);
  } else if (status == 0) {
    spdlog::warn("remote config {}: no answer (network error, timeout or refused by the browser); keeping the "
                 "current values",
                 url);
  } else {
    spdlog::warn("remote config {}: HTTP status {}; keeping the current values", url, status);
  }
  ++finished;
  if (options.refreshInterval.count() > 0)
    timer = emscripten_set_timeout(&Worker::OnTimer, static_cast<double>(options.refreshInterval.count()), this);
}

void HttpRemoteConfigSource::Worker::Accept(const std::string& body) {
  ParsedDocument parsed = ParseConfigDocument(body);
  if (!parsed.doc) {
    spdlog::warn("remote config {}: malformed answer ({}); keeping the current values", url, parsed.error);
    return;
  }
  const std::string cacheText = DumpJson(*parsed.doc);
  // A relative address is the page's own server (the designer's tuning beside the page).
  const bool ownServer = !StartsWith(url, "http://") && !StartsWith(url, "https://");
  config.Offer(std::move(*parsed.doc), DocumentOrigin{ownServer ? "page" : "http", AddressForDisplay(url)});
  ++good;
  if (cacheFile.empty()) return;
  const std::string error = WriteFileAtomically(cacheFile, cacheText);
  if (!error.empty()) spdlog::warn("remote config cache: {}", error);
  else PruneConfigCaches(std::filesystem::path(cacheFile).parent_path(), cacheFile);
}

HttpRemoteConfigSource::HttpRemoteConfigSource(std::string url, std::string cacheFile, RemoteConfig& config,
                                               HttpRemoteConfigOptions options)
    : worker_(std::make_unique<Worker>(std::move(url), std::move(cacheFile), config, options)) {
  Worker& w = *worker_;
  OfferCachedDocument(w.cacheFile, config);
  w.Start();
}

HttpRemoteConfigSource::~HttpRemoteConfigSource() {
  if (worker_->timer != 0) emscripten_clear_timeout(worker_->timer);
  if (worker_->inFlight != 0) ma_config_fetch_cancel(worker_->inFlight);
}

int HttpRemoteConfigSource::FinishedFetches() const { return worker_->finished; }
int HttpRemoteConfigSource::GoodFetches() const { return worker_->good; }

}  // namespace ma

// The page's fetch has ended (see ma_config_fetch_start).
extern "C" EMSCRIPTEN_KEEPALIVE void ma_config_fetch_done(void* worker, int id, int status, int outcome,
                                                          double bytes) {
  try {
    static_cast<ma::FetchEnd*>(worker)->Finished(id, status, outcome, bytes);
  } catch (const std::exception& e) {
    spdlog::error("remote config: {}", e.what());
  }
}
