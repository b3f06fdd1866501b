#pragma once
// Pictures uploaded to the renderer, found by name.

#include <SDL.h>

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/math.h"

namespace ma {

struct SdlPicture {
  SDL_Texture* texture = nullptr;
  int w = 0;
  int h = 0;
  int slice = 0;   // nine-slice border in pixels
  Vec2 tile{};     // world units per repeat (0: stretched)
};

class SdlTextureStore {
 public:
  SdlTextureStore() = default;
  SdlTextureStore(const SdlTextureStore&) = delete;
  SdlTextureStore& operator=(const SdlTextureStore&) = delete;
  ~SdlTextureStore() { Clear(); }

  void SetRenderer(SDL_Renderer* renderer) { renderer_ = renderer; }
  // rgba: straight alpha, 4 bytes per pixel, rows top to bottom.
  bool Add(const std::string& name, int w, int h, const std::vector<std::uint8_t>& rgba, int slice, Vec2 tile);
  // The picture, or null (warned once per missing name).
  const SdlPicture* Find(const std::string& name);
  bool Has(const std::string& name) const { return pictures_.count(name) != 0; }
  std::size_t size() const { return pictures_.size(); }
  void Clear();

 private:
  SDL_Renderer* renderer_ = nullptr;
  std::map<std::string, SdlPicture> pictures_;
  std::set<std::string> warned_;
};

}  // namespace ma
