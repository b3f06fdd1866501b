#pragma once
// Owning handles for what the SDL backend makes: surfaces, textures, the renderer and
// the window, fonts, sound chunks and game controllers free themselves when they go,
// and a subsystem guard quits what it started. Null handles free nothing.

#include <SDL.h>
#include <SDL_mixer.h>
#include <SDL_ttf.h>

#include <memory>

namespace ma {

struct SdlSurfaceFree {
  void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
struct SdlTextureFree {
  void operator()(SDL_Texture* t) const { SDL_DestroyTexture(t); }
};
struct SdlRendererFree {
  void operator()(SDL_Renderer* r) const { SDL_DestroyRenderer(r); }
};
struct SdlWindowFree {
  void operator()(SDL_Window* w) const { SDL_DestroyWindow(w); }
};
struct TtfFontFree {
  void operator()(TTF_Font* f) const { TTF_CloseFont(f); }
};
struct MixChunkFree {
  void operator()(Mix_Chunk* c) const { Mix_FreeChunk(c); }
};
struct SdlControllerFree {
  void operator()(SDL_GameController* c) const { SDL_GameControllerClose(c); }
};

using SdlSurface = std::unique_ptr<SDL_Surface, SdlSurfaceFree>;
using SdlTexture = std::unique_ptr<SDL_Texture, SdlTextureFree>;
using SdlRenderer = std::unique_ptr<SDL_Renderer, SdlRendererFree>;
using SdlWindow = std::unique_ptr<SDL_Window, SdlWindowFree>;
using TtfFont = std::unique_ptr<TTF_Font, TtfFontFree>;
using MixChunk = std::unique_ptr<Mix_Chunk, MixChunkFree>;
using SdlController = std::unique_ptr<SDL_GameController, SdlControllerFree>;

// An SDL subsystem (SDL_INIT_VIDEO, ...) started by Init and quit when the guard goes
// or is reset; a guard whose Init failed quits nothing.
class SdlSubsystem {
 public:
  SdlSubsystem() = default;
  SdlSubsystem(const SdlSubsystem&) = delete;
  SdlSubsystem& operator=(const SdlSubsystem&) = delete;
  ~SdlSubsystem() { Reset(); }

  bool Init(Uint32 flags) {
    Reset();
    if (SDL_InitSubSystem(flags) != 0) return false;
    flags_ = flags;
    return true;
  }
  void Reset() {
    if (flags_ != 0) SDL_QuitSubSystem(flags_);
    flags_ = 0;
  }
  bool started() const { return flags_ != 0; }

 private:
  Uint32 flags_ = 0;
};

// SDL_ttf, started by Init and quit when the guard goes.
class TtfLibrary {
 public:
  TtfLibrary() = default;
  TtfLibrary(const TtfLibrary&) = delete;
  TtfLibrary& operator=(const TtfLibrary&) = delete;
  ~TtfLibrary() {
    if (started_) TTF_Quit();
  }

  bool Init() {
    if (!started_) started_ = TTF_Init() == 0;
    return started_;
  }

 private:
  bool started_ = false;
};

}  // namespace ma
