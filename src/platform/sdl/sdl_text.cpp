#include "platform/sdl/sdl_text.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <spdlog/spdlog.h>

#include "platform/runtime/rich_text.h"
#include "platform/base/saturate.h"
#include "platform/sdl/system_font.h"
#include "platform/base/utf8.h"

namespace ma {
namespace {

Uint8 Byte(float v) { return static_cast<Uint8>(std::clamp(ToInt(v * 255.0f + 0.5f), 0, 255)); }

bool SameRequest(const TextRequest& a, const TextRequest& b) {
  return a.text == b.text && a.rich == b.rich && a.color.r == b.color.r && a.color.g == b.color.g &&
         a.color.b == b.color.b && a.size == b.size && a.scale == b.scale && a.bold == b.bold &&
         a.align == b.align && a.maxWidth == b.maxWidth && a.minPx == b.minPx &&
         a.ellipsis == b.ellipsis;
}

// A word (with its trailing space) or a line break, in one run's style.
struct Token {
  std::string text;
  std::size_t run = 0;
  bool lineBreak = false;
};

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

}  // namespace

SdlText::~SdlText() {
  for (auto& [key, e] : cache_) Free(e);
  for (auto& [key, f] : fonts_) TTF_CloseFont(f);
}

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

float SdlText::DrawnPx(float sizePx, float minPx) {
  // Fonts open at whole pixel sizes: the floor rounds up, so it is never undercut.
  return std::max(std::round(sizePx), std::ceil(minPx));
}

TTF_Font* SdlText::Font(float sizePx, bool bold) {
  const int px = std::clamp(ToInt(std::round(sizePx)), 4, 400);
  const auto key = std::make_pair(px, bold);
  auto it = fonts_.find(key);
  if (it != fonts_.end()) return it->second;
  TTF_Font* f = TTF_OpenFont((bold ? boldPath_ : regularPath_).c_str(), px);
  if (!f) {
    spdlog::warn("font {}: {}", px, TTF_GetError());
    return nullptr;
  }
  TTF_SetFontHinting(f, TTF_HINTING_LIGHT);
  fonts_[key] = f;
  return f;
}

int SdlText::Measure(const std::string& text, float sizePx, bool bold) {
  if (text.empty() || !ready()) return 0;
  TTF_Font* f = Font(sizePx, bold);
  int w = 0, h = 0;
  if (!f || TTF_SizeUTF8(f, text.c_str(), &w, &h) != 0) return 0;
  return w;
}

SDL_Surface* SdlText::Layout(const TextRequest& rq, Texture& sizes) {
  const Color opaque{rq.color.r, rq.color.g, rq.color.b, 1.0f};
  std::vector<TextRun> runs =
      rq.rich ? ParseRichText(rq.text, opaque, rq.size) : std::vector<TextRun>{{rq.text, opaque, rq.size}};
  std::vector<TTF_Font*> fonts;
  sizes.smallestPx = 0.0f;
  sizes.raised = false;
  for (const TextRun& r : runs) {
    const float px = DrawnPx(r.size * rq.scale, rq.minPx);
    fonts.push_back(Font(px, rq.bold));
    if (r.text.find_first_not_of(" \n") == std::string::npos) continue;  // nothing of it shows
    if (sizes.smallestPx == 0.0f || px < sizes.smallestPx) sizes.smallestPx = px;
    if (px > std::round(r.size * rq.scale)) sizes.raised = true;
  }
  TTF_Font* base = Font(DrawnPx(rq.size * rq.scale, rq.minPx), rq.bold);
  if (!base) return nullptr;
  for (auto*& f : fonts)
    if (!f) f = base;
  float maxWidth = rq.maxWidth;
  if (rq.ellipsis && maxWidth > 0.0f && runs.size() == 1) {
    // Cut whole code points from the end until the rest and "…" fit the width.
    std::string& s = runs[0].text;
    int w = 0, h = 0;
    if (TTF_SizeUTF8(fonts[0], s.c_str(), &w, &h) == 0 && static_cast<float>(w) > maxWidth) {
      std::vector<char32_t> points = DecodeUtf8(s);
      while (!points.empty()) {
        points.pop_back();
        while (!points.empty() && points.back() == U' ') points.pop_back();
        const std::string cut = EncodeUtf8(points) + "\u2026";
        if (TTF_SizeUTF8(fonts[0], cut.c_str(), &w, &h) == 0 && static_cast<float>(w) <= maxWidth) break;
      }
      s = EncodeUtf8(points) + "\u2026";
    }
    maxWidth = 0.0f;  // one line
  }

  // Greedy line filling.
  struct Line {
    std::vector<Token> tokens;
    int width = 0;
  };
  std::vector<Line> lines(1);
  auto width = [&](const Token& t, bool trimSpace) {
    std::string s = t.text;
    if (trimSpace)
      while (!s.empty() && s.back() == ' ') s.pop_back();
    int w = 0, h = 0;
    if (!s.empty()) TTF_SizeUTF8(fonts[t.run], s.c_str(), &w, &h);
    return w;
  };
  // A word wider than the whole line (a name of 24 W's) is cut between code points so
  // that each piece fits: it wraps instead of running out of its box.
  std::vector<Token> tokens;
  for (Token& t : Tokenize(runs)) {
    if (t.lineBreak || maxWidth <= 0.0f || static_cast<float>(width(t, true)) <= maxWidth) {
      tokens.push_back(std::move(t));
      continue;
    }
    std::vector<char32_t> rest = DecodeUtf8(t.text);
    while (!rest.empty()) {
      std::size_t take = rest.size();
      while (take > 1 &&
             static_cast<float>(width(Token{EncodeUtf8(std::vector<char32_t>(rest.begin(), rest.begin() + take)), t.run},
                                      true)) > maxWidth)
        --take;
      tokens.push_back({EncodeUtf8(std::vector<char32_t>(rest.begin(), rest.begin() + take)), t.run, false});
      rest.erase(rest.begin(), rest.begin() + take);
    }
  }
  for (const Token& t : tokens) {
    if (t.lineBreak) {
      lines.push_back({});
      continue;
    }
    Line& line = lines.back();
    const int w = width(t, false);
    if (maxWidth > 0.0f && !line.tokens.empty() && static_cast<float>(line.width + width(t, true)) > maxWidth) {
      lines.push_back({});
      lines.back().tokens.push_back(t);
      lines.back().width = w;
    } else {
      line.tokens.push_back(t);
      line.width += w;
    }
  }

  // Render each line: consecutive tokens of one run become one piece.
  struct Rendered {
    SDL_Surface* surface;
    int ascent;
    int skip;
  };
  std::vector<Rendered> rendered;
  int totalW = 1, totalH = 0;
  for (Line& line : lines) {
    while (!line.tokens.empty()) {
      std::string& last = line.tokens.back().text;
      while (!last.empty() && last.back() == ' ') last.pop_back();
      if (!last.empty()) break;
      line.tokens.pop_back();
    }
    std::vector<std::pair<std::string, std::size_t>> pieces;
    for (const Token& t : line.tokens) {
      if (!pieces.empty() && pieces.back().second == t.run) pieces.back().first += t.text;
      else pieces.emplace_back(t.text, t.run);
    }
    int ascent = TTF_FontAscent(base), skip = TTF_FontLineSkip(base), lineW = 0;
    std::vector<std::pair<SDL_Surface*, std::size_t>> parts;
    for (const auto& [text, run] : pieces) {
      if (text.empty()) continue;
      const Color& c = runs[run].color;
      SDL_Color sc{Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a)};
      SDL_Surface* s = TTF_RenderUTF8_Blended(fonts[run], text.c_str(), sc);
      if (!s) continue;
      ascent = std::max(ascent, TTF_FontAscent(fonts[run]));
      skip = std::max(skip, TTF_FontLineSkip(fonts[run]));
      lineW += s->w;
      parts.emplace_back(s, run);
    }
    SDL_Surface* ls = SDL_CreateRGBSurfaceWithFormat(0, std::max(lineW, 1), std::max(skip, 1), 32, SDL_PIXELFORMAT_ARGB8888);
    if (ls) {
      SDL_FillRect(ls, nullptr, 0);
      int x = 0;
      for (const auto& [s, run] : parts) {
        SDL_SetSurfaceBlendMode(s, SDL_BLENDMODE_NONE);
        SDL_Rect dst{x, ascent - TTF_FontAscent(fonts[run]), s->w, s->h};
        SDL_BlitSurface(s, nullptr, ls, &dst);
        x += s->w;
      }
    }
    for (const auto& part : parts) SDL_FreeSurface(part.first);
    if (!ls) continue;
    totalW = std::max(totalW, lineW);
    totalH += skip;
    rendered.push_back({ls, ascent, skip});
  }
  SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, totalW, std::max(totalH, 1), 32, SDL_PIXELFORMAT_ARGB8888);
  if (out) {
    SDL_FillRect(out, nullptr, 0);
    int y = 0;
    for (const Rendered& r : rendered) {
      int x = 0;
      if (rq.align == TextAlign::Center) x = (totalW - r.surface->w) / 2;
      if (rq.align == TextAlign::Right) x = totalW - r.surface->w;
      SDL_SetSurfaceBlendMode(r.surface, SDL_BLENDMODE_NONE);
      SDL_Rect dst{x, y, r.surface->w, r.surface->h};
      SDL_BlitSurface(r.surface, nullptr, out, &dst);
      y += r.skip;
    }
  }
  for (const Rendered& r : rendered) SDL_FreeSurface(r.surface);
  // The line height is the font size and a little leading: half of that leading at
  // each end of the texture holds no ink.
  const float basePx = DrawnPx(rq.size * rq.scale, rq.minPx);
  sizes.slackPx = rendered.empty() ? 0.0f : std::max(0.0f, (static_cast<float>(rendered.front().skip) - basePx) * 0.5f);
  return out;
}

