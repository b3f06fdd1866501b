#include "platform/sdl/sdl_frontend.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <deque>
#include <limits>
#include <map>
#include <set>

#include <spdlog/fmt/fmt.h>
#include <spdlog/spdlog.h>

#include "platform/runtime/game_object.h"
#include "platform/base/saturate.h"
#include "platform/sdl/input_mapping.h"
#include "platform/sdl/png_writer.h"
#include "platform/sdl/pose_history.h"
#include "platform/runtime/widgets.h"
#include "platform/runtime/world.h"

namespace ma {
namespace {

constexpr std::int64_t kMousePointer = std::numeric_limits<std::int64_t>::min();
constexpr float kPadDeadZone = 0.25f;

void ClickNamed(World& world, const std::string& name) {
  if (GameObject* o = world.FindByName(name))
    if (auto* b = o->GetComponent<Button>()) b->Click();
}

// The frontend's own tables, private to this file: the scene has a KeyBinding of its
// own, and two classes of one name in one namespace would share one destructor.
struct KeyBinding {
  SDL_Keycode key;
  InputBinding::Action action;
  std::string target;
};
struct PadBinding {
  SDL_GameControllerButton button;
  InputBinding::Action action;
  std::string target;
};

bool IsSteer(InputBinding::Action a) {
  using A = InputBinding::Action;
  return a == A::SteerLeft || a == A::SteerRight || a == A::SteerUp || a == A::SteerDown;
}

// Held steering controls as joystick axes.
template <typename Held, typename Binding>
Vec2 SteerAxes(const std::vector<Binding>& bindings, Held held) {
  bool left = false, right = false, up = false, down = false;
  for (const Binding& b : bindings) {
    if (!IsSteer(b.action) || !held(b)) continue;
    switch (b.action) {
      case InputBinding::Action::SteerLeft: left = true; break;
      case InputBinding::Action::SteerRight: right = true; break;
      case InputBinding::Action::SteerUp: up = true; break;
      case InputBinding::Action::SteerDown: down = true; break;
      default: break;
    }
  }
  return KeyboardAxes(left, right, up, down);
}

}  // namespace

struct SdlFrontend::Impl {
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  bool videoInit = false;
  bool padInit = false;
  bool ttfInit = false;
  std::unique_ptr<SdlTextureStore> pictures = std::make_unique<SdlTextureStore>();
  std::unique_ptr<SdlText> text = std::make_unique<SdlText>();
  std::unique_ptr<SdlSceneDrawer> drawer;
  std::string rendererName;
  PointerRouter router;
  PoseHistory poses;

  Vec2 camera;
  Vec2 target;
  Vec2 shake;  // added to the camera when drawing only
  float minUiScale = 0.0f;
  bool snap = true;

  Uint64 lastFrame = 0;
  FrameStats stats;
  std::deque<double> recentFrames;
  bool overlay = false;
  bool keysBlocked = false;  // keys and gamepad buttons do nothing (F3, F11 still work)
  double logicMs = 0.0;
  std::vector<std::string> extraLines;
  std::vector<DebugStroke> strokes;

  std::map<SDL_JoystickID, SDL_GameController*> pads;
  bool steering = false;               // keys or a stick wrote the axes last time
  std::set<SDL_Scancode> keysForField;  // pressed while typing: their release is the field's
  GameObject* textInputFor = nullptr;
  bool inputBlocked = false;
  std::vector<KeyBinding> keyBindings;
  std::vector<PadBinding> padBindings;

  ~Impl() {
    for (auto& [id, pad] : pads) SDL_GameControllerClose(pad);
    drawer.reset();
    text.reset();
    pictures.reset();
    if (renderer) SDL_DestroyRenderer(renderer);
    if (window) SDL_DestroyWindow(window);
    if (ttfInit) TTF_Quit();
    if (padInit) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    if (videoInit) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }

  void OutputSize(int& w, int& h) const {
    w = 1;
    h = 1;
    if (renderer) SDL_GetRendererOutputSize(renderer, &w, &h);
  }
  CanvasView View() const {
    int w = 1, h = 1;
    OutputSize(w, h);
    return CanvasView::ForOutput(w, h, camera, minUiScale);
  }
  // Window points to canvas pixels from the top left.
  Vec2 WindowToCanvas(float x, float y) const {
    int ww = 1, wh = 1;
    if (window) SDL_GetWindowSize(window, &ww, &wh);
    const CanvasView v = View();
    return {x * v.width / static_cast<float>(std::max(ww, 1)), y * v.height / static_cast<float>(std::max(wh, 1))};
  }

