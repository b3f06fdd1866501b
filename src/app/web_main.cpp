// Monster Arena in the browser: the same game host and presenter as the desktop,
// driven by the browser's per-frame callback instead of a loop that owns the thread.
// Each callback is one presenter frame: the fixed 60 Hz logic steps the elapsed time
// calls for (a few catch-up steps at most after a stall), then one interpolated draw.
//
// The page (src/app/web/) mounts the record's folder from IndexedDB before main()
// runs, turns its query string into the command line, and reaches the automation
// protocol through ma_web_command (window.monsterArena.command in the page).
//
// A first visit keeps no copy of the page's tuning yet: the game is made only once the
// first fetch of it has ended (the loading screen says so), so that the document is in
// place when the scene is built, as a kept copy is on every later visit, and the
// values the scene takes once when it starts (the monster's health) are its values too.

#include <emscripten/emscripten.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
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
#include "app/lib/replay_file.h"
#include "app/lib/replay_viewer.h"
#include "platform/http/config_cache.h"
#include "platform/http/http_remote_config_source.h"
#include "platform/base/json_input.h"
#include "platform/services/remote_config.h"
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
EM_JS(void, ma_page_waiting, (const char* message), {
  if (Module.maWaiting) Module.maWaiting(UTF8ToString(message));
});

// The tuning document in force: {"source": ..., "where": ..., "warnings": [message, ...]}.
EM_JS(void, ma_page_tuning, (const char* report), {
  if (Module.maTuning) Module.maTuning(UTF8ToString(report));
});

class WebGame {
 public:
  WebGame(const AppOptions& options, double startMs)
      : host_(options, GameFolders{kWebDataFolder, kLogFolder, kWebDataFolder}), presenter_(host_), automation_(host_), startMs_(startMs) {}
  // A replay to watch (?replay= or a file dropped on the page): its controls, and the
  // session up to its round played at full speed first.
  WebGame(const AppOptions& options, double startMs, ReplayData replay)
      : host_(ReplayOptions(options), GameFolders{kWebDataFolder, kLogFolder, kWebDataFolder}, std::move(replay)), presenter_(host_), automation_(host_),
        startMs_(startMs) {
    viewer_ = std::make_unique<ReplayViewer>(host_);
    viewer_->SkipToRound();
  }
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
    if (viewer_) {
      presenter_.SetStepPlan([this](int owed) { return viewer_->Steps(owed); });
      presenter_.SetStepLimit(viewer_->roundEnd());
    }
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
    if (viewer_) viewer_->Refresh();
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
  // The replay's EXIT was pressed: the page goes back to the game.
  bool leavingReplay() const { return viewer_ && viewer_->exitRequested(); }

  std::string Command(const std::string& line) { return DumpJson(automation_.Handle(line)); }

 private:
  static double Now() { return emscripten_get_now() / 1000.0; }
  // A replay's analytics events stay in memory: they are not the player's, and the
  // record's folder is saved to IndexedDB whenever a file in it changes.
  static AppOptions ReplayOptions(AppOptions options) {
    options.analyticsLog = std::string(kLogFolder) + "/replay-analytics.ndjson";
    return options;
  }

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
  std::unique_ptr<ReplayViewer> viewer_;
  double startMs_ = 0.0;
  bool drawn_ = false;
};

// The one game of the page; the browser's callbacks reach it here.
std::unique_ptr<WebGame>& Game() {
  static std::unique_ptr<WebGame> game;
  return game;
}

// How the game is to start: with its options, once the first fetch of the tuning (when
// one is waited for) has ended.
struct Startup {
  AppOptions options;
  double startMs = 0.0;
  RemoteConfig firstTuning;  // what the first fetch offers; the game reads the copy it keeps
  std::unique_ptr<HttpRemoteConfigSource> firstFetch;
};

Startup& Starting() {
  static Startup startup;
  return startup;
}

