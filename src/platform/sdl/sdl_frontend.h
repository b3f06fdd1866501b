#pragma once
// The game's window: an SDL2 window and renderer that draw the World, and the input
// of mouse, touches, keyboard and gamepads turned into the World's input and clicks.
// The presenter (app/lib/presenter.h) drives it: PumpEvents, the logic steps, Render.
//
// What keys and pad buttons do comes from the scene as a table (SetBindings); the
// window itself knows only devices: the gamepad's left stick steers (dead zone 0.25)
// while no finger or bound control does, text typed goes to the focused input field,
// Backspace deletes, Enter or Escape ends the edit.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/runtime/input_bindings.h"
#include "platform/base/math.h"
#include "platform/sdl/pointer_input.h"
#include "platform/sdl/sdl_scene_drawer.h"

namespace ma {

class World;

struct FrontendOptions {
  int width = 1280;   // shrunk to the largest 16:9 that fits when the display is smaller
  int height = 720;
  bool fullscreen = false;
  bool vsync = true;
  bool software = false;  // skip the accelerated renderer
  bool hidden = false;    // no visible window (tests)
  std::string title = "Monster Arena";
  std::string font;       // empty: DejaVu Sans from the system
  std::string boldFont;
  // No text is drawn smaller than this (window points, CSS pixels in a browser).
  float minTextPoints = 0.0f;
  // Output pixels per reference pixel, at least (see CanvasView::ForOutput); 0: none.
  float minCanvasScale = 0.0f;
};

// What the window reported during one PumpEvents.
struct WindowEvents {
  bool closed = false;                // the window was closed (or the program asked to quit)
  std::optional<bool> focused;        // the last change of keyboard focus, if any
  std::optional<bool> minimised;      // minimised (or hidden) / restored (or shown), if changed
};

struct FrameStats {
  double frameMs = 0.0;  // wall time between the last two Render calls
  int sprites = 0;
  int widgets = 0;
  std::size_t textBuilds = 0;  // text textures built since start (cache misses)
  float pixelsPerPoint = 1.0f;  // output pixels per window point (CSS pixel)
  // The smallest text on screen in the last frame, in window points (0: no text), and
  // the object that drew it; the objects whose text was raised to the floor.
  float smallestTextPoints = 0.0f;
  std::string smallestTextObject;
  std::string smallestText;
  std::vector<std::string> raisedText;
  // Every canvas text of the last frame with its widget's box, in canvas pixels from
  // the top left (the `locate` units).
  std::vector<DrawnText> texts;
};

class SdlFrontend {
 public:
  SdlFrontend();
  ~SdlFrontend();
  SdlFrontend(const SdlFrontend&) = delete;
  SdlFrontend& operator=(const SdlFrontend&) = delete;

  // Opens the window and renderer (accelerated with vsync, else software).
  bool Init(const FrontendOptions& options);
  bool ready() const;
  std::string rendererName() const;

  // Pictures, found later by name (see generated_art.h for slice and tile).
  bool AddPicture(const std::string& name, int w, int h, const std::vector<std::uint8_t>& rgba, int slice = 0,
                  Vec2 tile = {});
  void SetIcon(int w, int h, const std::vector<std::uint8_t>& rgba);
  DrawStyle& style();

  // The camera eases towards the target; a far jump (a new round) snaps.
  void SetCameraTarget(Vec3 target);
  void SnapCamera(Vec3 target);
  Vec2 camera() const;
  // A push of the drawn picture only (a shake), in world units; the camera itself and
  // the pointer's mapping stay where they are.
  void SetCameraShake(Vec2 offset);

  // What keys and pad buttons do (a control name the window does not know is skipped
  // with a warning).
  void SetBindings(const InputBindings& bindings);
  // Handles pending window and input events and reports what the window did.
  WindowEvents PumpEvents(World& world);
  // While blocked, input events are dropped (window events still count); blocking ends
  // every press, the stick and typing at once.
  void SetInputBlocked(World& world, bool blocked);
  // Draws the world and presents it.
  void Render(const World& world);
  // Draws the world, writes the frame as a PNG, then presents it.
  bool SaveScreenshot(const World& world, const std::string& path);
  // Pointer input in canvas pixels (from the top left), as from a mouse or a finger.
  void InjectPointer(World& world, const PointerEvent& event);

  // Interpolated drawing: call before each logic step, so the frames drawn until the
  // next one move from there (`follow` is kept too: the camera's target); then tell
  // how far the clock is past the last step, 0..1 of a step. Screenshots show the
  // present state as it is.
  void BeforeLogicStep(const World& world, const GameObject* follow = nullptr);
  void SetStepFraction(float fraction);
  // Where the object is drawn in the next frame.
  Vec3 DrawnPosition(const GameObject& o) const;

  // Whether a press on the free left half starts the joystick (e.g. off in menus).
  void SetJoystickEnabled(bool on);
  // Whether keys and gamepad buttons reach the game (off while something modal shows).
  void SetKeysEnabled(bool on);
  const PointerRouter& pointers() const;
  // Whether the device has a touch screen.
  bool touchScreen() const;
  // Canvas size in reference pixels for the current window.
  Vec2 canvasSize() const;
  // The canvas as drawn and pressed now (size, camera, world scale).
  CanvasView view() const;
  // The window's size in its own points (CSS pixels in a browser) and in the pixels
  // drawn (more on a high-density screen).
  Vec2 windowSize() const;
  Vec2 outputSize() const;
  // Resizes the window (no smaller than its minimum); false when there is none.
  bool SetWindowSize(int width, int height);

  // Debug overlay (F3): the host reports its logic time and may add lines.
  void SetLogicTime(double ms);
  void SetDebugLines(std::vector<std::string> lines);
  // World-space lines drawn while the overlay is on.
  void SetDebugStrokes(std::vector<DebugStroke> strokes);
  void SetDebugOverlay(bool on);
  bool debugOverlay() const;
  const FrameStats& lastFrame() const;
  void ToggleFullscreen();

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace ma
