/*
 * Starts libcurl once per process through a static object that remembers the result code; later
 * calls return that same result, so a failed start is not retried.
 */
#include "platform/http/curl_global.h"

#include <curl/curl.h>
#include <spdlog/spdlog.h>

namespace ma {
namespace {

class CurlGlobal {
 public:
  CurlGlobal() : code_(curl_global_init(CURL_GLOBAL_DEFAULT)) {
    if (code_ != CURLE_OK) spdlog::error("libcurl could not start: {}", curl_easy_strerror(code_));
  }
  ~CurlGlobal() {
    // Only a successful init is paired with a cleanup.
    if (code_ == CURLE_OK) curl_global_cleanup();
  }
  CurlGlobal(const CurlGlobal&) = delete;
  CurlGlobal& operator=(const CurlGlobal&) = delete;

  bool ok() const { return code_ == CURLE_OK; }

 private:
  CURLcode code_;
};

}  // namespace

bool EnsureCurlGlobalInit() {
  // A function-local static: built once, thread-safely, on first use.
  static const CurlGlobal global;
  return global.ok();
}

}  // namespace ma
