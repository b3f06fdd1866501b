#pragma once
// The game's sounds, synthesised at start-up (no sound files ship with the game):
//   music/menu, music/game   loops of a few bars
//   sfx/eat, sfx/click, sfx/attack1..3, sfx/monster1..3
// PCM is 44.1 kHz, signed 16-bit, stereo interleaved.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/services/audio.h"

namespace ma {

inline constexpr int kSoundRate = 44100;

struct Sound {
  std::vector<std::int16_t> samples;  // left, right, left, right, ...
  std::size_t lengthFrames = 0;        // the length of a sound kept without its samples
  // A sound of this many frames whose samples were never made (nothing will play it).
  static Sound LengthOnly(std::size_t frames) { return Sound{{}, frames}; }
  std::size_t frames() const { return samples.empty() ? lengthFrames : samples.size() / 2; }
  float length() const { return static_cast<float>(frames()) / static_cast<float>(kSoundRate); }
};

// Whether the sounds are rendered, or only made with their lengths (a game without
// sound output has no use for the samples, which took most of its start).
enum class SoundSamples { Render, LengthOnly };

class SoundLibrary {
 public:
  void Add(const std::string& name, Sound sound);
  const Sound* Find(const std::string& name) const;
  // The clip the audio sources play, with the sound's length; null if unknown.
  std::shared_ptr<const AudioClip> Clip(const std::string& name) const;
  const std::map<std::string, Sound>& all() const { return sounds_; }

 private:
  std::map<std::string, Sound> sounds_;
  std::map<std::string, std::shared_ptr<const AudioClip>> clips_;
};

SoundLibrary GenerateSounds(SoundSamples samples = SoundSamples::Render);

namespace synth {
// Turns a float stereo buffer (-1..1) into PCM, scaled so its peak is `peak`.
Sound ToSound(const std::vector<float>& left, const std::vector<float>& right, float peak);
void AddMusic(SoundLibrary& lib, SoundSamples samples = SoundSamples::Render);
}  // namespace synth

}  // namespace ma
