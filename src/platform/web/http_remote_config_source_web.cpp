// Remote configuration over the browser's own HTTP stack (emscripten_fetch): the
// browser runs the request and calls back on the main thread between frames, so no
// worker thread is needed; what arrives is handed over through Offer() exactly as on
// the desktop, and RemoteConfig::Poll() applies it at the next frame.
// A relative address is the page's own server; http and https are the only schemes.

#include <emscripten/emscripten.h>
#include <emscripten/fetch.h>

#include <cstring>
#include <utility>

#include <spdlog/spdlog.h>

#include "platform/http/config_document.h"
#include "platform/http/http_remote_config_source.h"
#include "platform/json_input.h"

namespace ma {
namespace {


bool StartsWith(const std::string& text, const char* prefix) { return text.rfind(prefix, 0) == 0; }

// http(s), or a path on the page's server (no scheme before the first '/', '?' or '#').
bool FetchableUrl(const std::string& url) {
  if (StartsWith(url, "http://") || StartsWith(url, "https://")) return true;
  const std::size_t colon = url.find(':');
  return colon == std::string::npos || url.find_first_of("/?#") < colon;
}

}  // namespace

struct HttpRemoteConfigSource::Worker {
  Worker(std::string u, std::string c, RemoteConfig& cfg, HttpRemoteConfigOptions o)
      : url(std::move(u)), cacheFile(std::move(c)), config(cfg), options(o) {}

  void Start();
  void Finished(emscripten_fetch_t* fetch, bool transferred);
  void Accept(emscripten_fetch_t* fetch);

  static void OnSuccess(emscripten_fetch_t* fetch) { static_cast<Worker*>(fetch->userData)->Finished(fetch, true); }
  static void OnError(emscripten_fetch_t* fetch) { static_cast<Worker*>(fetch->userData)->Finished(fetch, false); }
  static void OnTimer(void* self) {
    auto* w = static_cast<Worker*>(self);
    w->timer = 0;
    w->Start();
  }

  const std::string url;
  const std::string cacheFile;
  RemoteConfig& config;
  const HttpRemoteConfigOptions options;

  emscripten_fetch_t* inFlight = nullptr;
  int timer = 0;          // the next refresh, when one is waiting
  bool stopping = false;  // being destroyed: a closed fetch reports nothing
  int finished = 0;
  int good = 0;
};

void HttpRemoteConfigSource::Worker::Start() {
  if (!FetchableUrl(url)) {
    spdlog::warn("remote config {}: only http and https addresses are fetched; keeping the current values", url);
    ++finished;
    return;
  }
  emscripten_fetch_attr_t attr;
  emscripten_fetch_attr_init(&attr);
  std::strcpy(attr.requestMethod, "GET");
  attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
  attr.timeoutMSecs = static_cast<unsigned long>(options.timeout.count());
  attr.userData = this;
  attr.onsuccess = &Worker::OnSuccess;
  attr.onerror = &Worker::OnError;
  inFlight = emscripten_fetch(&attr, url.c_str());
}

void HttpRemoteConfigSource::Worker::Finished(emscripten_fetch_t* fetch, bool transferred) {
  if (stopping) return;  // the destructor closes the fetch
  inFlight = nullptr;
  if (!transferred) {
    if (fetch->status == 0)
      spdlog::warn("remote config {}: no answer (network error, timeout or refused by the browser); keeping the "
                   "current values",
                   url);
    else
      spdlog::warn("remote config {}: HTTP status {}; keeping the current values", url, fetch->status);
  } else {
    Accept(fetch);
  }
  emscripten_fetch_close(fetch);
  ++finished;
  if (options.refreshInterval.count() > 0)
    timer = emscripten_set_timeout(&Worker::OnTimer, static_cast<double>(options.refreshInterval.count()), this);
}

void HttpRemoteConfigSource::Worker::Accept(emscripten_fetch_t* fetch) {
  if (fetch->status != 200) {
    spdlog::warn("remote config {}: HTTP status {}; keeping the current values", url, fetch->status);
    return;
  }
  if (fetch->numBytes > kMaxConfigDocumentBytes) {
    spdlog::warn("remote config {}: the answer exceeds {} bytes; keeping the current values", url, kMaxConfigDocumentBytes);
    return;
  }
  ParsedDocument parsed = ParseConfigDocument(std::string(fetch->data, static_cast<std::size_t>(fetch->numBytes)));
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
}

HttpRemoteConfigSource::HttpRemoteConfigSource(std::string url, std::string cacheFile, RemoteConfig& config,
                                               HttpRemoteConfigOptions options)
    : worker_(std::make_unique<Worker>(std::move(url), std::move(cacheFile), config, options)) {
  Worker& w = *worker_;
  OfferCachedDocument(w.cacheFile, config);
  w.Start();
}

HttpRemoteConfigSource::~HttpRemoteConfigSource() {
  worker_->stopping = true;
  if (worker_->timer != 0) emscripten_clear_timeout(worker_->timer);
  if (worker_->inFlight) emscripten_fetch_close(worker_->inFlight);
}

int HttpRemoteConfigSource::FinishedFetches() const { return worker_->finished; }
int HttpRemoteConfigSource::GoodFetches() const { return worker_->good; }

}  // namespace ma
