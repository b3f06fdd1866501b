#pragma once
// The desktop's URL opener: xdg-open through posix_spawnp with an argument vector
// (never a shell); the processes are collected so no zombie stays behind.

#include <string>
#include <vector>

#include "platform/services/url_opener.h"

namespace ma {

class SystemUrlOpener : public UrlOpener {
 public:
  SystemUrlOpener() = default;
  ~SystemUrlOpener() override;
  SystemUrlOpener(const SystemUrlOpener&) = delete;
  SystemUrlOpener& operator=(const SystemUrlOpener&) = delete;
  bool Open(const std::string& url) override;

 private:
  void Reap(bool wait);
  std::vector<int> children_;  // xdg-open processes not yet collected
};

}  // namespace ma
