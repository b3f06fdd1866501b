/*
 * Runs the SDL window: events in, frames out. PumpEvents sends pointers to the router, keys and
 * pad buttons to their bindings and typed text to the focused field, then polls the held steering
 * controls once. Render eases the camera and draws between the pose captured by BeforeLogicStep
 * and the present one, by the share given to SetStepFraction. All state sits in Impl; Init must
 * succeed before anything is drawn, and BeforeLogicStep must run ahead of a logic step for its
 * movement to be smoothed.
 */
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
#include "platform/sdl/sdl_handles.h"

namespace ma {

// The frontend's own tables of keys and pad buttons (named apart from the scene's
// KeyBinding: two classes of one name in one namespace would share one destructor).
struct SdlKeyBinding {
  // A keycode names the symbol on the key, so a binding follows the keyboard layout, not the key's
  // place.
  SDL_Keycode key;
  InputBinding::Action action;
  // For Click the name of the object whose button is clicked, for Release the key name passed to
  // ReleaseKey; steering and the window switches do not read it.
  std::string target;
};
// The pad's counterpart, matched against the button in controller events and polled for steering.
struct SdlPadBinding {
  SDL_GameControllerButton button;
  InputBinding::Action action;
  std::string target;
};

namespace {

// The mouse shares the router's id space with the fingers; the lowest possible id keeps its press
// apart from theirs.
constexpr std::int64_t kMousePointer = std::numeric_limits<std::int64_t>::min();
// A share of the stick's full travel: a push of 0.2 reads as no push.
constexpr float kPadDeadZone = 0.25f;

// Does nothing when no object has that name or it carries no button.
void ClickNamed(World& world, const std::string& name) {
  if (GameObject* o = world.FindByName(name))
    if (auto* b = o->GetComponent<Button>()) b->Click();
}

bool IsSteer(InputBinding::Action a) {
  using A = InputBinding::Action;
  return a == A::SteerLeft || a == A::SteerRight || a == A::SteerUp || a == A::SteerDown;
}

// Held steering controls as joystick axes.
template <typename Held, typename Binding>
Vec2 SteerAxes(const std::vector<Binding>& bindings, Held held) {
  // Bindings are merged into four flags, so two keys bound to the same direction push no harder
  // than one.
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

// What a window event tells the host: focus, and whether the window is shown.
void NoteWindowEvent(const SDL_WindowEvent& w, WindowEvents& out) {
  switch (w.event) {
    // Events from one pump overwrite each other, so the last one decides what the host sees.
    case SDL_WINDOWEVENT_FOCUS_GAINED: out.focused = true; break;
    case SDL_WINDOWEVENT_FOCUS_LOST: out.focused = false; break;
    case SDL_WINDOWEVENT_MINIMIZED:
    case SDL_WINDOWEVENT_HIDDEN: out.minimised = true; break;
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_SHOWN: out.minimised = false; break;
    default: break;
  }
}

}  // namespace

// The whole state behind SdlFrontend, with the handlers that PumpEvents and Render share.
struct SdlFrontend::Impl {
  // Declared in the order they are made: what is made last goes first.
  SdlSubsystem video;
  // Optional: Init goes on without gamepad support.
  SdlSubsystem padSupport;
  TtfLibrary ttf;
  SdlWindow window;
  SdlRenderer renderer;
  std::unique_ptr<SdlTextureStore> pictures = std::make_unique<SdlTextureStore>();
  std::unique_ptr<SdlText> text = std::make_unique<SdlText>();
  // Null until Init has made the renderer it draws with, so style() may be called only after that.
  std::unique_ptr<SdlSceneDrawer> drawer;
  std::string rendererName;
  PointerRouter router;
  PoseHistory poses;

  // Where the view is centred now; Render moves it towards the target below.
  Vec2 camera;
  Vec2 target;
  Vec2 shake;  // added to the camera when drawing only
  float minUiScale = 0.0f;
  // True until the camera has been placed once, so the first frame does not glide in from the
  // origin.
  bool snap = true;

