#pragma once
// Draws what the World holds: world-space sprite renderers through the camera, then
// world labels and every Canvas's widgets on the scaled reference canvas, then the
// floating joystick. Nothing here knows a game rule: a new screen is only objects.
//
// Sprites: active objects' enabled SpriteRenderers outside canvases, ordered by
// sortingOrder (higher in front), then world z (lower in front), then hierarchy
// (later in a depth-first walk in front). Widgets: see LayoutWidgets. Buttons tint
// their Image (pressed darker, disabled greyed); input fields draw their own text,
// placeholder and caret; progress bars draw a back and a fill. Pictures with a
// nine-slice border are authored at twice the reference size.

#include <SDL.h>

#include <map>
#include <string>
#include <vector>

#include "platform/base/color.h"
#include "platform/runtime/debug_draw.h"
#include "platform/sdl/sdl_text.h"
#include "platform/sdl/sdl_textures.h"
#include "platform/sdl/sprite_batch.h"
#include "platform/sdl/ui_layout.h"
#include "platform/sdl/virtual_joystick.h"

namespace ma {

class SpriteRenderer;
class World;

struct DrawStyle {
  Color background{0.10f, 0.13f, 0.18f, 1.0f};  // outside the world's sprites
  std::string barPicture = "ui/bar";             // progress bars
  std::string fieldPicture = "ui/panel";         // input fields without an Image
  std::string ringPicture = "ui/joystickRing";
  std::string knobPicture = "ui/joystickKnob";
  // No text is drawn smaller than this many window points (CSS pixels in a browser):
  // on a small screen a label set smaller is drawn at this size. 0: no floor.
  float minTextPoints = 0.0f;
};

// One text drawn on a canvas, for layout checks: the box its letters take and the box
// of the widget it belongs to, both in output pixels (y down).
struct DrawnText {
  std::string object;
  std::string text;
  SDL_FRect box{};
  SDL_FRect widget{};
  bool field = false;  // an input field's text: it scrolls inside the field, clipped
  // A widget drawn later covers the whole of it (a dim that takes presses, an opaque
  // panel or button): it is not seen.
  bool covered = false;
};

struct DrawStats {
  int sprites = 0;  // drawn this frame
  int spriteDrawCalls = 0;  // the draw calls they took
  int widgets = 0;
  // The smallest text drawn this frame, in output pixels (0: none), and whose it is.
  float smallestTextPx = 0.0f;
  std::string smallestTextObject;
  std::string smallestText;
  // Objects whose text was set below the floor and drawn at it instead.
  std::vector<std::string> raisedText;
  // The canvas texts of this frame in drawing order (world labels are not among them).
  std::vector<DrawnText> texts;
  static constexpr std::size_t kMaxTexts = 1024;
  // The pictures that hide what lies under them, and after which text (an index in texts).
  struct Cover {
    SDL_FRect box;
    std::size_t after;
  };
  std::vector<Cover> covers;
};

class SdlSceneDrawer {
 public:
  SdlSceneDrawer(SDL_Renderer* renderer, SdlTextureStore& pictures, SdlText& text)
      : r_(renderer), pictures_(pictures), text_(text), batch_(renderer) {}

  DrawStyle& style() { return style_; }
  // Off: one draw call per sprite (the way to compare against); on: consecutive
  // sprites of one texture and blend mode go in one.
  void SetBatching(bool on) { batch_.SetEnabled(on); }
  // Draws a whole frame into the current target (not presented). `seconds` is a
  // wall clock for the caret's blink.
  // `pixelsPerPoint` is the screen's density (output pixels per window point).
  DrawStats Draw(const World& world, const CanvasView& view, int outW, int outH, const VirtualJoystick* stick,
                 double seconds, float pixelsPerPoint = 1.0f);
  // Draws text lines in a dark box at the top left (the debug overlay).
  void DrawOverlay(const std::vector<std::string>& lines, const CanvasView& view, int outW);
  // Draws world-space polylines through the camera of `view` (after Draw).
  void DrawStrokes(const std::vector<DebugStroke>& strokes, const CanvasView& view, int outW, int outH);