  void Pointer(World& world, PointerEvent::Action action, Vec2 at, std::int64_t id) {
    router.Handle(world, View(), PointerEvent{action, at.x, at.y, id});
  }

  void SyncTextInput(World& world) {
    GameObject* focus = router.focused(world) ? router.focusedObject() : nullptr;
    if (focus == textInputFor) return;
    textInputFor = focus;
    if (!focus) {
      SDL_StopTextInput();
      return;
    }
    SDL_StartTextInput();
    // Tell an input method where the field is, so its window opens beside it.
    const CanvasView v = View();
    int ww = 1, wh = 1;
    SDL_GetWindowSize(window, &ww, &wh);
    for (const LayoutNode& node : LayoutWidgets(world, v))
      if (node.object == focus) {
        const float kx = static_cast<float>(ww) / v.width, ky = static_cast<float>(wh) / v.height;
        SDL_Rect r{ToInt(node.box.left * kx), ToInt((v.height - node.box.top) * ky),
                   ToInt((node.box.right - node.box.left) * kx), ToInt((node.box.top - node.box.bottom) * ky)};
        SDL_SetTextInputRect(&r);
        break;
      }
  }

  // A bound press: clicks, and the window's own switches.
  void Press(World& world, InputBinding::Action action, const std::string& target) {
    switch (action) {
      case InputBinding::Action::Click: ClickNamed(world, target); break;
      case InputBinding::Action::ToggleOverlay: overlay = !overlay; break;
      case InputBinding::Action::ToggleFullscreen: ToggleFullscreen(); break;
      default: break;
    }
  }

  void KeyDown(World& world, const SDL_KeyboardEvent& k) {
    const SDL_Keycode key = k.keysym.sym;
    // The window's switches work while typing or blocked too; nothing else does.
    if (!k.repeat)
      for (const KeyBinding& b : keyBindings)
        if (b.key == key && (b.action == InputBinding::Action::ToggleOverlay ||
                             b.action == InputBinding::Action::ToggleFullscreen)) {
          Press(world, b.action, b.target);
          return;
        }
    if (keysBlocked) return;
    if (InputField* field = router.focused(world)) {
      keysForField.insert(k.keysym.scancode);
      if (key == SDLK_BACKSPACE) field->Backspace();
      else if ((key == SDLK_RETURN || key == SDLK_KP_ENTER || key == SDLK_ESCAPE) && !k.repeat) router.EndEdit(world);
      return;
    }
    if (k.repeat) return;
    for (const KeyBinding& b : keyBindings)
      if (b.key == key && b.action == InputBinding::Action::Click) Press(world, b.action, b.target);
  }

  void KeyUp(World& world, const SDL_KeyboardEvent& k) {
    if (keysBlocked) return;
    if (keysForField.erase(k.keysym.scancode) != 0) return;
    if (router.focused(world)) return;
    for (const KeyBinding& b : keyBindings)
      if (b.key == k.keysym.sym && b.action == InputBinding::Action::Release) world.input().ReleaseKey(b.target);
  }

  void PadButton(World& world, const SDL_ControllerButtonEvent& e, bool down) {
    if (keysBlocked) return;
    for (const PadBinding& b : padBindings) {
      if (b.button != e.button) continue;
      if (down && b.action != InputBinding::Action::Release) Press(world, b.action, b.target);
      if (!down && b.action == InputBinding::Action::Release) world.input().ReleaseKey(b.target);
    }
  }

  // Keys and sticks steer while no finger holds the joystick.
  void Steer(World& world) {
    if (router.joystick().active()) {
      steering = false;
      return;
    }
    Vec2 v{};
    if (!router.focused(world)) {
      const Uint8* ks = SDL_GetKeyboardState(nullptr);
      v = SteerAxes(keyBindings, [ks](const KeyBinding& b) { return ks[SDL_GetScancodeFromKey(b.key)] != 0; });
    }
    for (auto& [id, pad] : pads) {
      const Vec2 raw{static_cast<float>(SDL_GameControllerGetAxis(pad, SDL_CONTROLLER_AXIS_LEFTX)) / 32767.0f,
                     -static_cast<float>(SDL_GameControllerGetAxis(pad, SDL_CONTROLLER_AXIS_LEFTY)) / 32767.0f};
      Vec2 s = ApplyDeadZone(raw, kPadDeadZone);
      if (Length(s) <= 0.0f)
        s = SteerAxes(padBindings,
                      [pad = pad](const PadBinding& b) { return SDL_GameControllerGetButton(pad, b.button) != 0; });
      if (Length(s) > Length(v)) v = s;
    }
    const bool any = Length(v) > 0.0f;
    if (any || steering) {
      world.input().SetAxis("Horizontal", v.x);
      world.input().SetAxis("Vertical", v.y);
    }
    steering = any;
  }

