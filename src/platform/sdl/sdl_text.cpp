/*
 * Turns text requests into textures that are kept per owner and rebuilt only when the request
 * changes. Get runs the path: StyleRuns splits the text into runs and picks a font for each,
 * Layout cuts it into tokens and lines, draws each line on a surface, and stacks the lines into
 * one surface that becomes the texture. Get also keeps the pixels on the CPU, from which ShadowOf
 * later composes a shadow, so ShadowOf needs an earlier Get for the same owner. EndFrame advances
 * the frame count that both stamps entries as used and ages them out. Init must find a font before
 * any text is drawn.
 */
#include "platform/sdl/sdl_text.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include <spdlog/spdlog.h>

#include "platform/runtime/rich_text.h"
#include "platform/base/saturate.h"
#include "platform/sdl/sdl_color.h"
#include "platform/sdl/system_font.h"
#include "platform/base/utf8.h"

namespace ma {
namespace {

// Decides whether a cached texture can be reused. The colour's alpha is left out on purpose:
// StyleRuns makes the glyphs opaque, so a label that only fades keeps its texture. A new request
// field that changes the pixels must be compared here, or stale text stays on screen.
bool SameRequest(const TextRequest& a, const TextRequest& b) {
  return a.text == b.text && a.rich == b.rich && a.color.r == b.color.r && a.color.g == b.color.g &&
         a.color.b == b.color.b && a.size == b.size && a.scale == b.scale && a.bold == b.bold &&
         a.align == b.align && a.maxWidth == b.maxWidth && a.minPx == b.minPx &&
         a.ellipsis == b.ellipsis;
}

// Drops the blanks at the end of a text (bytes or code points).
template <typename Sequence, typename Blank>
void TrimTrailingBlanks(Sequence& text, Blank blank) {
  while (!text.empty() && text.back() == blank) text.pop_back();
}

// Width in pixels of `text` in `font` (0 for an empty text or on failure).
int TextWidth(TTF_Font* font, const std::string& text) {
  int w = 0, h = 0;
  if (text.empty() || TTF_SizeUTF8(font, text.c_str(), &w, &h) != 0) return 0;
  return w;
}

// A word (with its trailing space) or a line break, in one run's style.
struct Token {
  std::string text;
  // Index into both the runs and the fonts, which run in parallel.
  std::size_t run = 0;
  bool lineBreak = false;
};

// Keeps each space at the end of the word before it: "ab cd\n" gives "ab ", "cd" and a break, and
// a second space in a row becomes a token of its own. A word also ends where its run ends, so a
// line may wrap at a change of style inside a word.
std::vector<Token> Tokenize(const std::vector<TextRun>& runs) {
  std::vector<Token> out;
  for (std::size_t r = 0; r < runs.size(); ++r) {
    const std::string& s = runs[r].text;
    std::string word;
    for (char c : s) {
      if (c == '\n') {
        if (!word.empty()) out.push_back({word, r, false});
        word.clear();
        out.push_back({"", r, true});
      } else {
        word += c;
        if (c == ' ') {
          out.push_back({word, r, false});
          word.clear();
        }
      }
    }
    if (!word.empty()) out.push_back({word, r, false});
  }
  return out;
}

// Cuts whole code points from the end of `text` until the rest and "…" fit `maxWidth`
// in `font`; a text that fits stays as it is.
void Ellipsize(std::string& text, TTF_Font* font, float maxWidth) {
  int w = 0, h = 0;
  if (TTF_SizeUTF8(font, text.c_str(), &w, &h) != 0 || static_cast<float>(w) <= maxWidth) return;
  std::vector<char32_t> points = DecodeUtf8(text);
  while (!points.empty()) {
    points.pop_back();
    // Blanks before the cut go too, so "Hello world" can become "Hello…" but not "Hello …".
    TrimTrailingBlanks(points, U' ');
    const std::string cut = EncodeUtf8(points) + "\u2026";
    if (TTF_SizeUTF8(font, cut.c_str(), &w, &h) == 0 && static_cast<float>(w) <= maxWidth) break;
  }
  // When not even one code point fits, the points are used up and the ellipsis stands alone,
  // whatever its width.
  text = EncodeUtf8(points) + "\u2026";
}

// The width of a token in its run's font, without its trailing space when `trimSpace`.
int TokenWidth(const Token& t, const std::vector<TTF_Font*>& fonts, bool trimSpace) {
  std::string s = t.text;
  if (trimSpace) TrimTrailingBlanks(s, ' ');
  return TextWidth(fonts[t.run], s);
}

// A word wider than the whole line (a name of 24 W's) is cut between code points so
// that each piece fits: it wraps instead of running out of its box.
std::vector<Token> SplitLongWords(std::vector<Token> words, const std::vector<TTF_Font*>& fonts, float maxWidth) {
  std::vector<Token> tokens;
  auto pieceWidth = [&](const std::vector<char32_t>& rest, std::size_t take, std::size_t run) {
    return static_cast<float>(
        TokenWidth(Token{EncodeUtf8(std::vector<char32_t>(rest.begin(), rest.begin() + take)), run}, fonts, true));
  };
  for (Token& t : words) {
    // The trailing space is not counted, since FillLines drops it at a line's end. A width of 0 or
    // less means no limit, so nothing is split.
    if (t.lineBreak || maxWidth <= 0.0f || static_cast<float>(TokenWidth(t, fonts, true)) <= maxWidth) {
      tokens.push_back(std::move(t));
      continue;
    }
    std::vector<char32_t> rest = DecodeUtf8(t.text);
    while (!rest.empty()) {
      // Takes the longest prefix that fits, but at least one code point even if that is too wide;
      // otherwise the loop would never end. With letters 30 wide and a limit of 100, ten letters
      // become pieces of 3, 3, 3 and 1.
      std::size_t take = rest.size();
      while (take > 1 && pieceWidth(rest, take, t.run) > maxWidth) --take;
      tokens.push_back({EncodeUtf8(std::vector<char32_t>(rest.begin(), rest.begin() + take)), t.run, false});
      rest.erase(rest.begin(), rest.begin() + take);
    }
  }
  return tokens;
}

struct Line {
  std::vector<Token> tokens;
  int width = 0;
};

// Greedy line filling: a token that would pass `maxWidth` (0: none) starts a new line,
// as does a line break. The blanks at each line's end are dropped.
std::vector<Line> FillLines(const std::vector<Token>& tokens, const std::vector<TTF_Font*>& fonts, float maxWidth) {
  std::vector<Line> lines(1);
  for (const Token& t : tokens) {
    if (t.lineBreak) {
      lines.push_back({});
      // The break itself is not stored. Two breaks in a row leave a line without tokens, which
      // still takes up height when drawn.
      continue;
    }
    Line& line = lines.back();
    const int w = TokenWidth(t, fonts, false);
    // The test uses the width without the trailing space, while the line grows by the full width.
    // With a limit of 100, a line at 45 takes a word of 50 plus a space of 5, because 95 fits. An
    // empty line accepts any token, so a wide one cannot push out empty lines forever.
    if (maxWidth > 0.0f && !line.tokens.empty() &&
        static_cast<float>(line.width + TokenWidth(t, fonts, true)) > maxWidth) {
      lines.push_back({});
      lines.back().tokens.push_back(t);
      lines.back().width = w;
    } else {
      line.tokens.push_back(t);
      line.width += w;
    }
  }
  for (Line& line : lines) {
    // A token made only of blanks becomes empty and is removed, and the trimming goes on with the
    // one before it. The line's width is not corrected: it serves only the filling, and RenderLine
    // measures the surfaces it draws.
    while (!line.tokens.empty()) {
      std::string& last = line.tokens.back().text;
      TrimTrailingBlanks(last, ' ');
      if (!last.empty()) break;
      line.tokens.pop_back();
    }
  }
  return lines;
}

// A line drawn on a surface of its own, with its baseline and height.
struct RenderedLine {
  SdlSurface surface;
  int ascent;
  int skip;
};

// Draws a line: consecutive tokens of one run become one piece, set on a common
// baseline. Empty when no surface can be made.
std::optional<RenderedLine> RenderLine(const Line& line, const std::vector<TextRun>& runs,
                                       const std::vector<TTF_Font*>& fonts, TTF_Font* base) {
  std::vector<std::pair<std::string, std::size_t>> pieces;
  for (const Token& t : line.tokens) {
    if (!pieces.empty() && pieces.back().second == t.run) pieces.back().first += t.text;
    else pieces.emplace_back(t.text, t.run);
  }
  // Starting from the base font gives an empty line its normal height and keeps a line of small
  // runs from being set tighter than its neighbours.
  int ascent = TTF_FontAscent(base), skip = TTF_FontLineSkip(base), lineW = 0;
  std::vector<std::pair<SdlSurface, std::size_t>> parts;
  for (const auto& [text, run] : pieces) {
    if (text.empty()) continue;
    SdlSurface s(TTF_RenderUTF8_Blended(fonts[run], text.c_str(), ToSdlColor(runs[run].color)));
    if (!s) continue;
    ascent = std::max(ascent, TTF_FontAscent(fonts[run]));
    skip = std::max(skip, TTF_FontLineSkip(fonts[run]));
    lineW += s->w;
    parts.emplace_back(std::move(s), run);
  }
  // At least one pixel each way, so a line with nothing to draw still yields a surface and holds
  // its place in the stack.
  SdlSurface ls(SDL_CreateRGBSurfaceWithFormat(0, std::max(lineW, 1), std::max(skip, 1), 32, SDL_PIXELFORMAT_ARGB8888));
  if (!ls) return std::nullopt;
  SDL_FillRect(ls.get(), nullptr, 0);
  int x = 0;
  for (const auto& [s, run] : parts) {
    // Copies colour and alpha unchanged. Blending onto the transparent black surface would darken
    // the soft edges of the glyphs, and they would be blended again when the texture is drawn.
    SDL_SetSurfaceBlendMode(s.get(), SDL_BLENDMODE_NONE);
    // Lowers smaller fonts to the shared baseline: with a line ascent of 30, a piece whose font
    // has an ascent of 20 starts at y 10.
    SDL_Rect dst{x, ascent - TTF_FontAscent(fonts[run]), s->w, s->h};
    SDL_BlitSurface(s.get(), nullptr, ls.get(), &dst);
    x += s->w;
  }
  return RenderedLine{std::move(ls), ascent, skip};
}

// The lines one under the other, each placed by `align`.
SdlSurface StackLines(const std::vector<RenderedLine>& rendered, TextAlign align) {
  // The width starts at 1 and the height is raised to at least 1 below, so a request without any
  // rendered line gives a blank 1 by 1 surface instead of a failure.
  int totalW = 1, totalH = 0;
  for (const RenderedLine& r : rendered) {
    totalW = std::max(totalW, r.surface->w);
    totalH += r.skip;
  }
  SdlSurface out(SDL_CreateRGBSurfaceWithFormat(0, totalW, std::max(totalH, 1), 32, SDL_PIXELFORMAT_ARGB8888));
  if (!out) return out;
  SDL_FillRect(out.get(), nullptr, 0);
  int y = 0;
  for (const RenderedLine& r : rendered) {
    int x = 0;
    // Lines are placed within the widest line, not within the request's maxWidth: a line of 60 in
    // a block of 100 starts at x 20. Placing the block in its widget is left to the caller.
    if (align == TextAlign::Center) x = (totalW - r.surface->w) / 2;
    if (align == TextAlign::Right) x = totalW - r.surface->w;
    SDL_SetSurfaceBlendMode(r.surface.get(), SDL_BLENDMODE_NONE);
    SDL_Rect dst{x, y, r.surface->w, r.surface->h};
    SDL_BlitSurface(r.surface.get(), nullptr, out.get(), &dst);
    y += r.skip;
  }
  return out;
}

}  // namespace

// The result of StyleRuns. After it succeeds, every run has a usable font at the same index, and
// base is not null.
struct SdlText::StyledRuns {
  std::vector<TextRun> runs;
  std::vector<TTF_Font*> fonts;  // one per run
  TTF_Font* base = nullptr;      // the request's own size
};

// Only looks up paths; the font files are opened on first use by Font. Without a bold face, bold
// text uses the regular one. It fails only when no regular path is found, even if a bold one was
// given.
bool SdlText::Init(SDL_Renderer* renderer, const std::string& regular, const std::string& bold) {
  renderer_ = renderer;
  regularPath_ = regular.empty() ? FindSystemFont(false) : regular;
  boldPath_ = bold.empty() ? FindSystemFont(true) : bold;
  if (boldPath_.empty()) boldPath_ = regularPath_;
  if (regularPath_.empty()) {
    spdlog::error("no font found (fontconfig has none, nor DejaVu's usual folders): text will not be drawn");
    return false;
  }
  return true;
}

// For example, a size of 12.4 with a floor of 12.3 gives max(12, 13) = 13. A floor of 0 leaves the
// rounded size.
float SdlText::DrawnPx(float sizePx, float minPx) {
  // Fonts open at whole pixel sizes: the floor rounds up, so it is never undercut.
  return std::max(std::round(sizePx), std::ceil(minPx));
}

// Fonts are shared by whole pixel size and weight, so 15.6 and 16.3 use the same one. The cache
// owns them; callers must not close the result. A failed open is not remembered: it returns null,
// and the next call tries again.
TTF_Font* SdlText::Font(float sizePx, bool bold) {
  const int px = std::clamp(ToInt(std::round(sizePx)), 4, 400);
  const auto key = std::make_pair(px, bold);
  auto it = fonts_.find(key);
  if (it != fonts_.end()) return it->second.get();
  TtfFont f(TTF_OpenFont((bold ? boldPath_ : regularPath_).c_str(), px));
  if (!f) {
    spdlog::warn("font {}: {}", px, TTF_GetError());
    return nullptr;
  }
  TTF_SetFontHinting(f.get(), TTF_HINTING_LIGHT);
  return (fonts_[key] = std::move(f)).get();
}

// Applies no minimum size. To match text drawn with a floor, pass the size that DrawnPx gives.
int SdlText::Measure(const std::string& text, float sizePx, bool bold) {
  if (text.empty() || !ready()) return 0;
  TTF_Font* f = Font(sizePx, bold);
  return f ? TextWidth(f, text) : 0;
}

bool SdlText::StyleRuns(const TextRequest& rq, StyledRuns& out, Texture& sizes) {
  // Glyphs are rendered opaque, so transparency must be applied when the texture is drawn.
  const Color opaque{rq.color.r, rq.color.g, rq.color.b, 1.0f};
  out.runs = rq.rich ? ParseRichText(rq.text, opaque, rq.size) : std::vector<TextRun>{{rq.text, opaque, rq.size}};
  out.fonts.clear();
  sizes.smallestPx = 0.0f;
  sizes.raised = false;
  for (const TextRun& r : out.runs) {
    const float px = DrawnPx(r.size * rq.scale, rq.minPx);
    out.fonts.push_back(Font(px, rq.bold));
    // The font is already stored at this point, so the indices stay aligned; a blank run is only
    // kept out of the reported sizes.
    if (r.text.find_first_not_of(" \n") == std::string::npos) continue;  // nothing of it shows
    if (sizes.smallestPx == 0.0f || px < sizes.smallestPx) sizes.smallestPx = px;
    // Compared with the rounded size, so plain rounding does not count as raised: 10.4 drawn at 10
    // is not, but drawn at 12 because of the floor it is.
    if (px > std::round(r.size * rq.scale)) sizes.raised = true;
  }
  out.base = Font(DrawnPx(rq.size * rq.scale, rq.minPx), rq.bold);
  if (!out.base) return false;
  // A run whose own size cannot be opened is drawn in the base font instead of being lost.
  for (auto*& f : out.fonts)
    if (!f) f = out.base;
  return true;
}

SdlSurface SdlText::Layout(const TextRequest& rq, Texture& sizes) {
  StyledRuns styled;
  if (!StyleRuns(rq, styled, sizes)) return nullptr;
  float maxWidth = rq.maxWidth;
  // Shortening works on a single run; text with several runs wraps at maxWidth instead. Setting
  // maxWidth to 0 afterwards turns off both word splitting and wrapping.
  if (rq.ellipsis && maxWidth > 0.0f && styled.runs.size() == 1) {
    Ellipsize(styled.runs[0].text, styled.fonts[0], maxWidth);
    maxWidth = 0.0f;  // one line
  }
  const std::vector<Token> tokens = SplitLongWords(Tokenize(styled.runs), styled.fonts, maxWidth);
  std::vector<RenderedLine> rendered;
  for (const Line& line : FillLines(tokens, styled.fonts, maxWidth))
    if (std::optional<RenderedLine> r = RenderLine(line, styled.runs, styled.fonts, styled.base))
      rendered.push_back(std::move(*r));
  // The line height is the font size and a little leading: half of that leading at
  // each end of the texture holds no ink.
  const float basePx = DrawnPx(rq.size * rq.scale, rq.minPx);
  // With a line skip of 24 and a font size of 20, the slack is 2. Only the first line is looked
  // at.
  sizes.slackPx = rendered.empty() ? 0.0f : std::max(0.0f, (static_cast<float>(rendered.front().skip) - basePx) * 0.5f);
  return StackLines(rendered, rq.align);
}

// Returns null for empty text or on failure. The texture stays owned by the cache, so the pointer
// must not be kept past a changed request from the same owner or past EndFrame.
const SdlText::Texture* SdlText::Get(const void* owner, const TextRequest& request) {
  if (!ready() || !renderer_) return nullptr;
  auto it = cache_.find(owner);
  if (it != cache_.end() && SameRequest(it->second.request, request)) {
    it->second.lastUsed = frame_;
    // A failed or empty result is remembered as well: the same request is not laid out again until
    // it changes or the entry expires.
    return it->second.tex.texture ? &it->second.tex : nullptr;
  }
  Entry& e = cache_[owner];
  // Resetting the whole entry also drops the old shadow and its ask count, so a shadow cannot
  // outlast the text it was made from.
  e = Entry{};
  e.request = request;
  e.lastUsed = frame_;
  ++rebuilds_;
  if (request.text.empty()) return nullptr;
  const SdlSurface s = Layout(request, e.tex);
  if (!s) return nullptr;
  e.tex.texture.reset(SDL_CreateTextureFromSurface(renderer_, s.get()));
  e.tex.w = s->w;
  e.tex.h = s->h;
  // A copy for ShadowOf, in R, G, B, A byte order. Rows are copied one at a time because a
  // surface's pitch may be larger than its width times 4. If the conversion fails the copy stays
  // empty, and ShadowOf then returns null while the text itself still works.
  if (const SdlSurface rgba{SDL_ConvertSurfaceFormat(s.get(), SDL_PIXELFORMAT_RGBA32, 0)}) {
    e.rgba.resize(static_cast<std::size_t>(rgba->w) * static_cast<std::size_t>(rgba->h) * 4);
    for (int y = 0; y < rgba->h; ++y)
      std::copy_n(static_cast<const std::uint8_t*>(rgba->pixels) + y * rgba->pitch, rgba->w * 4,
                  e.rgba.begin() + static_cast<std::ptrdiff_t>(y) * rgba->w * 4);
  }
  if (!e.tex.texture) return nullptr;
  SDL_SetTextureBlendMode(e.tex.texture.get(), SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(e.tex.texture.get(), SDL_ScaleModeLinear);
  return &e.tex;
}

// Merges up to 8 tinted, shifted copies of a text into one texture. Null means there is no merged
// shadow to use for now, so the caller must be ready for that. This does not mark the entry as
// used; Get does.
const SdlText::Shadow* SdlText::ShadowOf(const void* owner, SDL_Color tint, std::uint8_t alpha,
                                         const SDL_Point* offsets, int count) {
  auto it = cache_.find(owner);
  if (it == cache_.end() || !it->second.tex.texture || count <= 0 || count > 8) return nullptr;
  Entry& e = it->second;
  const int w = e.tex.w, h = e.tex.h;
  if (e.rgba.size() != static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4) return nullptr;
  // Counts the asks since the text was last rebuilt, so text that changes all the time never pays
  // for a composition that would soon be thrown away.
  if (++e.shadowAsks < 3) return nullptr;
  std::vector<int> key{tint.r, tint.g, tint.b, alpha};
  for (int i = 0; i < count; ++i) {
    key.push_back(offsets[i].x);
    key.push_back(offsets[i].y);
  }
  // The key holds the tint, the alpha and every offset in order; a change in any of them composes
  // the shadow again.
  if (e.shadow.texture && key == e.shadowKey) return &e.shadow;
  e.shadow = {};
  e.shadowKey = key;
  // The bounds include the unshifted text at 0, 0. Offsets (-1,-1), (1,1) and (0,3) give x from -1
  // to 1 and y from -1 to 3, so the shadow is 2 wider and 4 taller than the text.
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  for (int i = 0; i < count; ++i) {
    x0 = std::min(x0, offsets[i].x);
    y0 = std::min(y0, offsets[i].y);
    x1 = std::max(x1, offsets[i].x);
    y1 = std::max(y1, offsets[i].y);
  }
  const int sw = w + x1 - x0, sh = h + y1 - y0;
  if (sw > 16384 || sh > 16384) return nullptr;
  // Each copy goes over the ones before it ("over" with straight alpha), as the
  // renderer would blend them one by one.
  std::vector<float> acc(static_cast<std::size_t>(sw) * static_cast<std::size_t>(sh) * 4, 0.0f);
  const float k[3] = {tint.r / 255.0f, tint.g / 255.0f, tint.b / 255.0f};
  const float ka = alpha / 255.0f;
  for (int i = 0; i < count; ++i) {
    // Moves the offsets so that none is negative: with x0 and y0 at -1, the copy at (0,3) starts
    // at (1,4).
    const int ox = offsets[i].x - x0, oy = offsets[i].y - y0;
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        const std::uint8_t* src = &e.rgba[(static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x)) * 4];
        if (src[3] == 0) continue;
        const float a = src[3] / 255.0f * ka;
        float* d = &acc[(static_cast<std::size_t>(y + oy) * static_cast<std::size_t>(sw) + static_cast<std::size_t>(x + ox)) * 4];
        // Half-opaque over half-opaque gives 0.5 + 0.5 * 0.5 = 0.75. The colour is divided by this
        // to stay in straight alpha, which the blend mode of the texture expects.
        const float out = a + d[3] * (1.0f - a);
        for (int c = 0; c < 3; ++c) d[c] = (src[c] / 255.0f * k[c] * a + d[c] * d[3] * (1.0f - a)) / out;
        // Set after the colours, since they still need the old alpha.
        d[3] = out;
      }
  }
  std::vector<std::uint8_t> px(acc.size());
  for (std::size_t i = 0; i < acc.size(); ++i)
    px[i] = static_cast<std::uint8_t>(std::clamp(static_cast<int>(acc[i] * 255.0f + 0.5f), 0, 255));
  SdlTexture tex(SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, sw, sh));
  if (!tex) return nullptr;
  SDL_UpdateTexture(tex.get(), nullptr, px.data(), sw * 4);
  SDL_SetTextureBlendMode(tex.get(), SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(tex.get(), SDL_ScaleModeLinear);
  // The last value is where the shadow's corner lies relative to the text's corner, zero or
  // negative, in texture pixels.
  e.shadow = {std::move(tex), sw, sh, {x0, y0}};
  return &e.shadow;
}

// Call once per frame. An entry last used in frame 100 survives through frame 220 and is dropped
// at 221, which also cleans up after owners that no longer exist.
void SdlText::EndFrame() {
  ++frame_;
  for (auto it = cache_.begin(); it != cache_.end();) {
    if (frame_ - it->second.lastUsed > 120) {
      it = cache_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace ma
