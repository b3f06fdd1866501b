#pragma once
// Text drawn with SDL_ttf: a label's runs (colour and size tags) laid out on lines,
// wrapped at spaces to a width, and kept as one texture that is rebuilt only when the
// label's text, base colour, size or width changes.

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/base/color.h"
#include "platform/runtime/widgets.h"
#include "platform/sdl/sdl_handles.h"

namespace ma {

struct TextRequest {
  std::string text;
  bool rich = true;
  Color color;          // base colour; its alpha is applied when drawing
  float size = 28.0f;   // reference pixels
  float scale = 1.0f;   // output pixels per reference pixel
  bool bold = false;
  TextAlign align = TextAlign::Center;
  float maxWidth = 0.0f;  // output pixels; 0: no wrapping
  // The smallest font size drawn, in output pixels: a run set smaller is drawn at this
  // size (0: none), so no label is ever too small to read on a small screen.
  float minPx = 0.0f;
  bool ellipsis = false;  // one line, cut with "…" to maxWidth (see Text::ellipsis)
};

class SdlText {
 public:
  SdlText() = default;
  SdlText(const SdlText&) = delete;
  SdlText& operator=(const SdlText&) = delete;
  ~SdlText() = default;

  // Finds DejaVu Sans (regular and bold) on the system unless paths are given
  // (FindSystemFont: fontconfig, then DejaVu's usual folders).
  bool Init(SDL_Renderer* renderer, const std::string& regular = {}, const std::string& bold = {});
  bool ready() const { return !regularPath_.empty(); }

  struct Texture {
    SdlTexture texture;
    int w = 0;
    int h = 0;
    float smallestPx = 0.0f;  // the font size of the smallest run, in output pixels
    bool raised = false;      // a run was drawn larger than set, to reach minPx
    // The space above and below the letters that the line height adds, in output
    // pixels: the ink of the text stands this far inside the texture's top and bottom.
    float slackPx = 0.0f;
  };
  // The laid-out text for `owner` (any stable address, e.g. the widget), cached.
  const Texture* Get(const void* owner, const TextRequest& request);
  // The size a run set at `sizePx` is drawn at (output pixels), after the floor.
  static float DrawnPx(float sizePx, float minPx);
  // Width in output pixels of plain text at a size.
  int Measure(const std::string& text, float sizePx, bool bold);
  // A light label's dark rim and drop shadow: copies of the text in `tint` (times the
  // text's own colours) at alpha `alpha` (0..255) moved by each of `offsets` (output
  // pixels, drawn in that order), composed once into one texture that lies `origin`
  // from the text's top left. Drawn unscaled over what is there, it gives what the
  // copies drawn one by one give. Cached with the text; null when it cannot be made,
  // and for the first frames of a text (one that changes every frame keeps its copies).
  struct Shadow {
    SdlTexture texture;
    int w = 0, h = 0;
    SDL_Point origin{};
  };
  const Shadow* ShadowOf(const void* owner, SDL_Color tint, std::uint8_t alpha, const SDL_Point* offsets, int count);
  // Frees textures of owners not drawn for a while. Call once per frame.
  void EndFrame();
  std::size_t cachedCount() const { return cache_.size(); }
  std::size_t rebuildCount() const { return rebuilds_; }

 private:
  TTF_Font* Font(float sizePx, bool bold);
  // The request's text laid out and drawn on one surface; `sizes` gets its font sizes.
  SdlSurface Layout(const TextRequest& request, Texture& sizes);
  // The request's runs with the font each is drawn in (the size floor applied).
  struct StyledRuns;
  bool StyleRuns(const TextRequest& request, StyledRuns& out, Texture& sizes);

  struct Entry {
    TextRequest request;
    Texture tex;
    unsigned long long lastUsed = 0;
    std::vector<std::uint8_t> rgba;  // the texture's pixels, for its shadow
    Shadow shadow;
    std::vector<int> shadowKey;  // what the shadow was made for
    int shadowAsks = 0;          // since the text was made: a text that keeps changing is not worth one
  };
  SDL_Renderer* renderer_ = nullptr;
  std::string regularPath_, boldPath_;
  std::map<std::pair<int, bool>, TtfFont> fonts_;
  std::map<const void*, Entry> cache_;
  unsigned long long frame_ = 0;
  std::size_t rebuilds_ = 0;
};

}  // namespace ma
