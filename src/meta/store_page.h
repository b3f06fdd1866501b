#pragma once
// Addresses the menus open: the game's store page is a configurable https prefix
// followed by the application identifier, encoded for a URL.

#include <string>

namespace ma {

// Percent-encodes everything but the unreserved characters A-Z a-z 0-9 - . _ ~.
std::string UrlEncode(const std::string& text);

// The store page, or empty when the prefix is not an https address (the page is then
// not opened).
std::string StorePageUrl(const std::string& prefix, const std::string& applicationIdentifier);

}  // namespace ma
