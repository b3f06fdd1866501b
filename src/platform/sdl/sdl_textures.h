#pragma once
// Pictures uploaded to the renderer, found by name. The pictures are packed into a few
// atlas textures (pages), so that sprites of different pictures can go to the renderer
// in one draw call; a picture too large for a page gets a texture of its own.

#include <SDL.h>

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/base/math.h"
#include "platform/sdl/sdl_handles.h"

namespace ma {

struct SdlPicture {
  SDL_Texture* texture = nullptr;  // the store's: an atlas page or a texture of its own
  int w = 0;
  int h = 0;
  int slice = 0;   // nine-slice border in pixels
  Vec2 tile{};     // world units per repeat (0: stretched)
  SDL_Rect src{};  // where the picture lies in the texture
  int texW = 0;    // the texture's size
  int texH = 0;
  bool opaque = false;  // every pixel fully opaque
  // Texture coordinates of a point of the picture (0..1 across it).
  float U(float u) const { return (static_cast<float>(src.x) + u * static_cast<float>(src.w)) / static_cast<float>(texW); }
  float V(float v) const { return (static_cast<float>(src.y) + v * static_cast<float>(src.h)) / static_cast<float>(texH); }
};

class SdlTextureStore {
 public:
  SdlTextureStore() = default;
  SdlTextureStore(const SdlTextureStore&) = delete;
  SdlTextureStore& operator=(const SdlTextureStore&) = delete;
  ~SdlTextureStore() { Clear(); }

  void SetRenderer(SDL_Renderer* renderer) { renderer_ = renderer; }
  // Off: every picture gets a texture of its own (the way to compare against). Set
  // before the first Add.
  void SetAtlas(bool on) { atlas_ = on; }
  // rgba: straight alpha, 4 bytes per pixel, rows top to bottom.
  bool Add(const std::string& name, int w, int h, const std::vector<std::uint8_t>& rgba, int slice, Vec2 tile);
  // The picture, or null (warned once per missing name).
  const SdlPicture* Find(const std::string& name);
  bool Has(const std::string& name) const { return pictures_.count(name) != 0; }
  std::size_t size() const { return pictures_.size(); }
  // Textures made: atlas pages and pictures of their own.
  std::size_t textureCount() const { return pages_.size() + own_.size(); }
  void Clear();

  static constexpr int kPad = 1;  // edge pixels repeated around a packed picture

 private:
  struct Page {
    SdlTexture texture;
    int size = 0;
    int x = 0, y = 0, rowH = 0;  // the shelf being filled
  };
  bool Place(int w, int h, Page*& page, SDL_Rect& at);
  SDL_Renderer* renderer_ = nullptr;
  bool atlas_ = true;
  std::map<std::string, SdlPicture> pictures_;
  std::vector<std::unique_ptr<Page>> pages_;
  std::map<SDL_Texture*, SdlTexture> own_;  // pictures of their own
  std::set<std::string> warned_;
};

}  // namespace ma
