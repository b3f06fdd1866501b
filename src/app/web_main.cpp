// Monster Arena in the browser: the same game host and presenter as the desktop,
// driven by the browser's per-frame callback instead of a loop that owns the thread.
// Each callback is one presenter frame: the fixed 60 Hz logic steps the elapsed time
// calls for (a few catch-up steps at most after a stall), then one interpolated draw.
//
// The page (src/app/web/) mounts the record's folder from IndexedDB before main()
// runs, turns its query string into the command line, and reaches the automation
// protocol through ma_web_command (window.monsterArena.command in the page).

#include <emscripten/emscripten.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>
#include <spdlog/spdlog.h>

#include "app/lib/automation.h"
#include "app/lib/data_dir.h"
#include "app/lib/game_host.h"
#include "app/lib/game_pause.h"
#include "app/lib/options.h"
#include "app/lib/presenter.h"
#include "platform/json_input.h"
#include "platform/remote_config.h"
#include "platform/web/data_folder_sync.h"

namespace ma {
namespace {

using nlohmann::json;

constexpr const char* kFontFile = "/fonts/DejaVuSans.ttf";
constexpr const char* kBoldFontFile = "/fonts/DejaVuSans-Bold.ttf";
constexpr const char* kLogFolder = "/tmp/monster-arena";  // memory only: the log is not part of the record

EM_JS(int, ma_page_wants_timer_loop, (), { return Module.maTimerLoop ? 1 : 0; });
EM_JS(void, ma_page_first_frame, (), {
  if (Module.maFirstFrame) Module.maFirstFrame();
});
EM_JS(int, ma_page_touch_screen, (), {
  return window.matchMedia && window.matchMedia('(pointer: coarse)').matches ? 1 : 0;
});
EM_JS(void, ma_page_failed, (const char* message), {
  if (Module.maFailed) Module.maFailed(UTF8ToString(message));
});
// The tuning document in force: {"source": ..., "where": ..., "warnings": [message, ...]}.
EM_JS(void, ma_page_tuning, (const char* report), {
  if (Module.maTuning) Module.maTuning(UTF8ToString(report));
});


class WebGame {
 public:
  WebGame(const AppOptions& options, double startMs)
      : host_(options, kWebDataFolder), presenter_(host_), automation_(host_), startMs_(startMs) {}
  WebGame(const WebGame&) = delete;
  WebGame& operator=(const WebGame&) = delete;

  bool Start() {
    PresenterOptions po;
    // The page's stylesheet sizes the canvas: SDL follows the canvas's CSS size when
    // the window it is asked for differs from it, so ask for the smallest.
    po.frontend.width = 320;
    po.frontend.height = 180;
    po.frontend.font = kFontFile;
    po.frontend.boldFont = kBoldFontFile;
    // The page reports a hidden tab and the rotate prompt itself (ma_web_pause).
    po.pauseWithWindow = false;
    po.resizableByCommand = false;
    po.touchScreen = ma_page_touch_screen() != 0;
    if (!presenter_.Open(po)) return false;
    presenter_.AddCommands(automation_);
    // The page shows the warnings of each tuning document (the first was read at start-up).
    // The game lives as long as the page: the subscription is never ended.
    host_.remote().Subscribe([this] { ReportTuning(); });
    ReportTuning();
    // frame-stats in the browser also tells how the record's saving goes.
    automation_.AddCommand("frame-stats", [this](const json&) {
      json stats = presenter_.FrameStatsJson();
      stats["persists"] = FinishedPersists();
      stats["persistPending"] = PersistPending();
      return stats;
    });
    return true;
  }

  void Frame() {
    presenter_.Frame(Now());
    // The record commits inside each step: what changed goes to IndexedDB now.
    dataFolder_.PersistIfChanged();
    if (!drawn_ && presenter_.framesDrawn() > 0) {
      drawn_ = true;
      spdlog::info("first frame {:.0f} ms after the program started", emscripten_get_now() - startMs_);
      ma_page_first_frame();
    }
  }

