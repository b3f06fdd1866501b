#pragma once
// Gathers textured triangles and hands them to the renderer in one draw call while
// the texture and the blend mode stay the same; a change sends what was gathered
// first, so the drawing order holds. Off, every Add is a draw call of its own (the
// way to compare against).

#include <SDL.h>

#include <vector>

namespace ma {

class SpriteBatch {
 public:
  explicit SpriteBatch(SDL_Renderer* renderer) : r_(renderer) {}
  void SetEnabled(bool on) { enabled_ = on; }
  bool enabled() const { return enabled_; }
  // Quads: four corners each (two triangles, 0-1-2 and 0-2-3). `opaque`: every pixel
  // they draw is fully opaque, so a blended draw may replace instead (cheaper for a
  // software rasteriser, which then need not read the target).
  void AddQuads(SDL_Texture* texture, SDL_BlendMode blend, const SDL_Vertex* corners, int quads,
                bool opaque = false);
  void Flush();
  int drawCalls() const { return drawCalls_; }  // since the last ResetCount
  void ResetCount() { drawCalls_ = 0; }

 private:
  SDL_Renderer* r_;
  bool enabled_ = true;
  SDL_Texture* texture_ = nullptr;
  SDL_BlendMode blend_ = SDL_BLENDMODE_BLEND;
  std::vector<SDL_Vertex> verts_;
  std::vector<int> indices_;
  int drawCalls_ = 0;
};

}  // namespace ma