  // A sprite to draw and what orders it.
  struct SpriteItem {
    int order;
    float z;
    std::size_t seq;
    const SpriteRenderer* sprite;
  };

 private:
  struct Frame {
    CanvasView view;
    float scale = 1.0f;  // output pixels per reference pixel
    int outW = 0, outH = 0;
    double seconds = 0.0;
    float minTextPx = 0.0f;  // output pixels
    DrawStats* stats = nullptr;
    const GameObject* drawing = nullptr;  // the widget whose text is being drawn
    bool onCanvas = false;                 // it belongs to a Canvas, not a world label
    SDL_FRect widget{};                    // its box
  };
  void DrawWorld(const World& world, DrawStats& stats);
  // World units to output pixels through the frame's camera.
  struct WorldToScreen {
    float ppu, cx, cy, halfW, halfH;
    SDL_FPoint operator()(float wx, float wy) const { return {halfW + (wx - cx) * ppu, halfH - (wy - cy) * ppu}; }
  };
  WorldToScreen ScreenOfWorld() const;
  // Where the largest opaque sprite hides the sprites drawn before it (none: before 0).
  struct Hole {
    SDL_FRect box{};
    std::size_t before = 0;
  };
  Hole FindHole(const std::vector<SpriteItem>& items, const WorldToScreen& toScreen);
  // The sprite's quads (its tiles, or one) that reach the output, into verts_.
  void SpriteQuads(const SpriteRenderer& sr, const SdlPicture& pic, const WorldToScreen& toScreen);
  // Drops the quads of verts_ that lie wholly inside `hole`.
  void DropQuadsInside(const SDL_FRect& hole);
  // Adds verts_ to the batch, and again in the flash colour while the sprite flashes.
  void SubmitQuads(const SpriteRenderer& sr, const SdlPicture& pic);
  void DrawWidgets(const World& world, DrawStats& stats);
  void DrawNode(const LayoutNode& node);
  // The size a best-fit label is drawn at in a box (remembered while its text, box and
  // floor stay the same).
  float FittedSize(const Text& text, TextRequest rq, SDL_FRect rect, Vec2 stretch);
  SDL_FRect ToOutput(const RectTransform::Box& box) const;
  void DrawPicture(const SdlPicture* pic, SDL_FRect rect, Color color);
  void DrawImage(const Image& image, SDL_FRect rect, Color color);
  void DrawRadial(const SdlPicture* pic, SDL_FRect rect, Color color, float fill);
  void DrawText(const void* owner, const TextRequest& rq, SDL_FRect rect, TextAlign align, float alpha,
                Vec2 stretch = {1.0f, 1.0f});
  // Keeps the smallest text of the frame and the texts raised to the floor (DrawStats).
  void NoteTextSize(const SdlText::Texture& tex, const TextRequest& rq, float stretch);
  // A light text's dark rim and drop shadow under it, at `dst`.
  void DrawTextShade(const void* owner, const SdlText::Texture& tex, const SDL_FRect& dst, float alpha);
  void DrawField(const InputField& field, SDL_FRect rect, bool ownBackground);
  void DrawJoystick(const VirtualJoystick& stick);

  struct Fit {
    unsigned long long version = 0;
    float w = 0.0f, h = 0.0f, minPx = 0.0f, scale = 0.0f, size = 0.0f;
  };
  std::map<const void*, Fit> fits_;
  SDL_Renderer* r_;
  SdlTextureStore& pictures_;
  SdlText& text_;
  DrawStyle style_;
  SpriteBatch batch_;
  Frame f_;
  std::vector<SDL_Vertex> verts_;
  std::vector<int> indices_;
};

}  // namespace ma
