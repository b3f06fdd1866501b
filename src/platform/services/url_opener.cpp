#include "platform/services/url_opener.h"

#include <spdlog/spdlog.h>

namespace ma {

bool IsOpenableUrl(const std::string& url) {
  std::string rest;
  if (url.rfind("https://", 0) == 0) rest = url.substr(8);
  else if (url.rfind("http://", 0) == 0) rest = url.substr(7);
  else return false;
  for (unsigned char ch : url)
    if (ch <= 0x20 || ch == 0x7F) return false;
  // The host: what comes before any path, query or fragment, after any "user@", and
  // before any ":port" (an IPv6 host sits in brackets).
  std::string host = rest.substr(0, rest.find_first_of("/?#"));
  if (const auto at = host.rfind('@'); at != std::string::npos) host.erase(0, at + 1);
  if (!host.empty() && host[0] == '[') {
    const auto close = host.find(']');
    return close != std::string::npos && close > 1;
  }
  host = host.substr(0, host.find(':'));
  return !host.empty();
}

bool RecordingUrlOpener::Open(const std::string& url) {
  if (!IsOpenableUrl(url)) {
    spdlog::warn("url: refused to open '{}' (only http and https addresses are opened)", url);
    return false;
  }
  opened.push_back(url);
  return true;
}

}  // namespace ma
