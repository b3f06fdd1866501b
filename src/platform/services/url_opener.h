#pragma once
// Opens web addresses in the player's browser. Only http and https addresses are
// opened; anything else is refused with a log line.

#include <string>
#include <vector>

namespace ma {

class UrlOpener {
 public:
  virtual ~UrlOpener() = default;
  // Returns true when the address was handed to the browser.
  virtual bool Open(const std::string& url) = 0;
};

// Whether an address may be opened: http:// or https:// with a host, no spaces or
// control characters.
bool IsOpenableUrl(const std::string& url);

// The player's browser: SystemUrlOpener (platform/posix/) on the desktop,
// BrowserUrlOpener (platform/web/) in the web version; the app picks one.

// Tests and headless runs: remembers what was asked.
class RecordingUrlOpener : public UrlOpener {
 public:
  bool Open(const std::string& url) override;
  std::vector<std::string> opened;
};

}  // namespace ma
