#include "app/lib/windowed.h"

#include <algorithm>
#include <chrono>
#include <deque>
#include <istream>
#include <memory>
#include <mutex>
#include <optional>
#include <ostream>
#include <string>
#include <thread>

#include <spdlog/spdlog.h>

#include "app/lib/automation.h"
#include "app/lib/game_host.h"
#include "app/lib/presenter.h"
#include "app/lib/replay_player.h"
#include "app/lib/replay_viewer.h"
#include "platform/base/json_input.h"
#ifndef __EMSCRIPTEN__
#include "platform/posix/replay_window.h"
#endif

namespace ma {
namespace {

// Taken while the program loads, before main(): the start of "time to the main menu".
const auto kWindowLaunched = std::chrono::steady_clock::now();

double SecondsSince(std::chrono::steady_clock::time_point t) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - t).count();
}

// Lines from stdin, read on a thread of their own and handed to the main loop. The
// thread may still be blocked in a read when the game ends, so what it touches is
// shared and outlives the reader.
class LineReader {
 public:
  explicit LineReader(std::istream& in) : shared_(std::make_shared<Shared>()) {
    std::thread([shared = shared_, &in] {
      std::string line;
      while (std::getline(in, line)) {
        std::lock_guard<std::mutex> lock(shared->mutex);
        shared->lines.push_back(line);
      }
      std::lock_guard<std::mutex> lock(shared->mutex);
      shared->closed = true;
    }).detach();
  }
  bool Pop(std::string& line) {
    std::lock_guard<std::mutex> lock(shared_->mutex);
    if (shared_->lines.empty()) return false;
    line = std::move(shared_->lines.front());
    shared_->lines.pop_front();
    return true;
  }
  bool closed() const {
    std::lock_guard<std::mutex> lock(shared_->mutex);
    return shared_->closed && shared_->lines.empty();
  }

 private:
  struct Shared {
    std::mutex mutex;
    std::deque<std::string> lines;
    bool closed = false;
  };
  std::shared_ptr<Shared> shared_;
};

// The protocol beside the window: lines run between frames, and a `step` holds the
// queue until its frames have been played in real time.
class WindowAutomation {
 public:
  WindowAutomation(GameHost& host, Presenter& presenter, std::istream& in, std::ostream& out)
      : host_(host), presenter_(presenter), reader_(in), automation_(host), out_(out) {
    automation_.SetStepper([this](int frames) { framesToStep_ = frames; });
    presenter.AddCommands(automation_);
  }

  // Runs the lines that arrived; false once the protocol asked to quit or closed.
  bool RunPending() {
    while (!stepTarget_) {
      std::string line;
      if (!reader_.Pop(line)) return !reader_.closed();
      if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
      framesToStep_ = 0;
      nlohmann::json reply = automation_.Handle(line);
      if (framesToStep_ > 0 && presenter_.paused()) {
        // A paused game plays no frames: the step would never end.
        reply = Error("step: the game is paused");
      } else if (framesToStep_ > 0) {
        stepTarget_ = host_.frames() + static_cast<std::uint64_t>(framesToStep_);
        break;
      }
      out_ << DumpJson(reply) << '\n' << std::flush;
      if (automation_.quitRequested()) return false;
    }
    return true;
  }
  // After a frame: answers a `step` whose frames have been played.
  void AfterFrame() {
    // A replay's step also ends at the replay's last frame: nothing plays past it.
    const bool replayOver = host_.replay() && host_.frames() >= host_.replay()->frames();
    if (!stepTarget_ || (host_.frames() < *stepTarget_ && !replayOver)) return;
    stepTarget_.reset();
    out_ << DumpJson(nlohmann::json{{"ok", true}, {"frame", host_.frames()}}) << '\n' << std::flush;
  }
  std::optional<std::uint64_t> stepTarget() const { return stepTarget_; }

