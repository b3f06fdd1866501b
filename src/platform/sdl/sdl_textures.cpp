/*
 * Copies raw RGBA pixels into SDL textures and owns them by name until they are replaced or
 * cleared. Lookups return pointers into the map, so clearing the store invalidates them.
 * SDL_DestroyRenderer frees its textures too, so the store must be cleared before the renderer
 * goes.
 */
#include "platform/sdl/sdl_textures.h"

#include <spdlog/spdlog.h>

namespace ma {

bool SdlTextureStore::Add(const std::string& name, int w, int h, const std::vector<std::uint8_t>& rgba, int slice,
                          Vec2 tile) {
  // Widening before the multiplication avoids int overflow; a 2 × 3 picture needs exactly 24
  // bytes.
  if (!renderer_ || w <= 0 || h <= 0 || rgba.size() != static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4)
    return false;
  SDL_Texture* tex = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, w, h);
  if (!tex) {
    spdlog::warn("picture {}: {}", name, SDL_GetError());
    return false;
  }
  SDL_UpdateTexture(tex, nullptr, rgba.data(), w * 4);
  SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(tex, SDL_ScaleModeLinear);
  auto it = pictures_.find(name);
  // Reached only once the new texture exists, so a failed Add keeps the earlier picture.
  if (it != pictures_.end()) SDL_DestroyTexture(it->second.texture);
  pictures_[name] = SdlPicture{tex, w, h, slice, tile};
  return true;
}

const SdlPicture* SdlTextureStore::Find(const std::string& name) {
  auto it = pictures_.find(name);
  if (it != pictures_.end()) return &it->second;
  if (!name.empty() && warned_.insert(name).second) spdlog::warn("no picture named \"{}\"", name);
  return nullptr;
}

void SdlTextureStore::Clear() {
  for (auto& [name, pic] : pictures_)
    if (pic.texture) SDL_DestroyTexture(pic.texture);
  pictures_.clear();
}

}  // namespace ma