  void ToggleFullscreen() {
    if (!window) return;
    const bool full = (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    SDL_SetWindowFullscreen(window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
  }

  void DrawFrame(const World& world, bool interpolated) {
    int w = 1, h = 1;
    OutputSize(w, h);
    CanvasView view = CanvasView::ForOutput(w, h, camera + shake, minUiScale);
    if (interpolated) view.poses = &poses;
    const VirtualJoystick& stick = router.joystick();
    int ww = 0, wh = 0;
    if (window) SDL_GetWindowSize(window, &ww, &wh);
    const float density = ww > 0 ? static_cast<float>(w) / static_cast<float>(ww) : 1.0f;
    DrawStats ds = drawer->Draw(world, view, w, h, router.joystickEnabled() ? &stick : nullptr,
                                static_cast<double>(SDL_GetTicks64()) / 1000.0, density);
    stats.sprites = ds.sprites;
    stats.widgets = ds.widgets;
    stats.pixelsPerPoint = density;
    stats.smallestTextPoints = ds.smallestTextPx / density;
    stats.smallestTextObject = std::move(ds.smallestTextObject);
    stats.smallestText = std::move(ds.smallestText);
    stats.raisedText = std::move(ds.raisedText);
    const float perCanvas = view.ScaleFor(w) > 0.0f ? 1.0f / view.ScaleFor(w) : 1.0f;
    const auto toCanvas = [perCanvas](SDL_FRect r) {
      return SDL_FRect{r.x * perCanvas, r.y * perCanvas, r.w * perCanvas, r.h * perCanvas};
    };
    for (DrawnText& t : ds.texts) {
      t.box = toCanvas(t.box);
      t.widget = toCanvas(t.widget);
    }
    stats.texts = std::move(ds.texts);
    stats.textBuilds = text->rebuildCount();
    if (overlay) {
      drawer->DrawStrokes(strokes, view, w, h);
      drawer->DrawOverlay(OverlayLines(world, view), view, w);
    }
  }

  std::vector<std::string> OverlayLines(const World& world, const CanvasView& view) const {
    double avg = 0.0, worst = 0.0;
    for (double ms : recentFrames) {
      avg += ms;
      worst = std::max(worst, ms);
    }
    if (!recentFrames.empty()) avg /= static_cast<double>(recentFrames.size());
    std::size_t active = 0;
    for (const GameObject* o : world.Objects())
      if (o->activeInHierarchy()) ++active;
    std::vector<std::string> lines = {
        fmt::format("frame {:.2f} ms (worst {:.2f}, {:.0f} fps)   logic {:.2f} ms", avg, worst,
                    avg > 0.0 ? 1000.0 / avg : 0.0, logicMs),
        fmt::format("objects {} (active {})   sprites {}   widgets {}", world.objectCount(), active, stats.sprites,
                    stats.widgets),
        fmt::format("{} renderer   canvas {:.0f}x{:.0f}   pictures {}   texts {}", rendererName, view.width,
                    view.height, pictures->size(), text->cachedCount()),
    };
    lines.insert(lines.end(), extraLines.begin(), extraLines.end());
    return lines;
  }
};

SdlFrontend::SdlFrontend() : impl_(std::make_unique<Impl>()) {}
SdlFrontend::~SdlFrontend() = default;

bool SdlFrontend::Init(const FrontendOptions& o) {
  Impl& m = *impl_;
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    spdlog::error("video: {}", SDL_GetError());
    return false;
  }
  m.videoInit = true;
  m.padInit = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
  if (!m.padInit) spdlog::info("no gamepad support: {}", SDL_GetError());
  m.ttfInit = TTF_Init() == 0;
  if (!m.ttfInit) spdlog::error("text: {}", TTF_GetError());

  int w = std::max(o.width, 320), h = std::max(o.height, 180);
  SDL_Rect usable;
  if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w > 0 && usable.h > 0 && (w > usable.w || h > usable.h)) {
    // The largest 16:9 that fits, leaving room for the window's frame.
    const float k = std::min(static_cast<float>(usable.w) * 0.95f / 16.0f, static_cast<float>(usable.h) * 0.9f / 9.0f);
    w = std::max(320, ToInt(16.0f * k));
    h = std::max(180, ToInt(9.0f * k));
  }
  Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  flags |= o.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
  if (o.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  m.window = SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, flags);
  if (!m.window) {
    spdlog::error("window: {}", SDL_GetError());
    return false;
  }
  SDL_SetWindowMinimumSize(m.window, 480, 270);
  if (!o.software)
    m.renderer = SDL_CreateRenderer(m.window, -1, SDL_RENDERER_ACCELERATED | (o.vsync ? SDL_RENDERER_PRESENTVSYNC : 0));
  if (!m.renderer) {
    if (!o.software) spdlog::info("no accelerated renderer ({}), drawing in software", SDL_GetError());
    m.renderer = SDL_CreateRenderer(m.window, -1, SDL_RENDERER_SOFTWARE);
  }
  if (!m.renderer) {
    spdlog::error("renderer: {}", SDL_GetError());
    return false;
  }
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(m.renderer, &info) == 0) m.rendererName = info.name ? info.name : "";
  m.pictures->SetRenderer(m.renderer);
  m.text->Init(m.renderer, o.font, o.boldFont);
  m.drawer = std::make_unique<SdlSceneDrawer>(m.renderer, *m.pictures, *m.text);
  m.drawer->style().minTextPoints = std::max(o.minTextPoints, 0.0f);
  m.minUiScale = std::max(o.minCanvasScale, 0.0f);
  SDL_StopTextInput();
  int ow = 0, oh = 0;
  m.OutputSize(ow, oh);
  spdlog::info("window {}x{} ({}x{} pixels), {} renderer", w, h, ow, oh, m.rendererName);
  return true;
}

