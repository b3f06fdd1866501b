#include "app/lib/presenter.h"

#include <algorithm>
#include <chrono>
#include <string>
#include <utility>

#include <nlohmann/json.hpp>
#include <spdlog/spdlog.h>

#include "app/lib/automation.h"
#include "app/lib/game_host.h"
#include "app/lib/pointer_command.h"
#include "app/lib/screenshot_path.h"
#include "platform/runtime/debug_draw.h"
#include "platform/sdl/ui_layout.h"
#include "scene/game_scene.h"
#include "art/generated_art.h"

namespace ma {
namespace {

using nlohmann::json;

double WallMs() {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

}  // namespace

Presenter::Presenter(GameHost& host)
    : host_(host), presentation_(host.scene()), clock_(static_cast<double>(World::kFixedStep)) {}

Presenter::~Presenter() { Close(); }

bool Presenter::Open(const PresenterOptions& options) {
  options_ = options;
  options_.frontend.minTextPoints = ScenePresentation::kMinTextPoints;
  options_.frontend.minCanvasScale = ScenePresentation::kMinCanvasScale;
  const double start = WallMs();
  openedAt_ = start;
  if (!frontend_.Init(options_.frontend)) return false;
  {
    // The pictures live on in the renderer's textures; their pixels are let go here.
    const PictureLibrary art = GenerateArt();
    for (const auto& [name, pic] : art.all())
      frontend_.AddPicture(name, pic.w, pic.h, pic.rgba, pic.slice, pic.tile);
    if (const Picture* icon = art.Find("app/icon")) frontend_.SetIcon(icon->w, icon->h, icon->rgba);
  }
  // A browser starts its audio suspended; the page's "tap to start" resumes it.
  if (audio_.Open()) {
    for (const auto& [name, sound] : host_.sounds().all()) audio_.AddClip(name, sound.samples);
    host_.services().audio = &audio_;
    audioAttached_ = true;
  }
  frontend_.SetBindings(host_.scene().bindings);
  presentation_.SetTouchScreen(options_.touchScreen.value_or(frontend_.touchScreen()));
  frontend_.SnapCamera(presentation_.CameraTarget({}));
  frontend_.SetJoystickEnabled(presentation_.JoystickEnabled());
  openMs_ = WallMs() - start;
  spdlog::info("window ready in {:.0f} ms ({})", openMs_, frontend_.rendererName());
  return true;
}

void Presenter::Close() {
  if (!audioAttached_) return;
  audio_.ForgetAll();
  host_.services().audio = nullptr;
  audioAttached_ = false;
}

bool Presenter::paused() const { return host_.paused(); }
const GamePause& Presenter::pause() const { return host_.pause(); }

void Presenter::SetPaused(PauseReason reason, bool on) {
  host_.SetPaused(reason, on);
  ApplyPause();
}

// The host holds the pause (automation's `focus` reaches it there too); the display's
// own parts follow it: the step clock, the input, the sound.
void Presenter::ApplyPause() {
  const bool paused = host_.paused();
  if (applied_ && *applied_ == paused) return;
  applied_ = paused;
  clock_.SetPaused(paused);
  frontend_.SetInputBlocked(host_.world(), paused);
  audio_.SetPaused(paused);
}

bool Presenter::Frame(double nowSeconds) {
  const double begin = WallMs();
  World& world = host_.world();
  const WindowEvents events = frontend_.PumpEvents(world);
  if (options_.pauseWithWindow) {
    if (events.minimised) SetPaused(PauseReason::WindowMinimised, *events.minimised);
    if (events.focused) SetPaused(PauseReason::WindowUnfocused, !*events.focused);
  }
  ApplyPause();

  const int owed = clock_.Advance(nowSeconds);
  if (stepPlan_) {
    // A replay's own pace: the steps owed are consumed whatever number runs.
    const int steps = stepPlan_(owed);
    for (int i = 0; i < steps; ++i) {
      if (stepLimit_ && host_.frames() >= *stepLimit_) break;
      frontend_.BeforeLogicStep(world, presentation_.CameraFollow());
      host_.RunFrame();
    }
    for (int i = 0; i < owed; ++i) clock_.Consume();
  } else {
    for (int i = 0; i < owed; ++i) {
      if (stepLimit_ && host_.frames() >= *stepLimit_) break;
      frontend_.BeforeLogicStep(world, presentation_.CameraFollow());
      host_.RunFrame();
      clock_.Consume();
    }
  }
  frontend_.SetLogicTime(WallMs() - begin);
  frontend_.SetStepFraction(static_cast<float>(clock_.fraction()));
  Present();
  work_.Add(WallMs() - begin);
  return !events.closed;
}

void Presenter::Present() {
  World& world = host_.world();
  // A video on screen takes all input (the round gets no stick and no key).
  const bool video = host_.videoShowing();
  frontend_.SetJoystickEnabled(!host_.paused() && !video && presentation_.JoystickEnabled());
  frontend_.SetKeysEnabled(!video);
  if (frontend_.debugOverlay()) {
    DebugView debug = presentation_.Overlay(world.physics() ? world.physics()->DebugShapes()
                                                            : std::vector<DebugShape>{});
    for (std::string& line : TuningOverlayLines(host_.remote())) debug.lines.push_back(std::move(line));
    if (host_.paused()) {
      std::string line = "paused:";
      for (const std::string& reason : host_.pause().ReasonNames()) line += " " + reason;
      debug.lines.push_back(line);
    }
    frontend_.SetDebugLines(std::move(debug.lines));
    frontend_.SetDebugStrokes(std::move(debug.strokes));
  }
  frontend_.SetCameraTarget(
      presentation_.CameraTarget([this](const GameObject& o) { return frontend_.DrawnPosition(o); }));
  // The shake is a push of the picture the camera takes, the same in every host; the
  // pointer's mapping stays on the camera itself.
  shake_ = presentation_.CameraShake();
  frontend_.SetCameraShake(shake_);
  {
    const CanvasView v = frontend_.view();
    const float ppu = v.pixelsPerUnit > 0.0f ? v.pixelsPerUnit : 1.0f;
    presentation_.SetView(v.camera, {v.width * 0.5f / ppu, v.height * 0.5f / ppu}, ppu);
  }
  audio_.SetListener(presentation_.ListenerPosition());
  audio_.Update();
  frontend_.Render(world);
  intervals_.Add(frontend_.lastFrame().frameMs);
  ++framesDrawn_;
  if (firstFrameMs_ == 0.0) {
    firstFrameMs_ = WallMs() - openedAt_;
    spdlog::info("first frame on screen {:.0f} ms after the window opened", firstFrameMs_);
  }
}

json Presenter::FrameStatsJson() const {
  const Vec2 camera = frontend_.camera();
  const PointerRouter& pointers = frontend_.pointers();
  return json{{"interval", intervals_.Summary(openMs_)},
              {"work", work_.Summary(openMs_)},
              {"renderer", frontend_.rendererName()},
              {"logicFrames", host_.frames()},
              {"paused", host_.paused()},
              {"pauseReasons", host_.pause().ReasonNames()},
              {"camera", {camera.x, camera.y}},
              {"shake", {shake_.x, shake_.y}},
              {"joystick", {{"enabled", pointers.joystickEnabled()}, {"active", pointers.joystick().active()}}}};
}

void Presenter::AddCommands(Automation& automation) {
  AddPointerCommand(automation, frontend_, host_.world());
  using Run = json (Presenter::*)(const json& cmd);
  static const std::pair<const char*, Run> kCommands[] = {
      {"screenshot", &Presenter::Screenshot},
      {"locate", &Presenter::Locate},
      {"overlay", &Presenter::Overlay},
      {"text-sizes", &Presenter::TextSizes},
      {"text-boxes", &Presenter::TextBoxes},
      {"window", &Presenter::WindowSize},
      {"pause", &Presenter::PauseCommand},
  };
  for (const auto& [name, run] : kCommands)
    automation.AddCommand(name, [this, run = run](const json& cmd) { return (this->*run)(cmd); });
  automation.AddCommand("frame-stats", [this](const json&) { return FrameStatsJson(); });
}

json Presenter::Screenshot(const json& cmd) {
  auto it = cmd.find("path");
  if (it == cmd.end() || !it->is_string() || it->get<std::string>().empty())
    return Error("screenshot: needs a string \"path\"");
  if (const std::string problem = ScreenshotPathProblem(it->get<std::string>(), host_.OwnFiles()); !problem.empty())
    return Error("screenshot: " + problem);
  if (!frontend_.SaveScreenshot(host_.world(), it->get<std::string>()))
    return Error("screenshot: could not write the file");
  return json{{"ok", true}};
}

// Where a shown widget is, in canvas pixels from the top left (the pointer command's
// units), with the canvas size, so a test can press it as a finger or the mouse.
json Presenter::Locate(const json& cmd) {
  auto target = cmd.find("target");
  if (target == cmd.end() || !target->is_string()) return Error("locate: needs a string \"target\"");
  const std::string& name = target->get_ref<const std::string&>();
  const CanvasView v = frontend_.view();
  for (const LayoutNode& node : LayoutWidgets(host_.world(), v)) {
    if (node.object->name() != name || !node.object->activeInHierarchy()) continue;
    const auto& b = node.box;
    return json{{"left", b.left},
                {"top", v.height - b.top},
                {"right", b.right},
                {"bottom", v.height - b.bottom},
                {"width", b.right - b.left},
                {"height", b.top - b.bottom},
                {"canvas", {v.width, v.height}}};
  }
  return Error("locate: no shown widget named '" + name + "'");
}

// The F3 overlay, switched on or off as the key does.
json Presenter::Overlay(const json& cmd) {
  auto on = cmd.find("on");
  if (on == cmd.end() || !on->is_boolean()) return Error("overlay: needs a boolean \"on\"");
  frontend_.SetDebugOverlay(on->get<bool>());
  return json{{"ok", true}};
}

// The smallest text of the last frame drawn, in window points (CSS pixels in the
// browser), with the object that drew it, and the objects whose text was set below
// the floor and drawn at it.
json Presenter::TextSizes(const json&) {
  const FrameStats& f = frontend_.lastFrame();
  std::vector<std::string> raised = f.raisedText;  // each object once, as drawn
  std::sort(raised.begin(), raised.end());
  const Vec2 points = frontend_.windowSize(), canvas = frontend_.canvasSize();
  return json{{"smallest", f.smallestTextPoints},
              {"object", f.smallestTextObject},
              {"text", f.smallestText},
              {"floor", options_.frontend.minTextPoints},
              {"raised", raised},
              {"pixelsPerPoint", f.pixelsPerPoint},
              {"points", {points.x, points.y}},
              {"canvas", {canvas.x, canvas.y}}};
}

// Every text of the last frame drawn on a canvas: the object, the text, the box its
// letters take and its widget's box, in canvas pixels from the top left (as `locate`),
// so a test can tell that no text leaves its box or runs into another. An input
// field's text scrolls inside its field and is marked so.
json Presenter::TextBoxes(const json&) {
  const FrameStats& f = frontend_.lastFrame();
  const auto box = [](const SDL_FRect& r) {
    return json{{"left", r.x}, {"top", r.y}, {"right", r.x + r.w}, {"bottom", r.y + r.h}};
  };
  json texts = json::array();
  for (const DrawnText& t : f.texts)
    texts.push_back({{"object", t.object}, {"text", t.text}, {"box", box(t.box)}, {"widget", box(t.widget)},
                     {"field", t.field}, {"covered", t.covered}});
  const Vec2 canvas = frontend_.canvasSize();
  return json{{"texts", texts}, {"canvas", {canvas.x, canvas.y}}};
}

// {"cmd":"window","width":480,"height":270} resizes the desktop window (the page's
// size is the browser's); the reply tells the size in points and pixels and the canvas.
json Presenter::WindowSize(const json& cmd) {
  auto w = cmd.find("width"), h = cmd.find("height");
  if (w != cmd.end() || h != cmd.end()) {
    if (w == cmd.end() || h == cmd.end() || !w->is_number_integer() || !h->is_number_integer() ||
        w->get<long long>() < 1 || h->get<long long>() < 1 || w->get<long long>() > 16384 ||
        h->get<long long>() > 16384)
      return Error("window: \"width\" and \"height\" are whole numbers of points, 1 to 16384");
    if (!options_.resizableByCommand) return Error("window: the browser sets the page's size");
    if (!frontend_.SetWindowSize(static_cast<int>(w->get<long long>()), static_cast<int>(h->get<long long>())))
      return Error("window: no window to resize");
  }
  const Vec2 points = frontend_.windowSize(), pixels = frontend_.outputSize(), canvas = frontend_.canvasSize();
  return json{{"points", {points.x, points.y}}, {"pixels", {pixels.x, pixels.y}}, {"canvas", {canvas.x, canvas.y}}};
}

// {"cmd":"pause"} tells whether and why the game is paused; with "reason" and "on"
// it plays a host's event (a hidden tab, an unfocused window).
json Presenter::PauseCommand(const json& cmd) {
  auto reason = cmd.find("reason");
  if (reason != cmd.end()) {
    PauseReason r{};
    auto on = cmd.find("on");
    if (!reason->is_string() || !ParsePauseReason(reason->get<std::string>(), r) || on == cmd.end() ||
        !on->is_boolean())
      return Error(
          "pause: \"reason\" is tab-hidden, rotate-prompt, window-minimised or window-unfocused, with a boolean \"on\"");
    SetPaused(r, on->get<bool>());
  }
  return json{{"paused", host_.paused()}, {"reasons", host_.pause().ReasonNames()}};
}

}  // namespace ma