  // Performance counter ticks; 0 means no frame has been rendered yet.
  Uint64 lastFrame = 0;
  FrameStats stats;
  // Milliseconds of the last 60 frames at most, for the overlay's average and worst.
  std::deque<double> recentFrames;
  bool overlay = false;
  bool keysBlocked = false;  // keys and gamepad buttons do nothing (F3, F11 still work)
  double logicMs = 0.0;
  std::vector<std::string> extraLines;
  std::vector<DebugStroke> strokes;

  // Keyed by instance id, which is what the removal event carries; the added event carries a
  // device index instead.
  std::map<SDL_JoystickID, SdlController> pads;
  bool steering = false;               // keys or a stick wrote the axes last time
  std::set<SDL_Scancode> keysForField;  // pressed while typing: their release is the field's
  // The object SDL's text input was started for. It is compared with the focus, never followed.
  GameObject* textInputFor = nullptr;
  // Wider than keysBlocked: pointers, typing and steering stop as well.
  bool inputBlocked = false;
  std::vector<SdlKeyBinding> keyBindings;
  std::vector<SdlPadBinding> padBindings;

  // The left mouse button as a pointer (touches come as fingers, not as the mouse).
  void Mouse(World& world, const SDL_Event& e) {
    if (e.type == SDL_MOUSEMOTION) {
      // SDL also reports touches as mouse events; those are skipped, since Finger handles the same
      // touch. Motion counts only while the left button is held.
      if (e.motion.which == SDL_TOUCH_MOUSEID || !(e.motion.state & SDL_BUTTON_LMASK)) return;
      Pointer(world, PointerEvent::Action::Move,
              WindowToCanvas(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)), kMousePointer);
      return;
    }
    if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return;
    Pointer(world, e.type == SDL_MOUSEBUTTONDOWN ? PointerEvent::Action::Down : PointerEvent::Action::Up,
            WindowToCanvas(static_cast<float>(e.button.x), static_cast<float>(e.button.y)), kMousePointer);
  }
  void Finger(World& world, Uint32 type, const SDL_TouchFingerEvent& f) {
    const CanvasView v = View();
    const PointerEvent::Action a = type == SDL_FINGERDOWN ? PointerEvent::Action::Down
                                   : type == SDL_FINGERUP ? PointerEvent::Action::Up
                                                          : PointerEvent::Action::Move;
    // Finger positions are shares of the window: (0.5, 0.25) on a 1280 × 720 canvas is (640, 180).
    Pointer(world, a, {f.x * v.width, f.y * v.height}, static_cast<std::int64_t>(f.fingerId));
  }
  void PadAdded(int device) {
    SdlController pad{SDL_GameControllerOpen(device)};
    if (!pad) return;
    const char* name = SDL_GameControllerName(pad.get());
    spdlog::info("gamepad: {}", name ? name : "?");
    // The controller must be open before its instance id can be asked for; one that fails to open
    // was left out above.
    pads[SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad.get()))] = std::move(pad);
  }
  void OutputSize(int& w, int& h) const {
    // Without a renderer the size stays 1 × 1, so the scales worked out from it have no zero to
    // divide by.
    w = 1;
    h = 1;
    if (renderer) SDL_GetRendererOutputSize(renderer.get(), &w, &h);
  }
  CanvasView View() const {
    int w = 1, h = 1;
    OutputSize(w, h);
    // Worked out afresh at each call, so a resize counts from the next event on. Shake is left
    // out, so pointer hits do not tremble with the picture.
    return CanvasView::ForOutput(w, h, camera, minUiScale);
  }
  // Window points to canvas pixels from the top left.
  Vec2 WindowToCanvas(float x, float y) const {
    int ww = 1, wh = 1;
    if (window) SDL_GetWindowSize(window.get(), &ww, &wh);
    const CanvasView v = View();
    // The share of the window is scaled to the canvas: x 320 in a window 640 wide is 640 on a
    // canvas 1280 wide.
    return {x * v.width / static_cast<float>(std::max(ww, 1)), y * v.height / static_cast<float>(std::max(wh, 1))};
  }

  void Pointer(World& world, PointerEvent::Action action, Vec2 at, std::int64_t id) {
    router.Handle(world, View(), PointerEvent{action, at.x, at.y, id});
  }

  // Switches SDL's text input on or off to follow the router's focus. It is cheap to call after
  // every event, as it returns at once while the focus is unchanged.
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
    SDL_GetWindowSize(window.get(), &ww, &wh);
    for (const LayoutNode& node : LayoutWidgets(world, v))
      if (node.object == focus) {
        const float kx = static_cast<float>(ww) / v.width, ky = static_cast<float>(wh) / v.height;
        // The layout counts y upwards and SDL downwards. With a canvas 720 high in a window 360
        // high, a top edge at 200 lands at (720 - 200) × 0.5 = 260.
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
      // Steering is polled by Steer and Release acts when a control comes up, so neither has an
      // effect here.
      default: break;
    }
  }

  // The order decides who gets the key: the window's switches first, then the block, then the
  // focused field, and last the bound clicks.
  void KeyDown(World& world, const SDL_KeyboardEvent& k) {
    const SDL_Keycode key = k.keysym.sym;
    // The window's switches work while typing or blocked too; nothing else does.
    if (!k.repeat)
      for (const SdlKeyBinding& b : keyBindings)
        if (b.key == key && (b.action == InputBinding::Action::ToggleOverlay ||
                             b.action == InputBinding::Action::ToggleFullscreen)) {
          Press(world, b.action, b.target);
          // The key is used up, so it neither reaches a field nor clicks a button bound to it as
          // well.
          return;
        }
    if (keysBlocked) return;
    if (InputField* field = router.focused(world)) {
      // Remembered so that KeyUp can swallow the release, even when this very press ends the edit
      // and the field has lost the focus by then.
      keysForField.insert(k.keysym.scancode);
      // Backspace follows key repeat, while Enter and Escape act on the first press only. Letters
      // arrive separately as SDL_TEXTINPUT.
      if (key == SDLK_BACKSPACE) field->Backspace();
      else if ((key == SDLK_RETURN || key == SDLK_KP_ENTER || key == SDLK_ESCAPE) && !k.repeat) router.EndEdit(world);
      return;
    }
    // Holding a key clicks its button once.
    if (k.repeat) return;
    for (const SdlKeyBinding& b : keyBindings)
      if (b.key == key && b.action == InputBinding::Action::Click) Press(world, b.action, b.target);
  }

  void KeyUp(World& world, const SDL_KeyboardEvent& k) {
    if (keysBlocked) return;
    // A count other than 0 means the key went down while typing.
    if (keysForField.erase(k.keysym.scancode) != 0) return;
    if (router.focused(world)) return;
    for (const SdlKeyBinding& b : keyBindings)
      if (b.key == k.keysym.sym && b.action == InputBinding::Action::Release) world.input().ReleaseKey(b.target);
  }

  void PadButton(World& world, const SDL_ControllerButtonEvent& e, bool down) {
    if (keysBlocked) return;
    for (const SdlPadBinding& b : padBindings) {
      if (b.button != e.button) continue;
      // Release bindings fire when the button comes up, all others when it goes down.
      if (down && b.action != InputBinding::Action::Release) Press(world, b.action, b.target);
      if (!down && b.action == InputBinding::Action::Release) world.input().ReleaseKey(b.target);
    }
  }

  // Keys and sticks steer while no finger holds the joystick.
  void Steer(World& world) {
    if (router.joystick().active()) {
      // The axes now belong to the finger. With the flag cleared, Steer writes nothing after the
      // finger lifts until a key or stick is used.
      steering = false;
      return;
    }
    Vec2 v{};
    // While a field is being typed into, the steering keys are letters; pads still steer.
    if (!router.focused(world)) {
      const Uint8* ks = SDL_GetKeyboardState(nullptr);
      v = SteerAxes(keyBindings, [ks](const SdlKeyBinding& b) { return ks[SDL_GetScancodeFromKey(b.key)] != 0; });
    }
    for (auto& [id, handle] : pads) {
      SDL_GameController* pad = handle.get();
      // SDL's vertical axis grows downwards, hence the minus; a full push of 32767 gives 1.
      const Vec2 raw{static_cast<float>(SDL_GameControllerGetAxis(pad, SDL_CONTROLLER_AXIS_LEFTX)) / 32767.0f,
                     -static_cast<float>(SDL_GameControllerGetAxis(pad, SDL_CONTROLLER_AXIS_LEFTY)) / 32767.0f};
      Vec2 s = ApplyDeadZone(raw, kPadDeadZone);
      // The pad's bound buttons count only while its stick rests inside the dead zone.
      if (Length(s) <= 0.0f)
        s = SteerAxes(padBindings,
                      [pad = pad](const SdlPadBinding& b) { return SDL_GameControllerGetButton(pad, b.button) != 0; });
      // Strictly longer, so on a tie the keys win over a pad and an earlier pad over a later one.
      if (Length(s) > Length(v)) v = s;
    }
    const bool any = Length(v) > 0.0f;
    // Once everything is let go, the zero is written a single time. After that the axes are left
    // alone, so values set from elsewhere are not overwritten every frame.
    if (any || steering) {
      world.input().SetAxis("Horizontal", v.x);
      world.input().SetAxis("Vertical", v.y);
    }
    steering = any;
  }

  void ToggleFullscreen() {
    if (!window) return;
    // The desktop flag includes SDL's plain fullscreen bit, so the test holds in either fullscreen
    // mode.
    const bool full = (SDL_GetWindowFlags(window.get()) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    SDL_SetWindowFullscreen(window.get(), full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
  }

  // Draws one frame and fills the stats but does not present it: Render and SaveScreenshot do
  // that. Without interpolation, objects appear at their present poses.
  void DrawFrame(const World& world, bool interpolated) {
    int w = 1, h = 1;
    OutputSize(w, h);
    CanvasView view = CanvasView::ForOutput(w, h, camera + shake, minUiScale);
    if (interpolated) view.poses = &poses;
    const VirtualJoystick& stick = router.joystick();
    int ww = 0, wh = 0;
    if (window) SDL_GetWindowSize(window.get(), &ww, &wh);
    // Output pixels per window point: an output 2560 wide in a window 1280 wide gives 2.
    const float density = ww > 0 ? static_cast<float>(w) / static_cast<float>(ww) : 1.0f;
    DrawStats ds = drawer->Draw(world, view, w, h, router.joystickEnabled() ? &stick : nullptr,
                                static_cast<double>(SDL_GetTicks64()) / 1000.0, density);
    stats.sprites = ds.sprites;
    stats.widgets = ds.widgets;
    stats.pixelsPerPoint = density;
    // Text 24 pixels high at a density of 2 is 12 points to the eye.
    stats.smallestTextPoints = ds.smallestTextPx / density;
    stats.smallestTextObject = std::move(ds.smallestTextObject);
    stats.smallestText = std::move(ds.smallestText);
    stats.raisedText = std::move(ds.raisedText);
    // Text boxes come back in output pixels and are reported in canvas pixels: at a scale of 1.5,
    // 150 becomes 100.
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
    // Drawn after the stats are filled, as the overlay prints this frame's sprite and widget
    // counts.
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
    // The list is empty when a screenshot comes before the first Render; average and rate then
    // stay 0. An average of 20 ms shows as 50 fps.
    if (!recentFrames.empty()) avg /= static_cast<double>(recentFrames.size());
    std::size_t active = 0;
    world.ForEachObject([&active](const GameObject& o) { active += o.activeInHierarchy() ? 1 : 0; });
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
// Defined here, where Impl is a complete type, because unique_ptr needs that to delete it.
SdlFrontend::~SdlFrontend() = default;

// Video, window and renderer are required and end in false; gamepads and text may fail and are
// only logged.
bool SdlFrontend::Init(const FrontendOptions& o) {
  Impl& m = *impl_;
  // Linear filtering for scaled textures. SDL reads this when a texture is made, so it is set
  // before any exist.
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
  // Keeps SDL from turning mouse events into touches, which would make one click count as two
  // pointers.
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  if (!m.video.Init(SDL_INIT_VIDEO)) {
    spdlog::error("video: {}", SDL_GetError());
    return false;
  }
  if (!m.padSupport.Init(SDL_INIT_GAMECONTROLLER)) spdlog::info("no gamepad support: {}", SDL_GetError());
  if (!m.ttf.Init()) spdlog::error("text: {}", TTF_GetError());

  int w = std::max(o.width, 320), h = std::max(o.height, 180);
  SDL_Rect usable;
  if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w > 0 && usable.h > 0 && (w > usable.w || h > usable.h)) {
    // The largest 16:9 that fits, leaving room for the window's frame.
    const float k = std::min(static_cast<float>(usable.w) * 0.95f / 16.0f, static_cast<float>(usable.h) * 0.9f / 9.0f);
    // Asking for 1920 × 1080 where 1280 × 720 is usable: k is the smaller of 76 and 72, which
    // gives 1152 × 648.
    w = std::max(320, ToInt(16.0f * k));
    h = std::max(180, ToInt(9.0f * k));
  }
  Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  flags |= o.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
  if (o.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  m.window.reset(SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, flags));
  if (!m.window) {
    spdlog::error("window: {}", SDL_GetError());
    return false;
  }
  SDL_SetWindowMinimumSize(m.window.get(), 480, 270);
  if (!o.software)
    m.renderer.reset(
        SDL_CreateRenderer(m.window.get(), -1, SDL_RENDERER_ACCELERATED | (o.vsync ? SDL_RENDERER_PRESENTVSYNC : 0)));
  // Reached with no renderer either because software was asked for or because the accelerated one
  // failed; only the second case is logged.
  if (!m.renderer) {
    if (!o.software) spdlog::info("no accelerated renderer ({}), drawing in software", SDL_GetError());
    m.renderer.reset(SDL_CreateRenderer(m.window.get(), -1, SDL_RENDERER_SOFTWARE));
  }
  if (!m.renderer) {
    spdlog::error("renderer: {}", SDL_GetError());
    return false;
  }
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(m.renderer.get(), &info) == 0) m.rendererName = info.name ? info.name : "";
  // Pictures and text get the renderer before the drawer is built on all three.
  m.pictures->SetRenderer(m.renderer.get());
  m.text->Init(m.renderer.get(), o.font, o.boldFont);
  m.drawer = std::make_unique<SdlSceneDrawer>(m.renderer.get(), *m.pictures, *m.text);
  m.drawer->style().minTextPoints = std::max(o.minTextPoints, 0.0f);
  m.minUiScale = std::max(o.minCanvasScale, 0.0f);
  // SDL may switch text input on together with video. Turning it off matches textInputFor, which
  // starts as null.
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
  // The surface below reads the buffer directly, so a wrong size would make SDL read past its end.
  if (!impl_->window || w <= 0 || h <= 0 || rgba.size() != static_cast<std::size_t>(w) * h * 4) return;
  // The surface borrows the pixels and they are only read, which is why const may be cast away.
  // SDL keeps its own copy of the icon, so the surface can go at the end of the call.
  const SdlSurface s(SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(rgba.data()), w, h, 32, w * 4,
                                                        SDL_PIXELFORMAT_RGBA32));
  if (!s) return;
  SDL_SetWindowIcon(impl_->window.get(), s.get());
}

