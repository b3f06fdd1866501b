#pragma once
// The game's generated pictures and sounds, made once for the whole test program
// (each takes a noticeable part of a second).

#include "art/generated_art.h"
#include "art/generated_sound.h"

namespace ma::test {

inline const PictureLibrary& GeneratedArtOnce() {
  static const PictureLibrary lib = GenerateArt();
  return lib;
}

inline const SoundLibrary& GeneratedSoundsOnce() {
  static const SoundLibrary lib = GenerateSounds();
  return lib;
}

}  // namespace ma::test
