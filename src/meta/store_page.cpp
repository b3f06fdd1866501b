/*
 * Builds the store page address and gives an empty string when any check fails.
 */
#include "meta/store_page.h"

#include "platform/services/url_opener.h"

namespace ma {

std::string UrlEncode(const std::string& text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(text.size());
  // Unsigned bytes keep c >> 4 within kHex: 0xC3 gives "%C3".
  for (unsigned char c : text) {
    const bool unreserved = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
                            c == '.' || c == '_' || c == '~';
    if (unreserved) {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 0x0F];
    }
  }
  return out;
}

std::string StorePageUrl(const std::string& prefix, const std::string& applicationIdentifier) {
  if (prefix.rfind("https://", 0) != 0) return {};
  std::string url = prefix + UrlEncode(applicationIdentifier);
  // The prefix goes in unencoded, so the joined address is checked as a whole.
  return IsOpenableUrl(url) ? url : std::string();
}

}  // namespace ma
