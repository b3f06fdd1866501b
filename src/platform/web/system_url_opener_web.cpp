// Web addresses open in a new browser tab. No process is started, so there is
// nothing to collect afterwards.

#include <emscripten/emscripten.h>

#include <spdlog/spdlog.h>

#include "platform/url_opener.h"

namespace ma {
namespace {

// With "noopener" the page gets no handle on the tab, so whether a popup blocker
// stopped it cannot be told; a tap or click just before lets it through.
EM_JS(void, ma_open_browser_tab, (const char* url), {
  window.open(UTF8ToString(url), '_blank', 'noopener,noreferrer');
});

}  // namespace

bool SystemUrlOpener::Open(const std::string& url) {
  if (!IsOpenableUrl(url)) {
    spdlog::warn("url: refused to open '{}' (only http and https addresses are opened)", url);
    return false;
  }
  ma_open_browser_tab(url.c_str());
  return true;
}

void SystemUrlOpener::Reap(bool) {}

SystemUrlOpener::~SystemUrlOpener() = default;

}  // namespace ma