DrawStyle& SdlFrontend::style() { return impl_->drawer->style(); }

void SdlFrontend::SetCameraTarget(Vec3 target) { impl_->target = target.xy(); }
void SdlFrontend::SnapCamera(Vec3 target) {
  impl_->target = target.xy();
  impl_->camera = target.xy();
  // The camera is already in place, so a target set before the next frame is eased to from here.
  impl_->snap = false;
}
Vec2 SdlFrontend::camera() const { return impl_->camera; }
void SdlFrontend::SetCameraShake(Vec2 offset) { impl_->shake = offset; }

// Replaces all earlier bindings. Names are looked up once here, so the handlers compare plain
// codes; an unknown name is logged and left out.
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
  // Only a change does anything, so the host may call this every frame without cancelling presses
  // again.
  if (blocked == m.inputBlocked) return;
  m.inputBlocked = blocked;
  if (!blocked) return;
  m.router.CancelAll(world);
  // Releases are thrown away while blocked. An entry left here would swallow the release of a
  // later press of that key.
  m.keysForField.clear();
  m.SyncTextInput(world);
  // Steer does not run while blocked, so a direction held at this moment would otherwise stay on
  // the axes.
  if (m.steering) {
    world.input().SetAxis("Horizontal", 0.0f);
    world.input().SetAxis("Vertical", 0.0f);
    m.steering = false;
  }
}

