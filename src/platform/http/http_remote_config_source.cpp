/*
 * Fetches a configuration document on a worker thread and offers it to RemoteConfig. The
 * constructor offers the cached document first, then starts the thread, which loops in Run:
 * FetchOnce sets up a request, Transfer drives it, and a good answer is offered and then written
 * to the cache. The owner's thread and the worker share the stop flag, the two counters and the
 * multi handle. Destruction sets the flag, wakes the worker from either of its two waits and joins
 * it, so the RemoteConfig must outlive the source.
 */
#include "platform/http/http_remote_config_source.h"

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <cstdio>
#include <filesystem>
#include <mutex>
#include <thread>
#include <utility>

#include <curl/curl.h>
#include <spdlog/spdlog.h>

#include "platform/http/config_cache.h"
#include "platform/http/config_document.h"
#include "platform/http/curl_global.h"
#include "platform/base/json_input.h"

namespace ma {

// Owning handles of libcurl's multi and easy handles (outside the file's anonymous
// namespace: the worker below holds one).
struct CurlMultiDeleter {
  void operator()(CURLM* multi) const { curl_multi_cleanup(multi); }
};
struct CurlEasyDeleter {
  void operator()(CURL* easy) const { curl_easy_cleanup(easy); }
};
using CurlMultiHandle = std::unique_ptr<CURLM, CurlMultiDeleter>;
using CurlEasyHandle = std::unique_ptr<CURL, CurlEasyDeleter>;

namespace {

constexpr long kMaxRedirects = 3;
// How long the worker sleeps in libcurl between checks of its stop flag when nothing
// wakes it; the destructor wakes it at once.
constexpr int kPollMs = 1000;

struct Body {
  std::string text;
  bool tooLarge = false;
};

// libcurl calls this for each piece of the body as it arrives, so the limit is checked against the
// running total before anything is appended. A body of exactly kMaxConfigDocumentBytes passes. The
// flag lets FetchOnce tell this refusal from other write errors.
size_t CollectBody(char* data, size_t size, size_t count, void* user) {
  auto* body = static_cast<Body*>(user);
  const size_t bytes = size * count;
  if (body->text.size() + bytes > kMaxConfigDocumentBytes) {
    body->tooLarge = true;
    return 0;  // makes libcurl end the transfer with a write error
  }
  body->text.append(data, bytes);
  return bytes;
}

bool StartsWith(const std::string& text, const char* prefix) {
  return text.rfind(prefix, 0) == 0;
}

}  // namespace

// Lives on the heap behind worker_, so the address that the thread captures stays valid until the
// source's destructor has joined it.
struct HttpRemoteConfigSource::Worker {
  Worker(std::string u, std::string c, RemoteConfig& cfg, HttpRemoteConfigOptions o)
      : url(std::move(u)), cacheFile(std::move(c)), config(cfg), options(o) {}

  void Run();
  void FetchOnce();
  // Runs the transfer until it ends or the source is being destroyed; false when stopped.
  // A failure of libcurl's own machinery is put into `result` and `errorText`.
  bool Transfer(CURL* easy, CURLcode& result, char* errorText);
  void Stop();

  const std::string url;
  const std::string cacheFile;
  RemoteConfig& config;
  const HttpRemoteConfigOptions options;

  // Kept across fetches, while each fetch makes its own easy handle. Once the thread runs, only
  // the worker drives it; the other thread only calls curl_multi_wakeup.
  CurlMultiHandle multi;
  std::atomic<bool> stopping{false};
  std::mutex mutex;
  std::condition_variable wake;
  std::atomic<int> finished{0};
  std::atomic<int> good{0};
  std::thread thread;
};

void HttpRemoteConfigSource::Worker::Run() {
  for (;;) {
    FetchOnce();
    // Counted after FetchOnce returns, so by then a good document has been offered and its cache
    // write attempted. Failed and stopped fetches count too.
    finished.fetch_add(1);
    if (options.refreshInterval.count() <= 0) return;
    std::unique_lock<std::mutex> lock(mutex);
    // The wait starts when a fetch ends, so a slow answer pushes the next one back. The predicate
    // is tested before sleeping, so a stop that came during the fetch returns at once.
    if (wake.wait_for(lock, options.refreshInterval, [this] { return stopping.load(); })) return;
  }
}

void HttpRemoteConfigSource::Worker::FetchOnce() {
  // The buffers outlive the handle that writes into them.
  Body body;
  // Zeroed so that an empty text means libcurl gave no details; the warning then falls back to
  // curl_easy_strerror.
  char errorText[CURL_ERROR_SIZE] = {};
  CurlEasyHandle easy(curl_easy_init());
  if (!easy) {
    spdlog::warn("remote config {}: cannot make a libcurl handle", url);
    return;
  }
  const long timeoutMs = static_cast<long>(options.timeout.count());
  CURL* e = easy.get();
  curl_easy_setopt(e, CURLOPT_URL, url.c_str());
  curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, StartsWith(url, "https:") ? "https" : "http,https");
  curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(e, CURLOPT_MAXREDIRS, kMaxRedirects);
  curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
  curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, timeoutMs);
  curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, timeoutMs);
  // Keeps libcurl from using signals for its timeouts, which is needed in a program with several
  // threads.
  curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, CollectBody);
  curl_easy_setopt(e, CURLOPT_WRITEDATA, &body);
  curl_easy_setopt(e, CURLOPT_ERRORBUFFER, errorText);

  CURLcode result = CURLE_OK;
  if (!Transfer(e, result, errorText)) return;  // being destroyed: nothing to report

  if (result != CURLE_OK) {
    if (body.tooLarge) {
      spdlog::warn("remote config {}: the answer exceeds {} bytes; keeping the current values", url,
                   kMaxConfigDocumentBytes);
    } else {
      spdlog::warn("remote config {}: {}; keeping the current values", url,
                   errorText[0] != '\0' ? errorText : curl_easy_strerror(result));
    }
    return;
  }
  long status = 0;
  curl_easy_getinfo(e, CURLINFO_RESPONSE_CODE, &status);
  // libcurl reports a 404 or 500 as a successful transfer here, so the status needs its own check.
  // After redirects it is the status of the last answer.
  if (status != 200) {
    spdlog::warn("remote config {}: HTTP status {}; keeping the current values", url, status);
    return;
  }
  ParsedDocument parsed = ParseConfigDocument(body.text);
  if (!parsed.doc) {
    spdlog::warn("remote config {}: malformed answer ({}); keeping the current values", url, parsed.error);
    return;
  }
  // Made before the document is moved into Offer. The cache thus holds the parsed object written
  // out again, not the bytes received, and a malformed answer never reaches it.
  const std::string cacheText = DumpJson(*parsed.doc);
  config.Offer(std::move(*parsed.doc), DocumentOrigin{"http", AddressForDisplay(url)});
  // Counted before the cache is written, so a good fetch can be visible while its file is still
  // the old one; FinishedFetches rises only afterwards.
  good.fetch_add(1);
  if (!cacheFile.empty()) {
    const std::string error = WriteFileAtomically(cacheFile, cacheText);
    if (!error.empty()) spdlog::warn("remote config cache: {}", error);
    else PruneConfigCaches(std::filesystem::path(cacheFile).parent_path(), cacheFile);
  }
}

