#pragma once
// The desktop's replay window: this same program started again on a replay file
// (posix_spawn with an argument vector, never a shell). The game's own window stays
// where it was and pauses while it is not focused; closing the replay's window
// returns to it. The children are collected so no zombie stays behind.

#include <filesystem>
#include <string>
#include <vector>

namespace ma {

class ReplayWindowLauncher {
 public:
  ReplayWindowLauncher() = default;
  ~ReplayWindowLauncher();
  ReplayWindowLauncher(const ReplayWindowLauncher&) = delete;
  ReplayWindowLauncher& operator=(const ReplayWindowLauncher&) = delete;

  // Opens the replay in a window of its own; false (logged) when it cannot start.
  bool Launch(const std::filesystem::path& replay, const std::filesystem::path& dataDir, const std::string& logLevel);
  // Collects the replay windows that were closed.
  void Reap();
  // Whether a replay window is open now.
  bool open() { Reap(); return !children_.empty(); }

 private:
  std::vector<int> children_;
};

}  // namespace ma