const SdlText::Texture* SdlText::Get(const void* owner, const TextRequest& request) {
  if (!ready() || !renderer_) return nullptr;
  auto it = cache_.find(owner);
  if (it != cache_.end() && SameRequest(it->second.request, request)) {
    it->second.lastUsed = frame_;
    return it->second.tex.texture ? &it->second.tex : nullptr;
  }
  Entry& e = cache_[owner];
  Free(e);
  e.request = request;
  e.lastUsed = frame_;
  ++rebuilds_;
  if (request.text.empty()) return nullptr;
  SDL_Surface* s = Layout(request, e.tex);
  if (!s) return nullptr;
  e.tex.texture = SDL_CreateTextureFromSurface(renderer_, s);
  e.tex.w = s->w;
  e.tex.h = s->h;
  if (SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0)) {
    e.rgba.resize(static_cast<std::size_t>(rgba->w) * static_cast<std::size_t>(rgba->h) * 4);
    for (int y = 0; y < rgba->h; ++y)
      std::copy_n(static_cast<const std::uint8_t*>(rgba->pixels) + y * rgba->pitch, rgba->w * 4,
                  e.rgba.begin() + static_cast<std::ptrdiff_t>(y) * rgba->w * 4);
    SDL_FreeSurface(rgba);
  }
  SDL_FreeSurface(s);
  if (!e.tex.texture) return nullptr;
  SDL_SetTextureBlendMode(e.tex.texture, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(e.tex.texture, SDL_ScaleModeLinear);
  return &e.tex;
}