  // The record's pending writes, when the page is being hidden or left.
  void Flush() {
    host_.prefs().Commit();
    dataFolder_.PersistIfChanged();
  }

  void SetPaused(PauseReason reason, bool on) { presenter_.SetPaused(reason, on); }

  std::string Command(const std::string& line) { return DumpJson(automation_.Handle(line)); }

 private:
  static double Now() { return emscripten_get_now() / 1000.0; }

  void ReportTuning() {
    const RemoteConfig& remote = host_.remote();
    json warnings = json::array();
    for (const DocumentWarning& w : remote.warnings()) warnings.push_back(w.message);
    const json report{{"source", remote.origin().source}, {"where", remote.origin().where}, {"warnings", warnings}};
    ma_page_tuning(DumpJson(report).c_str());
  }

  DataFolderWatcher dataFolder_{kWebDataFolder};  // before the host opens the record
  GameHost host_;
  Presenter presenter_;
  Automation automation_;
  double startMs_ = 0.0;
  bool drawn_ = false;
};

// The one game of the page; the browser's callbacks reach it here.
std::unique_ptr<WebGame>& Game() {
  static std::unique_ptr<WebGame> game;
  return game;
}

void FrameCallback() {
  try {
    Game()->Frame();
  } catch (const std::exception& e) {
    spdlog::error("monster-arena: {}", e.what());
    emscripten_cancel_main_loop();
    ma_page_failed(e.what());
  }
}

}  // namespace
}  // namespace ma

extern "C" {

// One automation command in, its JSON reply out (valid until the next call).
EMSCRIPTEN_KEEPALIVE const char* ma_web_command(const char* line) {
  static std::string reply;
  auto& game = ma::Game();
  try {
    reply = game ? game->Command(line ? line : "") : ma::DumpJson(ma::Error("the game is not running yet"));
  } catch (const std::exception& e) {
    reply = ma::DumpJson(ma::Error(e.what()));
  }
  return reply.c_str();
}

// The page is being hidden or closed: commit what the record still holds.
EMSCRIPTEN_KEEPALIVE void ma_web_flush() {
  if (auto& game = ma::Game()) game->Flush();
}

// The page's reasons to pause: "tab-hidden" (the tab is not visible) and
// "rotate-prompt" (the "turn your device sideways" screen shows); on is 1 or 0.
EMSCRIPTEN_KEEPALIVE void ma_web_pause(const char* reason, int on) {
  ma::PauseReason r{};
  auto& game = ma::Game();
  if (!game || !reason || !ma::ParsePauseReason(reason, r)) return;
  game->SetPaused(r, on != 0);
}

}  // extern "C"

int main(int argc, char** argv) {
  const double startMs = emscripten_get_now();
  ma::AppOptions options;
  if (auto code = ma::ParseOptions(argc, argv, options)) {
    ma::ma_page_failed("the page's options were not understood (see the console)");
    return *code;
  }
  ma::InitLogging(ma::kLogFolder, options.logLevel);
  try {
    ma::Game() = std::make_unique<ma::WebGame>(options, startMs);
    if (!ma::Game()->Start()) {
      ma::ma_page_failed("this browser could not open the game's canvas (WebGL)");
      return 2;
    }
  } catch (const std::exception& e) {
    spdlog::error("monster-arena: {}", e.what());
    ma::ma_page_failed(e.what());
    return 1;
  }
  // Drawing follows the screen's refresh; a browser that runs no animation frames
  // (some headless ones) can ask for a timer with ?loop=timer. Either way the logic
  // keeps its fixed steps.
  emscripten_set_main_loop(ma::FrameCallback, 0, false);
  if (ma::ma_page_wants_timer_loop()) emscripten_set_main_loop_timing(EM_TIMING_SETTIMEOUT, 1000 / 60);
  return 0;
}
