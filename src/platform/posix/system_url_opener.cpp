/*
 * Hands an accepted URL to xdg-open as a single argument and keeps the child's pid until it has
 * been collected: each successful Open sweeps the finished ones, and the destructor waits for the
 * rest.
 */
#include "platform/posix/system_url_opener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <spdlog/spdlog.h>


extern char** environ;

namespace ma {

bool SystemUrlOpener::Open(const std::string& url) {
  if (!IsOpenableUrl(url)) {
    spdlog::warn("url: refused to open '{}' (only http and https addresses are opened)", url);
    return false;
  }
  std::string program = "xdg-open";
  std::vector<char*> argv{program.data(), const_cast<char*>(url.c_str()), nullptr};
  pid_t pid = 0;
  const int rc = posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ);
  if (rc != 0) {
    spdlog::warn("url: could not start xdg-open for '{}' (error {})", url, rc);
    return false;
  }
  children_.push_back(pid);
  Reap(false);
  return true;
}

// xdg-open hands the address over and exits; collect it so no zombie stays behind.
void SystemUrlOpener::Reap(bool wait) {
  std::vector<int> running;
  for (int pid : children_) {
    int status = 0;
    // With WNOHANG, 0 means still running; any other result, an error included, drops the pid.
    if (waitpid(pid, &status, wait ? 0 : WNOHANG) == 0) running.push_back(pid);
  }
  children_.swap(running);
}

SystemUrlOpener::~SystemUrlOpener() { Reap(true); }

}  // namespace ma