bool SdlFrontend::ready() const { return impl_->renderer != nullptr; }
std::string SdlFrontend::rendererName() const { return impl_->rendererName; }

bool SdlFrontend::AddPicture(const std::string& name, int w, int h, const std::vector<std::uint8_t>& rgba, int slice,
                             Vec2 tile) {
  return impl_->pictures->Add(name, w, h, rgba, slice, tile);
}

void SdlFrontend::SetIcon(int w, int h, const std::vector<std::uint8_t>& rgba) {
  if (!impl_->window || w <= 0 || h <= 0 || rgba.size() != static_cast<std::size_t>(w) * h * 4) return;
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(rgba.data()), w, h, 32, w * 4,
                                                      SDL_PIXELFORMAT_RGBA32);
  if (!s) return;
  SDL_SetWindowIcon(impl_->window, s);
  SDL_FreeSurface(s);
}

DrawStyle& SdlFrontend::style() { return impl_->drawer->style(); }

void SdlFrontend::SetCameraTarget(Vec3 target) { impl_->target = target.xy(); }
void SdlFrontend::SnapCamera(Vec3 target) {
  impl_->target = target.xy();
  impl_->camera = target.xy();
  impl_->snap = false;
}
Vec2 SdlFrontend::camera() const { return impl_->camera; }
void SdlFrontend::SetCameraShake(Vec2 offset) { impl_->shake = offset; }

void SdlFrontend::SetBindings(const InputBindings& bindings) {
  Impl& m = *impl_;
  m.keyBindings.clear();
  m.padBindings.clear();
  for (const InputBinding& b : bindings) {
    if (b.control == InputBinding::Control::Key) {
      const SDL_Keycode key = SDL_GetKeyFromName(b.name.c_str());
      if (key == SDLK_UNKNOWN) spdlog::warn("input: no key named '{}'", b.name);
      else m.keyBindings.push_back({key, b.action, b.target});
    } else {
      const SDL_GameControllerButton button = SDL_GameControllerGetButtonFromString(b.name.c_str());
      if (button == SDL_CONTROLLER_BUTTON_INVALID) spdlog::warn("input: no gamepad button named '{}'", b.name);
      else m.padBindings.push_back({button, b.action, b.target});
    }
  }
}

