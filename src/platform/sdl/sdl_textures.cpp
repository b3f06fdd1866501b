/*
 * Takes RGBA pixels by name, uploads them to SDL textures and hands back a record of where each
 * picture lies. Add checks the pixels, then picks a spot: the picture's earlier place, a new one
 * from Place, or a separate texture when neither is to be had. The records hold plain texture
 * pointers, while pages_ and own_ keep the textures alive, so a record is valid only as long as
 * its owner there. A renderer must be set before Add, which otherwise returns false.
 */
#include "platform/sdl/sdl_textures.h"

#include <spdlog/spdlog.h>

#include <algorithm>

namespace ma {
namespace {

constexpr int kAtlasPage = 2048;

SdlTexture MakeAtlasTexture(SDL_Renderer* r, int w, int h) {
  SdlTexture tex(SDL_CreateTexture(r, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, w, h));
  if (!tex) return nullptr;
  SDL_SetTextureBlendMode(tex.get(), SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(tex.get(), SDL_ScaleModeLinear);
  return tex;
}

// The picture with its edge pixels repeated kPad times around it, so that filtering
// at its border reads what a texture of its own would give (clamped to the edge).
std::vector<std::uint8_t> PaddedPicture(int w, int h, const std::vector<std::uint8_t>& rgba, int pad) {
  // With w = 4 and pad = 1, the six output columns read source columns 0, 0, 1, 2, 3, 3; rows work
  // the same way.
  const int pw = w + 2 * pad, ph = h + 2 * pad;
  std::vector<std::uint8_t> out(static_cast<std::size_t>(pw) * static_cast<std::size_t>(ph) * 4);
  for (int y = 0; y < ph; ++y) {
    const int sy = std::clamp(y - pad, 0, h - 1);
    for (int x = 0; x < pw; ++x) {
      const int sx = std::clamp(x - pad, 0, w - 1);
      const std::size_t from = (static_cast<std::size_t>(sy) * static_cast<std::size_t>(w) + static_cast<std::size_t>(sx)) * 4;
      const std::size_t to = (static_cast<std::size_t>(y) * static_cast<std::size_t>(pw) + static_cast<std::size_t>(x)) * 4;
      std::copy_n(rgba.begin() + static_cast<std::ptrdiff_t>(from), 4, out.begin() + static_cast<std::ptrdiff_t>(to));
    }
  }
  return out;
}

}  // namespace

// Fills pages shelf by shelf: pictures go left to right at x, and rowH remembers the tallest,
// which is how far y moves for the next shelf. The sizes passed in already include the padding. On
// success `at` is the padded rectangle; false sends the caller to a separate texture.
bool SdlTextureStore::Place(int w, int h, Page*& page, SDL_Rect& at) {
  SDL_RendererInfo info{};
  int side = kAtlasPage;
  if (SDL_GetRendererInfo(renderer_, &info) == 0 && info.max_texture_width > 0 && info.max_texture_height > 0)
    side = std::min({side, info.max_texture_width, info.max_texture_height});
  // With a side of 2048 the limit is 1024, so with kPad = 1 a picture of up to 1022 pixels each
  // way is packed.
  if (w > side / 2 || h > side / 2) return false;
  for (auto& p : pages_) {
    if (p->x + w > p->size) {  // a new shelf
      p->y += p->rowH;
      p->x = 0;
      p->rowH = 0;
    }
    if (p->y + h > p->size) continue;
    at = {p->x, p->y, w, h};
    p->x += w;
    p->rowH = std::max(p->rowH, h);
    page = p.get();
    return true;
  }
  auto fresh = std::make_unique<Page>();
  fresh->size = side;
  fresh->texture = MakeAtlasTexture(renderer_, side, side);
  if (!fresh->texture) return false;
  // Cleared once, so that nothing undefined lies next to a picture.
  const std::vector<std::uint8_t> zero(static_cast<std::size_t>(side) * static_cast<std::size_t>(side) * 4, 0);
  SDL_UpdateTexture(fresh->texture.get(), nullptr, zero.data(), side * 4);
  at = {0, 0, w, h};
  fresh->x = w;
  fresh->rowH = h;
  page = fresh.get();
  pages_.push_back(std::move(fresh));
  return true;
}

bool SdlTextureStore::Add(const std::string& name, int w, int h, const std::vector<std::uint8_t>& rgba, int slice,
                          Vec2 tile) {
  if (!renderer_ || w <= 0 || h <= 0 || rgba.size() != static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4)
    return false;
  SdlPicture pic{nullptr, w, h, slice, tile, SDL_Rect{0, 0, w, h}, w, h, true};
  // Alpha is every fourth byte from index 3; the scan stops at the first one below 255.
  for (std::size_t i = 3; i < rgba.size() && pic.opaque; i += 4) pic.opaque = rgba[i] == 255;
  auto it = pictures_.find(name);
  Page* page = nullptr;
  SDL_Rect at{};
  // A picture in own_ is kept out because its src starts at 0,0 with no padding around it, so
  // stepping back by kPad would leave the texture.
  if (it != pictures_.end() && !own_.count(it->second.texture) && it->second.w == w && it->second.h == h) {
    // A picture made again at its size keeps its place in the atlas.
    at = {it->second.src.x - kPad, it->second.src.y - kPad, w + 2 * kPad, h + 2 * kPad};
    pic.texture = it->second.texture;
    pic.texW = it->second.texW;
    pic.texH = it->second.texH;
  } else if (atlas_ && Place(w + 2 * kPad, h + 2 * kPad, page, at)) {
    pic.texture = page->texture.get();
    pic.texW = pic.texH = page->size;
  }
  if (pic.texture) {
    const std::vector<std::uint8_t> padded = PaddedPicture(w, h, rgba, kPad);
    SDL_UpdateTexture(pic.texture, &at, padded.data(), (w + 2 * kPad) * 4);
    pic.src = {at.x + kPad, at.y + kPad, w, h};
  } else {
    SdlTexture own = MakeAtlasTexture(renderer_, w, h);
    if (!own) {
      spdlog::warn("picture {}: {}", name, SDL_GetError());
      return false;
    }
    pic.texture = own.get();
    SDL_UpdateTexture(pic.texture, nullptr, rgba.data(), w * 4);
    own_.emplace(pic.texture, std::move(own));
  }
  // The old pointer has to be read before the record is overwritten below. If it was an atlas
  // page, own_ has no such key and nothing is erased.
  if (it != pictures_.end() && it->second.texture != pic.texture) own_.erase(it->second.texture);
  pictures_[name] = pic;
  return true;
}

const SdlPicture* SdlTextureStore::Find(const std::string& name) {
  auto it = pictures_.find(name);
  if (it != pictures_.end()) return &it->second;
  if (!name.empty() && warned_.insert(name).second) spdlog::warn("no picture named \"{}\"", name);
  return nullptr;
}

// warned_ is kept, so a name already reported missing is not logged again after a clear.
void SdlTextureStore::Clear() {
  pictures_.clear();
  own_.clear();
  pages_.clear();
}

}  // namespace ma
