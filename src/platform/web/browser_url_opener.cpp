// No process is started, so there is nothing to collect afterwards.

#include "platform/web/browser_url_opener.h"

#include <emscripten/emscripten.h>

#include <spdlog/spdlog.h>


namespace ma {
namespace {

// With "noopener" the page gets no handle on the tab, so whether a popup blocker
// stopped it cannot be told; a tap or click just before lets it through.
EM_JS(void, ma_open_browser_tab, (const char* url), {
  window.open(UTF8ToString(url), '_blank', 'noopener,noreferrer');
});

}  // namespace

bool BrowserUrlOpener::Open(const std::string& url) {
  if (!IsOpenableUrl(url)) {
    spdlog::warn("url: refused to open '{}' (only http and https addresses are opened)", url);
    return false;
  }
  ma_open_browser_tab(url.c_str());
  return true;
}

}  // namespace ma