// Starts the first fetch of the page's tuning when no copy of it is kept yet; its
// answer is kept as the game's own fetch keeps one.
void FetchTuningFirst() {
  Startup& s = Starting();
  const std::string& url = s.options.remoteConfigUrl;
  if (url.empty()) return;
  const std::filesystem::path cache = ConfigCacheFile(kWebDataFolder, url);
  std::error_code ec;
  if (cache.empty() || std::filesystem::exists(cache, ec)) return;
  ma_page_waiting("Fetching the game's tuning…");
  s.firstFetch = std::make_unique<HttpRemoteConfigSource>(url, cache.string(), s.firstTuning);
}

bool WaitingForTuning() {
  Startup& s = Starting();
  if (!s.firstFetch) return false;
  if (s.firstFetch->FinishedFetches() == 0) return true;
  s.firstFetch.reset();
  PersistDataFolder();  // the copy it kept, for the next visit
  return false;
}

// Makes and opens the game, or the replay the options name; false (the page told why)
// when it cannot run.
bool StartGame() {
  try {
    const AppOptions& options = Starting().options;
    if (!options.replay.empty()) {
      std::string why;
      auto replay = ReadReplayFile(options.replay, why);
      if (!replay) {
        ma_page_failed(("this replay cannot be played: " + why).c_str());
        return false;
      }
      Game() = std::make_unique<WebGame>(options, Starting().startMs, std::move(*replay));
    } else {
      Game() = std::make_unique<WebGame>(options, Starting().startMs);
    }
    if (!Game()->Start()) {
      ma_page_failed("this browser could not open the game's canvas (WebGL)");
      return false;
    }
  } catch (const std::exception& e) {
    spdlog::error("monster-arena: {}", e.what());
    ma_page_failed(e.what());
    return false;
  }
  return true;
}

void FrameCallback() {
  try {
    if (!Game()) {
      if (WaitingForTuning()) return;
      if (!StartGame()) {
        emscripten_cancel_main_loop();
        return;
      }
    }
    Game()->Frame();
    if (Game()->leavingReplay()) {
      // Back to the game: the record is as the player left it.
      Game().reset();
      Starting().options.replay.clear();
      if (!StartGame()) emscripten_cancel_main_loop();
    }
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

// Watches the replay file at `path` (the page wrote a dropped file there): the game
// makes way for it and comes back when its EXIT is pressed. Returns "" or why the file
// is refused (then nothing changes).
EMSCRIPTEN_KEEPALIVE const char* ma_web_watch_replay(const char* path) {
  static std::string reply;
  reply.clear();
  std::string why;
  auto replay = ma::ReadReplayFile(path ? path : "", why);
  if (!replay) {
    reply = why.empty() ? "not a replay" : why;
    return reply.c_str();
  }
  try {
    auto& game = ma::Game();
    if (game) game->Flush();
    game.reset();
    ma::Starting().options.replay = path;
    game = std::make_unique<ma::WebGame>(ma::Starting().options, ma::Starting().startMs, std::move(*replay));
    if (!game->Start()) reply = "the replay could not open the canvas";
  } catch (const std::exception& e) {
    reply = e.what();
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
  ma::Startup& startup = ma::Starting();
  startup.startMs = emscripten_get_now();
  if (auto code = ma::ParseOptions(argc, argv, startup.options)) {
    ma::ma_page_failed("the page's options were not understood (see the console)");
    return *code;
  }
  ma::InitLogging(ma::kLogFolder, startup.options.logLevel);
  ma::FetchTuningFirst();
  if (!ma::WaitingForTuning() && !ma::StartGame()) return 1;
  // Drawing follows the screen's refresh; a browser that runs no animation frames
  // (some headless ones) can ask for a timer with ?loop=timer. Either way the logic
  // keeps its fixed steps.
  emscripten_set_main_loop(ma::FrameCallback, 0, false);
  if (ma::ma_page_wants_timer_loop()) emscripten_set_main_loop_timing(EM_TIMING_SETTIMEOUT, 1000 / 60);
  return 0;
}
