/*
 * Starts the game as a child process with its standard input and output on pipes, and trades
 * command lines for JSON reply lines. The constructor spawns it, Send writes a line and then waits
 * for one line back, and Finish ends the input, drains the output and reaps the child. Send must
 * not follow Finish, which closes in_. The destructor kills and reaps a child that was not
 * finished.
 */
#include "support/game_process.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <stdexcept>

#include <gtest/gtest.h>

extern char** environ;

namespace ma::test {

GameProcess::GameProcess(const std::vector<std::string>& args, const std::vector<std::string>& env, bool xvfb,
                         const std::string& stderrFile)
    : xvfb_(xvfb) {
  int toChild[2];
  int fromChild[2];
  if (pipe(toChild) != 0 || pipe(fromChild) != 0) throw std::runtime_error("pipe failed");
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, toChild[0], 0);
  posix_spawn_file_actions_adddup2(&actions, fromChild[1], 1);
  if (!stderrFile.empty())
    posix_spawn_file_actions_addopen(&actions, 2, stderrFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  // The child must not keep the write end of its own stdin, or it would never see end of file when
  // Finish closes in_.
  posix_spawn_file_actions_addclose(&actions, toChild[1]);
  posix_spawn_file_actions_addclose(&actions, fromChild[0]);
  std::vector<std::string> argvStore;
  if (xvfb) argvStore = {"xvfb-run", "-a", "-s", "-screen 0 1280x720x24"};
  argvStore.push_back(MA_GAME_BINARY);
  argvStore.insert(argvStore.end(), args.begin(), args.end());
  std::vector<char*> argv;
  // These pointers lead into argvStore's strings, so the store has to be complete before this loop
  // and outlive the spawn.
  for (auto& a : argvStore) argv.push_back(a.data());
  argv.push_back(nullptr);
  // The given variables replace inherited ones of the same name.
  auto nameOf = [](const std::string& entry) { return entry.substr(0, entry.find('=')); };
  std::vector<std::string> envStore;
  for (char** e = environ; *e; ++e) {
    const std::string entry(*e);
    bool replaced = false;
    for (const auto& extra : env) replaced = replaced || nameOf(extra) == nameOf(entry);
    if (!replaced) envStore.push_back(entry);
  }
  envStore.insert(envStore.end(), env.begin(), env.end());
  std::vector<char*> envp;
  for (auto& e : envStore) envp.push_back(e.data());
  envp.push_back(nullptr);
  const int rc = posix_spawnp(&pid_, argv[0], &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  // The parent drops the child's ends; while it held the write end of fromChild, reading out_
  // could never reach end of file.
  close(toChild[0]);
  close(fromChild[1]);
  if (rc != 0) throw std::runtime_error("could not start the game binary");
  in_ = fdopen(toChild[1], "w");
  out_ = fdopen(fromChild[0], "r");
}

GameProcess::~GameProcess() {
  if (pid_ > 0) {
    // xvfb-run takes its display and the game down with it on SIGTERM.
    kill(pid_, xvfb_ ? SIGTERM : SIGKILL);
    int status = 0;
    waitpid(pid_, &status, 0);
  }
  if (in_) fclose(in_);
  if (out_) fclose(out_);
}

// Returns the line without its newline; at end of output it returns whatever came before, possibly
// an empty string.
std::string GameProcess::ReadLine() {
  std::string line;
  int ch = 0;
  while ((ch = fgetc(out_)) != EOF) {
    if (ch == '\n') return line;
    line += static_cast<char>(ch);
  }
  return line;
}

nlohmann::json GameProcess::Send(const std::string& line) {
  fwrite(line.data(), 1, line.size(), in_);
  fputc('\n', in_);
  // Without the flush the command could stay in the stdio buffer while ReadLine waits for its
  // reply.
  fflush(in_);
  const std::string reply = ReadLine();
  auto parsed = nlohmann::json::parse(reply, nullptr, false);
  EXPECT_FALSE(parsed.is_discarded()) << "reply is not JSON: '" << reply << "' to " << line;
  return parsed;
}

int GameProcess::Finish() {
  if (in_) {
    fclose(in_);
    in_ = nullptr;
  }
  // Drained before waitpid, since a child blocked on a full pipe would never exit.
  int ch = 0;
  while ((ch = fgetc(out_)) != EOF) rest_ += static_cast<char>(ch);
  int status = 0;
  waitpid(pid_, &status, 0);
  // Keeps the destructor from signalling a process id that is already reaped.
  pid_ = -1;
  // A death by signal follows the shell's convention: SIGABRT, 6, gives 134.
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

std::vector<std::string> WindowedGameEnv() {
  return {"SDL_AUDIODRIVER=dummy", "ASAN_OPTIONS=halt_on_error=1:abort_on_error=1:detect_leaks=0"};
}

std::string RunGame(const std::vector<std::string>& args, int* exitCode) {
  GameProcess game(args);
  const int code = game.Finish();
  if (exitCode) *exitCode = code;
  return game.remainingOutput();
}

TempDir::TempDir() {
  std::string tmpl = (std::filesystem::temp_directory_path() / "ma-test-XXXXXX").string();
  // mkdtemp fills in the X's in place, so path_ is taken from tmpl afterwards.
  if (!mkdtemp(tmpl.data())) throw std::runtime_error("mkdtemp failed");
  path_ = tmpl;
}

TempDir::~TempDir() {
  std::error_code ec;
  std::filesystem::remove_all(path_, ec);
}

bool HaveXvfb() { return std::system("command -v xvfb-run >/dev/null 2>&1") == 0; }

}  // namespace ma::test