// Alternates curl_multi_perform, which does what it can without blocking, with curl_multi_poll,
// which sleeps until there is traffic, a wakeup or kPollMs has passed. A plain curl_easy_perform
// would give Stop no such way to interrupt the wait.
bool HttpRemoteConfigSource::Worker::Transfer(CURL* easy, CURLcode& result, char* errorText) {
  if (curl_multi_add_handle(multi.get(), easy) != CURLM_OK) {
    result = CURLE_FAILED_INIT;
    return !stopping.load();
  }
  bool done = false;
  while (!done && !stopping.load()) {
    int running = 0;
    CURLMcode code = curl_multi_perform(multi.get(), &running);
    if (code == CURLM_OK && running == 0) {
      int left = 0;
      while (CURLMsg* msg = curl_multi_info_read(multi.get(), &left)) {
        // The result is copied out here because the message is no longer valid once the handle is
        // removed below.
        if (msg->msg == CURLMSG_DONE && msg->easy_handle == easy) result = msg->data.result;
      }
      done = true;
      continue;
    }
    if (code == CURLM_OK) code = curl_multi_poll(multi.get(), nullptr, 0, kPollMs, nullptr);
    if (code != CURLM_OK) {
      std::snprintf(errorText, CURL_ERROR_SIZE, "%s", curl_multi_strerror(code));
      result = CURLE_FAILED_INIT;
      done = true;
    }
  }
  // Runs on the stopped path as well: the easy handle must leave the multi handle before FetchOnce
  // destroys it.
  curl_multi_remove_handle(multi.get(), easy);
  return done;
}

void HttpRemoteConfigSource::Worker::Stop() {
  {
    // The flag changes under the mutex, so it cannot slip in between the worker's test of it and
    // its going to sleep, which would lose the notification and leave the join waiting for a whole
    // refresh interval.
    std::lock_guard<std::mutex> lock(mutex);
    stopping.store(true);
  }
  wake.notify_all();
  // Ends a curl_multi_poll in progress, or makes the next one return at once if none is running.
  curl_multi_wakeup(multi.get());
}

HttpRemoteConfigSource::HttpRemoteConfigSource(std::string url, std::string cacheFile, RemoteConfig& config,
                                               HttpRemoteConfigOptions options)
    : worker_(std::make_unique<Worker>(std::move(url), std::move(cacheFile), config, options)) {
  Worker& w = *worker_;
  // Offered on the caller's thread before the worker exists, so the cached document always comes
  // ahead of a fetched one. It is offered even when libcurl then fails to start.
  OfferCachedDocument(w.cacheFile, config);
  if (!EnsureCurlGlobalInit()) return;
  w.multi.reset(curl_multi_init());
  if (!w.multi) {
    spdlog::warn("remote config {}: cannot make a libcurl handle", w.url);
    return;
  }
  // Started last, when the multi handle is in place. On the early returns above no thread exists
  // and both counters stay 0.
  w.thread = std::thread([&w] { w.Run(); });
}

HttpRemoteConfigSource::~HttpRemoteConfigSource() {
  // Not joinable means that the constructor returned early. A thread that finished its single
  // fetch is still joinable and must be joined, since destroying a joinable std::thread terminates
  // the program.
  if (worker_->thread.joinable()) {
    worker_->Stop();
    worker_->thread.join();
  }
}

int HttpRemoteConfigSource::FinishedFetches() const { return worker_->finished.load(); }
int HttpRemoteConfigSource::GoodFetches() const { return worker_->good.load(); }

}  // namespace ma
