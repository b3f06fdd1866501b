// Monster Arena in the browser: the same game host, window and sound as the desktop,
// driven by the browser's per-frame callback instead of a loop that owns the thread.
// Each callback plays the fixed 60 Hz logic steps that the elapsed time calls for (a
// few catch-up steps at most after a stall), then draws once.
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
#include "app/lib/frame_stats.h"
#include "app/lib/game_host.h"
#include "platform/json_input.h"
#include "app/lib/pointer_command.h"
#include "app/lib/options.h"
#include "platform/sdl/sdl_audio_output.h"
#include "platform/sdl/sdl_frontend.h"
#include "platform/sdl/ui_layout.h"
#include "platform/web/data_folder_sync.h"
#include "platform/world.h"
#include "scene/camera_shake.h"
#include "scene/game_scene.h"
#include "scene/generated_art.h"
#include "scene/generated_sound.h"

namespace ma {
namespace {

using nlohmann::json;

constexpr int kMaxCatchUpSteps = 5;
constexpr const char* kFontFile = "/fonts/DejaVuSans.ttf";
constexpr const char* kBoldFontFile = "/fonts/DejaVuSans-Bold.ttf";
constexpr const char* kLogFolder = "/tmp/monster-arena";  // memory only: the log is not part of the record

EM_JS(int, ma_page_wants_timer_loop, (), { return Module.maTimerLoop ? 1 : 0; });
EM_JS(void, ma_page_first_frame, (), {
  if (Module.maFirstFrame) Module.maFirstFrame();
});
EM_JS(void, ma_page_failed, (const char* message), {
  if (Module.maFailed) Module.maFailed(UTF8ToString(message));
});


class WebGame {
 public:
  WebGame(const AppOptions& options, double startMs)
      : host_(options, kWebDataFolder), automation_(host_), startMs_(startMs) {}
  WebGame(const WebGame&) = delete;
  WebGame& operator=(const WebGame&) = delete;

  bool Start() {
    FrontendOptions fo;
    // The page's stylesheet sizes the canvas: SDL follows the canvas's CSS size when
    // the window it is asked for differs from it, so ask for the smallest.
    fo.width = 320;
    fo.height = 180;
    fo.font = kFontFile;
    fo.boldFont = kBoldFontFile;
    if (!frontend_.Init(fo)) return false;
    const PictureLibrary art = GenerateArt();
    for (const auto& [name, pic] : art.all())
      frontend_.AddPicture(name, pic.w, pic.h, pic.rgba, pic.slice, pic.tile);
    // The browser starts audio suspended; the page's "tap to start" resumes it.
    if (audio_.Open()) {
      for (const auto& [name, sound] : host_.sounds().all()) audio_.AddClip(name, sound.samples);
      host_.services().audio = &audio_;
    }
    frontend_.SnapCamera(PlayerPosition());
    AddCommands();
    last_ = emscripten_get_now();
    return true;
  }

  void Frame() {
    const double begin = emscripten_get_now();
    frontend_.PumpEvents(host_.world());
    const double step = static_cast<double>(World::kFixedStep);
    accumulator_ = std::min(accumulator_ + (begin - last_) / 1000.0, step * kMaxCatchUpSteps);
    last_ = begin;
    while (accumulator_ >= step) {
      host_.RunFrame();
      accumulator_ -= step;
    }
    // The record commits inside each step: what changed goes to IndexedDB now.
    dataFolder_.PersistIfChanged();
    const double logicEnd = emscripten_get_now();
    frontend_.SetLogicTime(logicEnd - begin);
    frontend_.SetCameraTarget(PlayerPosition());
    const CameraShake* shake = host_.scene().cameraShake;
    frontend_.SetCameraShake(shake ? shake->offset() : Vec2{});
    audio_.SetListener(PlayerPosition());
    audio_.Update();
    frontend_.Render(host_.world());
    const double end = emscripten_get_now();
    intervals_.Add(frontend_.lastFrame().frameMs);
    work_.Add(end - begin);
    if (!drawn_) {
      drawn_ = true;
      firstFrameMs_ = end - startMs_;
      spdlog::info("first frame {:.0f} ms after the program started", firstFrameMs_);
      ma_page_first_frame();
    }
  }

  // The record's pending writes, when the page is being hidden or left.
  void Flush() {
    host_.prefs().Commit();
    dataFolder_.PersistIfChanged();
  }

  std::string Command(const std::string& line) { return DumpJson(automation_.Handle(line)); }

 private:
  Vec3 PlayerPosition() {
    GameScene& scene = host_.scene();
    return scene.playerBody ? scene.playerBody->position() : Vec3{};
  }

  CanvasView View() const {
    CanvasView v;
    const Vec2 size = frontend_.canvasSize();
    v.width = size.x;
    v.height = size.y;
    v.camera = frontend_.camera();
    return v;
  }

  void AddCommands() {
    // The same pointer command as the desktop window's, in canvas pixels.
    AddPointerCommand(automation_, frontend_, host_.world());
    // Where a shown widget is, as shares of the canvas from its top left, so a page
    // test can press it with a real touch or mouse event.
    automation_.AddCommand("locate", [this](const json& cmd) {
      auto target = cmd.find("target");
      if (target == cmd.end() || !target->is_string()) return Error("locate: needs a string \"target\"");
      const CanvasView v = View();
      for (const LayoutNode& node : LayoutWidgets(host_.world(), v)) {
        if (node.object->name() != target->get<std::string>()) continue;
        return json{{"left", node.box.left / v.width},
                    {"right", node.box.right / v.width},
                    {"top", (v.height - node.box.top) / v.height},
                    {"bottom", (v.height - node.box.bottom) / v.height}};
      }
      return Error("locate: no shown widget named '" + target->get<std::string>() + "'");
    });
    // Frame times in the browser: between draws, and the work of one callback.
    automation_.AddCommand("frame-stats", [this](const json&) {
      return json{{"interval", intervals_.Summary(firstFrameMs_)},
                  {"work", work_.Summary(firstFrameMs_)},
                  {"renderer", frontend_.rendererName()},
                  {"persists", FinishedPersists()},
                  {"persistPending", PersistPending()}};
    });
  }

  DataFolderWatcher dataFolder_{kWebDataFolder};  // before the host opens the record
  GameHost host_;
  SdlFrontend frontend_;
  SdlAudioOutput audio_;
  Automation automation_;
  FrameStatsRecorder intervals_;
  FrameStatsRecorder work_;
  double startMs_ = 0.0;
  double last_ = 0.0;
  double accumulator_ = 0.0;
  double firstFrameMs_ = 0.0;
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