void SdlText::Free(Entry& e) {
  if (e.tex.texture) SDL_DestroyTexture(e.tex.texture);
  if (e.shadow.texture) SDL_DestroyTexture(e.shadow.texture);
  e.tex = {};
  e.shadow = {};
  e.rgba.clear();
  e.shadowKey.clear();
  e.shadowAsks = 0;
}

const SdlText::Shadow* SdlText::ShadowOf(const void* owner, SDL_Color tint, std::uint8_t alpha,
                                         const SDL_Point* offsets, int count) {
  auto it = cache_.find(owner);
  if (it == cache_.end() || !it->second.tex.texture || count <= 0 || count > 8) return nullptr;
  Entry& e = it->second;
  const int w = e.tex.w, h = e.tex.h;
  if (e.rgba.size() != static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4) return nullptr;
  if (++e.shadowAsks < 3) return nullptr;
  std::vector<int> key{tint.r, tint.g, tint.b, alpha};
  for (int i = 0; i < count; ++i) {
    key.push_back(offsets[i].x);
    key.push_back(offsets[i].y);
  }
  if (e.shadow.texture && key == e.shadowKey) return &e.shadow;
  if (e.shadow.texture) SDL_DestroyTexture(e.shadow.texture);
  e.shadow = {};
  e.shadowKey = key;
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
    const int ox = offsets[i].x - x0, oy = offsets[i].y - y0;
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        const std::uint8_t* src = &e.rgba[(static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x)) * 4];
        if (src[3] == 0) continue;
        const float a = src[3] / 255.0f * ka;
        float* d = &acc[(static_cast<std::size_t>(y + oy) * static_cast<std::size_t>(sw) + static_cast<std::size_t>(x + ox)) * 4];
        const float out = a + d[3] * (1.0f - a);
        for (int c = 0; c < 3; ++c) d[c] = (src[c] / 255.0f * k[c] * a + d[c] * d[3] * (1.0f - a)) / out;
        d[3] = out;
      }
  }
  std::vector<std::uint8_t> px(acc.size());
  for (std::size_t i = 0; i < acc.size(); ++i)
    px[i] = static_cast<std::uint8_t>(std::clamp(static_cast<int>(acc[i] * 255.0f + 0.5f), 0, 255));
  SDL_Texture* tex = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, sw, sh);
  if (!tex) return nullptr;
  SDL_UpdateTexture(tex, nullptr, px.data(), sw * 4);
  SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(tex, SDL_ScaleModeLinear);
  e.shadow = {tex, sw, sh, {x0, y0}};
  return &e.shadow;
}

void SdlText::EndFrame() {
  ++frame_;
  for (auto it = cache_.begin(); it != cache_.end();) {
    if (frame_ - it->second.lastUsed > 120) {
      Free(it->second);
      it = cache_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace ma
