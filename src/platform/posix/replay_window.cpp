/*
 * Starts this program again as a separate process to show a replay. Launch has Reap drop the
 * children that have ended, refuses while one is left, and records the new pid for later calls.
 */
#include "platform/posix/replay_window.h"

#include <spawn.h>
#include <sys/wait.h>

#include <spdlog/spdlog.h>

extern char** environ;

namespace ma {

bool ReplayWindowLauncher::Launch(const std::filesystem::path& replay, const std::filesystem::path& dataDir,
                                  const std::string& logLevel) {
  Reap();
  if (!children_.empty()) return false;  // one replay window at a time
  std::string program = "/proc/self/exe";
  // The argument vector needs writable char pointers, so these strings must live until the spawn
  // returns.
  std::string replayArg = replay.string(), dirArg = dataDir.string(), levelArg = logLevel;
  std::string r = "--replay", d = "--data-dir", l = "--log-level";
  std::vector<char*> argv{program.data(), r.data(), replayArg.data(), d.data(), dirArg.data(),
                          l.data(),       levelArg.data(), nullptr};
  pid_t pid = 0;
  const int rc = posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ);
  // posix_spawn returns the error number itself rather than setting errno.
  if (rc != 0) {
    spdlog::warn("replay: could not open a window for {} (error {})", replayArg, rc);
    return false;
  }
  children_.push_back(pid);
  spdlog::info("replay: watching {}", replayArg);
  return true;
}

void ReplayWindowLauncher::Reap() {
  std::vector<int> running;
  for (int pid : children_) {
    int status = 0;
    // WNOHANG gives 0 while the child runs; a pid or an error drops it from the list.
    if (waitpid(pid, &status, WNOHANG) == 0) running.push_back(pid);
  }
  children_.swap(running);
}

// A replay window still open when the game closes stays open on its own.
ReplayWindowLauncher::~ReplayWindowLauncher() { Reap(); }

}  // namespace ma
