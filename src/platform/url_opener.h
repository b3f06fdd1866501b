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

// Desktop: xdg-open through posix_spawnp with an argument vector (never a shell).
class SystemUrlOpener : public UrlOpener {
 public:
  ~SystemUrlOpener() override;
  bool Open(const std::string& url) override;

 private:
  void Reap(bool wait);
  std::vector<int> children_;  // xdg-open processes not yet collected
};

// Tests and headless runs: remembers what was asked.
class RecordingUrlOpener : public UrlOpener {
 public:
  bool Open(const std::string& url) override;
  std::vector<std::string> opened;
};

}  // namespace ma