namespace {

// Quit, window and gamepad plug events are not listed, so they are handled even while input is
// blocked.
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
  // Objects may have been destroyed or hidden since the last pump, so stale focus and presses go
  // before any event is read.
  m.router.Validate(world);
  m.SyncTextInput(world);
  WindowEvents out;
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    // Blocked input is taken off the queue and dropped, so it does not burst in when the block
    // ends.
    if (m.inputBlocked && IsInputEvent(e.type)) continue;
    switch (e.type) {
      case SDL_QUIT: out.closed = true; break;
      case SDL_WINDOWEVENT: NoteWindowEvent(e.window, out); break;
      case SDL_KEYDOWN: m.KeyDown(world, e.key); break;
      case SDL_KEYUP: m.KeyUp(world, e.key); break;
      case SDL_TEXTINPUT:
        if (InputField* field = m.router.focused(world)) field->Type(e.text.text);
        break;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP:
      case SDL_MOUSEMOTION: m.Mouse(world, e); break;
      case SDL_FINGERDOWN:
      case SDL_FINGERUP:
      case SDL_FINGERMOTION: m.Finger(world, e.type, e.tfinger); break;
      case SDL_CONTROLLERDEVICEADDED: m.PadAdded(e.cdevice.which); break;
      case SDL_CONTROLLERDEVICEREMOVED: m.pads.erase(e.cdevice.which); break;
      case SDL_CONTROLLERBUTTONDOWN: m.PadButton(world, e.cbutton, true); break;
      case SDL_CONTROLLERBUTTONUP: m.PadButton(world, e.cbutton, false); break;
      default: break;
    }
    // An event can move the focus, and text for the new field may be next in the queue.
    m.SyncTextInput(world);
  }
  // Runs once the queue is empty, so it sees the latest state of keys and sticks.
  if (!m.inputBlocked) m.Steer(world);
  m.SyncTextInput(world);
  return out;
}

