#pragma once
// The web version's URL opener: the address opens in a new browser tab.

#include <string>

#include "platform/services/url_opener.h"

namespace ma {

class BrowserUrlOpener : public UrlOpener {
 public:
  bool Open(const std::string& url) override;
};

}  // namespace ma
