#include "app/lib/windowed.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <istream>
#include <mutex>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include <spdlog/spdlog.h>

#include "app/lib/automation.h"
#include "app/lib/debug_overlay.h"
#include "app/lib/frame_stats.h"
#include "app/lib/game_host.h"
#include "platform/json_input.h"
#include "app/lib/pointer_command.h"
#include "core/GameLogic.h"
#include "creatures/PlayerController.h"
#include "platform/box2d/box2d_physics.h"
#include "platform/sdl/sdl_audio_output.h"
#include "platform/sdl/sdl_frontend.h"
#include "platform/sdl/ui_layout.h"
#include "scene/camera_shake.h"
#include "scene/game_scene.h"
#include "scene/generated_art.h"
#include "scene/generated_sound.h"

namespace ma {
namespace {

constexpr int kMaxCatchUpSteps = 5;

// Taken while the program loads, before main(): the start of "time to the main menu".
const auto kLaunched = std::chrono::steady_clock::now();

double MsSince(std::chrono::steady_clock::time_point t) {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t).count();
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


}  // namespace

int RunWindowed(GameHost& host, std::istream& in, std::ostream& out) {
  const AppOptions& opt = host.options();
  const auto startTime = std::chrono::steady_clock::now();
  SdlFrontend frontend;
  FrontendOptions fo;
  if (!frontend.Init(fo)) {
    spdlog::error("could not open a window; run with --headless to play without one");
    return 2;
  }
  {
    // The pictures live on in the renderer's textures; their pixels are let go here.
    const PictureLibrary art = GenerateArt();
    for (const auto& [name, pic] : art.all()) frontend.AddPicture(name, pic.w, pic.h, pic.rgba, pic.slice, pic.tile);
    if (const Picture* icon = art.Find("app/icon")) frontend.SetIcon(icon->w, icon->h, icon->rgba);
  }

  SdlAudioOutput audio;
  if (audio.Open()) {
    for (const auto& [name, sound] : host.sounds().all()) audio.AddClip(name, sound.samples);
    host.services().audio = &audio;
  }
  const double startupMs =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - startTime).count();
  spdlog::info("window ready in {:.0f} ms ({})", startupMs, frontend.rendererName());

  GameScene& scene = host.scene();
  auto playerPosition = [&scene]() -> Vec3 {
    if (scene.playerBody) return scene.playerBody->position();
    return {};
  };
  auto drawnPlayerPosition = [&scene, &frontend]() -> Vec3 {
    if (scene.playerBody) return frontend.DrawnPosition(*scene.playerBody);
    return {};
  };
  // The camera looks at the menu's monster display while it shows, else at the player.
  auto cameraTarget = [&scene, &drawnPlayerPosition]() -> Vec3 {
    if (scene.objUIMonster && scene.objUIMonster->activeInHierarchy()) return scene.objUIMonster->position();
    return drawnPlayerPosition();
  };
  auto inRound = [] {
    return GameLogic::LinkOnObj && GameLogic::LinkOnObj->getGameStatus() == GameLogic::INTERFACE_GAME;
  };
  frontend.SnapCamera(cameraTarget());
  frontend.SetJoystickEnabled(inRound());

  std::unique_ptr<LineReader> reader;
  std::unique_ptr<Automation> automation;
  int framesToStep = 0;  // a `step` waiting for its frames
  if (opt.automation) {
    reader = std::make_unique<LineReader>(in);
    automation = std::make_unique<Automation>(host);
    automation->SetStepper([&framesToStep](int frames) { framesToStep = frames; });
    automation->AddCommand("screenshot", [&](const nlohmann::json& cmd) {
      auto it = cmd.find("path");
      if (it == cmd.end() || !it->is_string() || it->get<std::string>().empty())
        return Error("screenshot: needs a string \"path\"");
      if (!frontend.SaveScreenshot(host.world(), it->get<std::string>()))
        return Error("screenshot: could not write the file");
      return nlohmann::json{{"ok", true}};
    });
    // `find` also tells where a widget is on the reference canvas: left, top, width, height.
    automation->AddCommand("find", [&frontend, &host, base = automation->handler("find")](const nlohmann::json& cmd) {
      nlohmann::json reply = base(cmd);
      if (reply.contains("error")) return reply;
      CanvasView view;
      const Vec2 size = frontend.canvasSize();
      view.width = size.x;
      view.height = size.y;
      view.camera = frontend.camera();
      for (const LayoutNode& node : LayoutWidgets(host.world(), view)) {
        if (node.object->name() != cmd["name"].get<std::string>() || !node.object->activeInHierarchy()) continue;
        const auto& b = node.box;
        reply["screenRect"] = {b.left, view.height - b.top, b.right - b.left, b.top - b.bottom};
        break;
      }
      return reply;
    });
    // The F3 overlay, switched on or off as the key does.
    automation->AddCommand("overlay", [&frontend](const nlohmann::json& cmd) {
      auto on = cmd.find("on");
      if (on == cmd.end() || !on->is_boolean()) return Error("overlay: needs a boolean \"on\"");
      frontend.SetDebugOverlay(on->get<bool>());
      return nlohmann::json{{"ok", true}};
    });
    AddPointerCommand(*automation, frontend, host.world());
  }