void SdlFrontend::Render(const World& world) {
  Impl& m = *impl_;
  if (!m.renderer) return;
  const Uint64 now = SDL_GetPerformanceCounter();
  // The first frame has nothing to measure against and counts as a sixtieth of a second.
  double dt = m.lastFrame ? static_cast<double>(now - m.lastFrame) / static_cast<double>(SDL_GetPerformanceFrequency())
                          : 1.0 / 60.0;
  m.lastFrame = now;
  m.stats.frameMs = dt * 1000.0;
  m.recentFrames.push_back(m.stats.frameMs);
  if (m.recentFrames.size() > 60) m.recentFrames.pop_front();
  // The stats keep the true time; only the camera's step is capped, so a long stall does not throw
  // it forward.
  dt = std::min(dt, 0.1);
  // Ease towards the target; far jumps (a new round, a respawn) cut straight there.
  const Vec2 d = m.target - m.camera;
  if (m.snap || Length(d) > 8.0f) {
    m.camera = m.target;
    m.snap = false;
  } else {
    // Covers a fixed share of the remaining way per unit of time, whatever the frame rate: about
    // 11% in 1/60 s, and two frames of 1/120 s come to the same.
    const float k = 1.0f - static_cast<float>(std::exp(-dt * 7.0));
    m.camera = m.camera + d * k;
  }
  m.DrawFrame(world, true);
  SDL_RenderPresent(m.renderer.get());
  m.text->EndFrame();
}

