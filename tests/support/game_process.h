#pragma once
// Runs the real game binary for end-to-end tests and talks the automation protocol
// with it over pipes.

#include <sys/types.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace ma::test {

class GameProcess {
 public:
  // Starts MA_GAME_BINARY with the given arguments; with xvfb, inside a virtual X
  // display of 1280 × 720 (xvfb-run).
  // With stderrFile, the game's standard error goes to that file.
  explicit GameProcess(const std::vector<std::string>& args, const std::vector<std::string>& env = {},
                       bool xvfb = false, const std::string& stderrFile = {});
  ~GameProcess();
  GameProcess(const GameProcess&) = delete;
  GameProcess& operator=(const GameProcess&) = delete;

  // Sends one line and reads one reply line (parsed; a non-JSON reply fails the test).
  nlohmann::json Send(const std::string& line);
  nlohmann::json Send(const char* line) { return Send(std::string(line)); }
  nlohmann::json SendJson(const nlohmann::json& command) { return Send(command.dump()); }
  // The `find` command's reply for the object of that name.
  nlohmann::json Find(const std::string& name) { return SendJson({{"cmd", "find"}, {"name", name}}); }
  // Closes stdin and waits; returns the exit code and collects all remaining stdout.
  int Finish();
  const std::string& remainingOutput() const { return rest_; }

 private:
  std::string ReadLine();
  pid_t pid_ = -1;
  bool xvfb_ = false;
  FILE* in_ = nullptr;   // the game's stdin
  FILE* out_ = nullptr;  // the game's stdout
  std::string rest_;
};

// The environment of a windowed game under test: no sound device, and no leak check
// of the process (the GL driver leaves allocations in a library it unloads, which the
// leak checker can neither name nor suppress; the headless runs check the game's own
// code for leaks).
std::vector<std::string> WindowedGameEnv();

// Whether xvfb-run is installed (the windowed tests skip without it).
bool HaveXvfb();

// Runs the binary to completion and returns its stdout.
std::string RunGame(const std::vector<std::string>& args, int* exitCode = nullptr);

// A fresh temporary directory, removed with the object.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

}  // namespace ma::test