 private:
  GameHost& host_;
  Presenter& presenter_;
  LineReader reader_;
  Automation automation_;
  std::ostream& out_;
  int framesToStep_ = 0;
  std::optional<std::uint64_t> stepTarget_;
};

// The frame the logic steps may not pass: neither --frames, nor the replay's round
// end, nor a pending `step` is run past.
std::optional<std::uint64_t> StepLimit(const AppOptions& opt, const ReplayViewer* viewer,
                                       const WindowAutomation* automation) {
  std::optional<std::uint64_t> limit = opt.frames;
  if (viewer) limit = limit ? std::min(*limit, viewer->roundEnd()) : viewer->roundEnd();
  if (automation && automation->stepTarget())
    limit = limit ? std::min(*limit, *automation->stepTarget()) : automation->stepTarget();
  return limit;
}

// The --stats summary of a windowed run: frame intervals, start-up and speed.
nlohmann::json WindowStats(const Presenter& presenter, const GameHost& host, double seconds, double menuShownMs) {
  nlohmann::json summary = presenter.intervals().Summary(presenter.openMs());
  summary["launchToMenuMs"] = menuShownMs;
  summary["seconds"] = seconds;
  summary["logicFrames"] = host.frames();
  summary["fps"] = seconds > 0.0 ? static_cast<double>(summary["frames"].get<std::size_t>()) / seconds : 0.0;
  return summary;
}

}  // namespace

int RunWindowed(GameHost& host, std::istream& in, std::ostream& out) {
  const AppOptions& opt = host.options();
  // A replay: its controls, and the session up to its round played at full speed first.
  std::unique_ptr<ReplayViewer> viewer;
  if (host.replay()) {
    viewer = std::make_unique<ReplayViewer>(host);
    viewer->SkipToRound();
  }
  const auto loopStart = std::chrono::steady_clock::now();
  Presenter presenter(host);
  PresenterOptions presenterOptions;
  // The window's focus is the watcher's, not the recorded player's: it pauses nothing.
  if (viewer) presenterOptions.pauseWithWindow = false;
  if (!presenter.Open(presenterOptions)) {
    spdlog::error("could not open a window; run with --headless to play without one");
    return 2;
  }
  std::unique_ptr<WindowAutomation> automation;
  if (opt.automation) automation = std::make_unique<WindowAutomation>(host, presenter, in, out);
  if (viewer) presenter.SetStepPlan([&viewer](int owed) { return viewer->Steps(owed); });
#ifndef __EMSCRIPTEN__
  // WATCH REPLAY opens the round in a window of its own; this one waits behind it.
  ReplayWindowLauncher replayWindow;
  if (!viewer)
    host.SetReplayWatcher([&replayWindow, &host](const std::filesystem::path& file) {
      replayWindow.Launch(file, host.dataDir(), host.options().logLevel);
    });
#endif

  double menuShownMs = 0.0;  // launch to the first frame on screen
  while (true) {
    if (automation && !automation->RunPending()) break;
    presenter.SetStepLimit(StepLimit(opt, viewer.get(), automation.get()));
    const bool open = presenter.Frame(SecondsSince(loopStart));
    if (menuShownMs == 0.0) {
      menuShownMs = SecondsSince(kWindowLaunched) * 1000.0;
      spdlog::info("first frame on screen {:.0f} ms after launch", menuShownMs);
    }
    if (automation) automation->AfterFrame();
    if (viewer) viewer->Refresh();
    if (!open || (opt.frames && host.frames() >= *opt.frames) || (viewer && viewer->exitRequested())) break;
  }
#ifndef __EMSCRIPTEN__
  host.SetReplayWatcher(nullptr);
#endif
  presenter.Close();
  host.Shutdown();
  if (opt.stats)
    out << DumpJson(WindowStats(presenter, host, SecondsSince(loopStart), menuShownMs)) << '\n' << std::flush;
  return 0;
}

}  // namespace ma