bool SdlFrontend::SaveScreenshot(const World& world, const std::string& path) {
  Impl& m = *impl_;
  if (!m.renderer) return false;
  // Drawn anew at the present poses, so the picture shows the exact logic state and not a blend.
  m.DrawFrame(world, false);
  int w = 1, h = 1;
  m.OutputSize(w, h);
  std::vector<std::uint8_t> rgba(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
  // Read before presenting, because the back buffer's content is not defined afterwards.
  const bool read = SDL_RenderReadPixels(m.renderer.get(), nullptr, SDL_PIXELFORMAT_RGBA32, rgba.data(), w * 4) == 0;
  SDL_RenderPresent(m.renderer.get());
  m.text->EndFrame();
  if (!read) {
    spdlog::warn("screenshot: {}", SDL_GetError());
    return false;
  }
  // Alpha is the last of four bytes, at 3, 7, 11 and so on; what blending left there would make
  // the PNG partly transparent.
  for (std::size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255;  // the frame is opaque
  return WritePngFile(path, w, h, rgba);
}

void SdlFrontend::InjectPointer(World& world, const PointerEvent& event) {
  // Takes canvas pixels as they are and goes straight to the router, past the block that
  // PumpEvents checks.
  impl_->router.Handle(world, impl_->View(), event);
  impl_->SyncTextInput(world);
}

void SdlFrontend::BeforeLogicStep(const World& world, const GameObject* follow) {
  // The followed object is captured even when it draws nothing, so DrawnPosition can blend it too.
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
  if (impl_->window) SDL_GetWindowSize(impl_->window.get(), &w, &h);
  return {static_cast<float>(w), static_cast<float>(h)};
}

Vec2 SdlFrontend::outputSize() const {
  int w = 0, h = 0;
  // OutputSize overwrites the zeros, so this is 1 × 1 without a renderer, while windowSize gives 0
  // × 0 without a window.
  impl_->OutputSize(w, h);
  return {static_cast<float>(w), static_cast<float>(h)};
}

bool SdlFrontend::SetWindowSize(int width, int height) {
  if (!impl_->window || width <= 0 || height <= 0) return false;
  // Fullscreen is left first, since the size asked for applies to a normal window.
  if (SDL_GetWindowFlags(impl_->window.get()) & SDL_WINDOW_FULLSCREEN_DESKTOP)
    SDL_SetWindowFullscreen(impl_->window.get(), 0);
  SDL_SetWindowSize(impl_->window.get(), width, height);
  return true;
}

void SdlFrontend::SetLogicTime(double ms) { impl_->logicMs = ms; }
void SdlFrontend::SetDebugLines(std::vector<std::string> lines) { impl_->extraLines = std::move(lines); }
// Kept until replaced, and drawn only while the overlay is on.
void SdlFrontend::SetDebugStrokes(std::vector<DebugStroke> strokes) { impl_->strokes = std::move(strokes); }
void SdlFrontend::SetDebugOverlay(bool on) { impl_->overlay = on; }
bool SdlFrontend::debugOverlay() const { return impl_->overlay; }
const FrameStats& SdlFrontend::lastFrame() const { return impl_->stats; }
void SdlFrontend::ToggleFullscreen() { impl_->ToggleFullscreen(); }

}  // namespace ma