void SdlFrontend::SetInputBlocked(World& world, bool blocked) {
  Impl& m = *impl_;
  if (blocked == m.inputBlocked) return;
  m.inputBlocked = blocked;
  if (!blocked) return;
  m.router.CancelAll(world);
  m.keysForField.clear();
  m.SyncTextInput(world);
  if (m.steering) {
    world.input().SetAxis("Horizontal", 0.0f);
    world.input().SetAxis("Vertical", 0.0f);
    m.steering = false;
  }
}

namespace {

bool IsInputEvent(Uint32 type) {
  switch (type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
    case SDL_TEXTINPUT:
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
    case SDL_MOUSEMOTION:
    case SDL_FINGERDOWN:
    case SDL_FINGERUP:
    case SDL_FINGERMOTION:
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: return true;
    default: return false;
  }
}

}  // namespace

WindowEvents SdlFrontend::PumpEvents(World& world) {
  Impl& m = *impl_;
  m.router.Validate(world);
  m.SyncTextInput(world);
  WindowEvents out;
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    if (m.inputBlocked && IsInputEvent(e.type)) continue;
    switch (e.type) {
      case SDL_QUIT: out.closed = true; break;
      case SDL_WINDOWEVENT:
        switch (e.window.event) {
          case SDL_WINDOWEVENT_FOCUS_GAINED: out.focused = true; break;
          case SDL_WINDOWEVENT_FOCUS_LOST: out.focused = false; break;
          case SDL_WINDOWEVENT_MINIMIZED:
          case SDL_WINDOWEVENT_HIDDEN: out.minimised = true; break;
          case SDL_WINDOWEVENT_RESTORED:
          case SDL_WINDOWEVENT_SHOWN: out.minimised = false; break;
          default: break;
        }
        break;
      case SDL_KEYDOWN: m.KeyDown(world, e.key); break;
      case SDL_KEYUP: m.KeyUp(world, e.key); break;
      case SDL_TEXTINPUT:
        if (InputField* field = m.router.focused(world)) field->Type(e.text.text);
        break;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP:
        if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
        m.Pointer(world, e.type == SDL_MOUSEBUTTONDOWN ? PointerEvent::Action::Down : PointerEvent::Action::Up,
                  m.WindowToCanvas(static_cast<float>(e.button.x), static_cast<float>(e.button.y)), kMousePointer);
        break;
      case SDL_MOUSEMOTION:
        if (e.motion.which == SDL_TOUCH_MOUSEID || !(e.motion.state & SDL_BUTTON_LMASK)) break;
        m.Pointer(world, PointerEvent::Action::Move,
                  m.WindowToCanvas(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)), kMousePointer);
        break;
      case SDL_FINGERDOWN:
      case SDL_FINGERUP:
      case SDL_FINGERMOTION: {
        const CanvasView v = m.View();
        const PointerEvent::Action a = e.type == SDL_FINGERDOWN ? PointerEvent::Action::Down
                                       : e.type == SDL_FINGERUP ? PointerEvent::Action::Up
                                                                : PointerEvent::Action::Move;
        m.Pointer(world, a, {e.tfinger.x * v.width, e.tfinger.y * v.height},
                  static_cast<std::int64_t>(e.tfinger.fingerId));
        break;
      }
      case SDL_CONTROLLERDEVICEADDED:
        if (SDL_GameController* pad = SDL_GameControllerOpen(e.cdevice.which)) {
          m.pads[SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad))] = pad;
          spdlog::info("gamepad: {}", SDL_GameControllerName(pad) ? SDL_GameControllerName(pad) : "?");
        }
        break;
      case SDL_CONTROLLERDEVICEREMOVED:
        if (auto it = m.pads.find(e.cdevice.which); it != m.pads.end()) {
          SDL_GameControllerClose(it->second);
          m.pads.erase(it);
        }
        break;
      case SDL_CONTROLLERBUTTONDOWN: m.PadButton(world, e.cbutton, true); break;
      case SDL_CONTROLLERBUTTONUP: m.PadButton(world, e.cbutton, false); break;
      default: break;
    }
    m.SyncTextInput(world);
  }
  if (!m.inputBlocked) m.Steer(world);
  m.SyncTextInput(world);
  return out;
}