  FrameStatsRecorder stats;
  double menuShownMs = 0.0;  // launch to the first frame on screen
  using clock = std::chrono::steady_clock;
  const auto loopStart = clock::now();
  auto last = clock::now();
  double accumulator = 0.0;
  const double step = static_cast<double>(World::kFixedStep);
  bool running = true;
  std::uint64_t stepTarget = 0;
  bool stepPending = false;
  while (running) {
    if (!frontend.PumpEvents(host.world())) break;

    // Protocol lines run between frames; a step holds the queue until it is done.
    while (automation && !stepPending) {
      std::string line;
      if (!reader->Pop(line)) {
        if (reader->closed()) running = false;
        break;
      }
      if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
      framesToStep = 0;
      nlohmann::json reply = automation->Handle(line);
      if (framesToStep > 0) {
        stepTarget = host.frames() + static_cast<std::uint64_t>(framesToStep);
        stepPending = true;
        break;
      }
      out << DumpJson(reply) << '\n' << std::flush;
      if (automation->quitRequested()) running = false;
    }
    if (!running) break;

    const auto now = clock::now();
    accumulator += std::chrono::duration<double>(now - last).count();
    last = now;
    accumulator = std::min(accumulator, step * kMaxCatchUpSteps);
    const auto logicStart = clock::now();
    while (accumulator >= step && !(opt.frames && host.frames() >= *opt.frames)) {
      frontend.BeforeLogicStep(host.world(), scene.playerBody);
      host.RunFrame();
      accumulator -= step;
      if (stepPending && host.frames() >= stepTarget) {
        stepPending = false;
        out << nlohmann::json{{"ok", true}, {"frame", host.frames()}}.dump() << '\n' << std::flush;
        break;
      }
    }
    const double logicMs = std::chrono::duration<double, std::milli>(clock::now() - logicStart).count();
    frontend.SetLogicTime(logicMs);
    frontend.SetStepFraction(static_cast<float>(accumulator / step));
    // The floating joystick steers only during a round; a video on screen takes all input.
    frontend.SetJoystickEnabled(inRound() && !host.videoShowing());
    frontend.SetKeysEnabled(!host.videoShowing());
    if (frontend.debugOverlay()) {
      DebugView debug = BuildDebugView(host.physics().DebugShapes(), scene.enemies, scene.player);
      frontend.SetDebugLines(std::move(debug.lines));
      frontend.SetDebugStrokes(std::move(debug.strokes));
    }
    frontend.SetCameraTarget(cameraTarget());
    frontend.SetCameraShake(scene.cameraShake ? scene.cameraShake->offset() : Vec2{});
    audio.SetListener(playerPosition());
    audio.Update();
    frontend.Render(host.world());
    stats.Add(frontend.lastFrame().frameMs);
    if (menuShownMs == 0.0) {
      menuShownMs = MsSince(kLaunched);
      spdlog::info("first frame on screen {:.0f} ms after launch", menuShownMs);
    }
    if (opt.frames && host.frames() >= *opt.frames) running = false;
  }
  // The World outlives this loop: its sources must not keep channels of this output.
  audio.ForgetAll();
  host.Shutdown();
  host.services().audio = nullptr;
  if (opt.stats) {
    nlohmann::json summary = stats.Summary(startupMs);
    const double seconds = MsSince(loopStart) / 1000.0;
    summary["launchToMenuMs"] = menuShownMs;
    summary["seconds"] = seconds;
    summary["logicFrames"] = host.frames();
    summary["fps"] = seconds > 0.0 ? static_cast<double>(summary["frames"].get<std::size_t>()) / seconds : 0.0;
    out << DumpJson(summary) << '\n' << std::flush;
  }
  return 0;
}

}  // namespace ma
