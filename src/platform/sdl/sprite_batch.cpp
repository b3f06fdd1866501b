#include "platform/sdl/sprite_batch.h"

namespace ma {

void SpriteBatch::AddQuads(SDL_Texture* texture, SDL_BlendMode blend, const SDL_Vertex* corners, int quads,
                           bool opaque) {
  if (quads <= 0) return;
  if (opaque && enabled_ && blend == SDL_BLENDMODE_BLEND) {
    // Drawn opaque, blending gives what replacing gives: the sprite joins the batch
    // under way either way, and starts one that replaces when it cannot.
    const bool joins = !verts_.empty() && texture == texture_ &&
                       (blend_ == SDL_BLENDMODE_BLEND || blend_ == SDL_BLENDMODE_NONE);
    blend = joins ? blend_ : SDL_BLENDMODE_NONE;
  }
  if (!verts_.empty() && (texture != texture_ || blend != blend_)) Flush();
  texture_ = texture;
  blend_ = blend;
  for (int q = 0; q < quads; ++q) {
    const int base = static_cast<int>(verts_.size());
    verts_.insert(verts_.end(), corners + 4 * q, corners + 4 * q + 4);
    for (int k : {0, 1, 2, 0, 2, 3}) indices_.push_back(base + k);
  }
  if (!enabled_) Flush();
}

void SpriteBatch::Flush() {
  if (verts_.empty()) return;
  if (texture_) {
    SDL_SetTextureColorMod(texture_, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture_, 255);
    SDL_SetTextureBlendMode(texture_, blend_);
  }
  SDL_RenderGeometry(r_, texture_, verts_.data(), static_cast<int>(verts_.size()), indices_.data(),
                     static_cast<int>(indices_.size()));
  // Widgets draw the same textures blended.
  if (texture_ && blend_ != SDL_BLENDMODE_BLEND) SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_BLEND);
  ++drawCalls_;
  verts_.clear();
  indices_.clear();
}

}  // namespace ma