void SdlFrontend::Render(const World& world) {
  Impl& m = *impl_;
  if (!m.renderer) return;
  const Uint64 now = SDL_GetPerformanceCounter();
  double dt = m.lastFrame ? static_cast<double>(now - m.lastFrame) / static_cast<double>(SDL_GetPerformanceFrequency())
                          : 1.0 / 60.0;
  m.lastFrame = now;
  m.stats.frameMs = dt * 1000.0;
  m.recentFrames.push_back(m.stats.frameMs);
  if (m.recentFrames.size() > 60) m.recentFrames.pop_front();
  dt = std::min(dt, 0.1);
  // Ease towards the target; far jumps (a new round, a respawn) cut straight there.
  const Vec2 d = m.target - m.camera;
  if (m.snap || Length(d) > 8.0f) {
    m.camera = m.target;
    m.snap = false;
  } else {
    const float k = 1.0f - static_cast<float>(std::exp(-dt * 7.0));
    m.camera = m.camera + d * k;
  }
  m.DrawFrame(world, true);
  SDL_RenderPresent(m.renderer);
  m.text->EndFrame();
}

bool SdlFrontend::SaveScreenshot(const World& world, const std::string& path) {
  Impl& m = *impl_;
  if (!m.renderer) return false;
  m.DrawFrame(world, false);
  int w = 1, h = 1;
  m.OutputSize(w, h);
  std::vector<std::uint8_t> rgba(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
  const bool read = SDL_RenderReadPixels(m.renderer, nullptr, SDL_PIXELFORMAT_RGBA32, rgba.data(), w * 4) == 0;
  SDL_RenderPresent(m.renderer);
  m.text->EndFrame();
  if (!read) {
    spdlog::warn("screenshot: {}", SDL_GetError());
    return false;
  }
  for (std::size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255;  // the frame is opaque
  return WritePngFile(path, w, h, rgba);
}

void SdlFrontend::InjectPointer(World& world, const PointerEvent& event) {
  impl_->router.Handle(world, impl_->View(), event);
  impl_->SyncTextInput(world);
}

void SdlFrontend::BeforeLogicStep(const World& world, const GameObject* follow) {
  impl_->poses.Capture(world, follow);
}
void SdlFrontend::SetStepFraction(float fraction) { impl_->poses.SetFraction(fraction); }
Vec3 SdlFrontend::DrawnPosition(const GameObject& o) const { return impl_->poses.Position(o); }

void SdlFrontend::SetJoystickEnabled(bool on) { impl_->router.SetJoystickEnabled(on); }
void SdlFrontend::SetKeysEnabled(bool on) { impl_->keysBlocked = !on; }
const PointerRouter& SdlFrontend::pointers() const { return impl_->router; }

Vec2 SdlFrontend::canvasSize() const {
  const CanvasView v = impl_->View();
  return {v.width, v.height};
}

CanvasView SdlFrontend::view() const { return impl_->View(); }

bool SdlFrontend::touchScreen() const { return SDL_GetNumTouchDevices() > 0; }

Vec2 SdlFrontend::windowSize() const {
  int w = 0, h = 0;
  if (impl_->window) SDL_GetWindowSize(impl_->window, &w, &h);
  return {static_cast<float>(w), static_cast<float>(h)};
}

Vec2 SdlFrontend::outputSize() const {
  int w = 0, h = 0;
  impl_->OutputSize(w, h);
  return {static_cast<float>(w), static_cast<float>(h)};
}

bool SdlFrontend::SetWindowSize(int width, int height) {
  if (!impl_->window || width <= 0 || height <= 0) return false;
  if (SDL_GetWindowFlags(impl_->window) & SDL_WINDOW_FULLSCREEN_DESKTOP) SDL_SetWindowFullscreen(impl_->window, 0);
  SDL_SetWindowSize(impl_->window, width, height);
  return true;
}

void SdlFrontend::SetLogicTime(double ms) { impl_->logicMs = ms; }
void SdlFrontend::SetDebugLines(std::vector<std::string> lines) { impl_->extraLines = std::move(lines); }
void SdlFrontend::SetDebugStrokes(std::vector<DebugStroke> strokes) { impl_->strokes = std::move(strokes); }
void SdlFrontend::SetDebugOverlay(bool on) { impl_->overlay = on; }
bool SdlFrontend::debugOverlay() const { return impl_->overlay; }
const FrameStats& SdlFrontend::lastFrame() const { return impl_->stats; }
void SdlFrontend::ToggleFullscreen() { impl_->ToggleFullscreen(); }

}  // namespace ma
