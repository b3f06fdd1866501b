// The two music loops: a calm one for the menus and a driving one for rounds. Notes
// that ring past the end of the loop wrap round to its start, so the loops join
// without a seam.

#include <cmath>
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/base/saturate.h"
#include "art/generated_sound.h"

namespace ma::synth {
namespace {

constexpr float kTwoPi = 6.2831853f;
constexpr float kRate = static_cast<float>(kSoundRate);

float Hz(int midi) { return 440.0f * std::pow(2.0f, static_cast<float>(midi - 69) / 12.0f); }

class Track {
 public:
  // A track that does not render only knows its length (a game without sound output).
  Track(float seconds, bool render)
      : n_(static_cast<std::size_t>(ToInt(seconds * kRate))), render_(render), l_(render ? n_ : 0, 0.0f),
        r_(render ? n_ : 0, 0.0f) {}

  // Renders `length` seconds of a voice from `start`, panned -1 (left) .. 1 (right).
  template <typename Voice>
  void Add(float start, float length, float pan, Voice voice) {
    if (!render_) return;
    const std::size_t first = static_cast<std::size_t>(ToInt(start * kRate));
    const std::size_t count = static_cast<std::size_t>(ToInt(length * kRate));
    const float gl = std::sqrt(0.5f * (1.0f - pan));
    const float gr = std::sqrt(0.5f * (1.0f + pan));
    std::size_t k = first % n_;
    for (std::size_t i = 0; i < count; ++i) {
      const float v = voice.Next();
      l_[k] += v * gl;
      r_[k] += v * gr;
      if (++k == n_) k = 0;
    }
  }
  // Into the library: the whole sound, or only its length when nothing was rendered.
  void Finish(SoundLibrary& lib, const std::string& name, float peak) const {
    if (render_) lib.Add(name, ToSound(l_, r_, peak));
    else lib.Add(name, Sound::LengthOnly(n_));
  }

 private:
  std::size_t n_;
  bool render_;
  std::vector<float> l_, r_;
};

// A sine by rotation: one multiply-add pair per sample instead of a sin().
struct Phasor {
  float c = 1.0f, s = 0.0f, dc = 1.0f, ds = 0.0f;
  explicit Phasor(float hz) : dc(std::cos(kTwoPi * hz / kRate)), ds(std::sin(kTwoPi * hz / kRate)) {}
  float Next() {
    const float v = s;
    const float nc = c * dc - s * ds;
    s = s * dc + c * ds;
    c = nc;
    return v;
  }
};

// Exponential decay with time constant tau, one multiply per sample.
struct Decay {
  float v = 1.0f, k = 1.0f;
  explicit Decay(float tau) : k(std::exp(-1.0f / (tau * kRate))) {}
  float Next() {
    const float out = v;
    v *= k;
    return out;
  }
};

// A linear ramp from 0 to 1 over `seconds`, then 1.
struct Ramp {
  float v = 0.0f, step = 1.0f;
  explicit Ramp(float seconds) : step(1.0f / std::max(seconds * kRate, 1.0f)) {}
  float Next() {
    const float out = v;
    v = std::min(1.0f, v + step);
    return out;
  }
};

float SoftClip(float x) {  // a smooth tanh-like curve
  x = std::clamp(x, -3.0f, 3.0f);
  return x * (27.0f + x * x) / (27.0f + 9.0f * x * x);
}

// Instruments: one note each.
struct Marimba {
  Phasor body, overtone;
  Decay env{0.28f}, bright{0.05f};
  Ramp attack{0.002f};
  float gain;
  Marimba(float f, float g) : body(f), overtone(f * 4.0f), gain(g) {}
  float Next() {
    const float b = body.Next() + 0.25f * overtone.Next() * bright.Next();
    return b * env.Next() * attack.Next() * gain;
  }
};

struct Pad {
  float ph[2] = {0.0f, 0.5f};
  float inc[2];
  Phasor wobble{0.5f};
  Ramp attack{0.35f};
  std::size_t left;  // samples until the note ends
  std::size_t release;
  float gain;
  Pad(float f, float length, float g)
      : inc{f * 0.997f / kRate, f * 1.004f / kRate},
        left(static_cast<std::size_t>(ToInt(length * kRate))),
        release(static_cast<std::size_t>(ToInt(0.5f * kRate))),
        gain(g) {}
  float Next() {
    float v = 0.0f;
    for (int i = 0; i < 2; ++i) {
      ph[i] += inc[i];
      if (ph[i] >= 1.0f) ph[i] -= 1.0f;
      v += 4.0f * std::fabs(ph[i] - 0.5f) - 1.0f;  // triangle
    }
    const float rel = left > 0 ? std::min(1.0f, static_cast<float>(--left) / static_cast<float>(release)) : 0.0f;
    return v * attack.Next() * rel * (0.85f + 0.15f * wobble.Next()) * gain * 0.5f;
  }
};

struct Bass {
  Phasor f1, f2;
  Decay pluck{0.15f};
  Ramp attack{0.005f};
  std::size_t left, release;
  float gain;
  Bass(float f, float length, float g)
      : f1(f), f2(2.0f * f), left(static_cast<std::size_t>(ToInt(length * kRate))),
        release(static_cast<std::size_t>(ToInt(0.03f * kRate))), gain(g) {}
  float Next() {
    const float rel = left > 0 ? std::min(1.0f, static_cast<float>(--left) / static_cast<float>(release)) : 0.0f;
    const float s = f1.Next() + 0.3f * f2.Next();
    return SoftClip(s * 1.4f) * attack.Next() * rel * (0.6f + 0.4f * pluck.Next()) * gain;
  }
};

struct Kick {
  Decay sweep{0.03f}, env{0.12f};
  float phase = 0.0f;
  float gain;
  explicit Kick(float g) : gain(g) {}
  float Next() {
    phase += kTwoPi * (45.0f + 90.0f * sweep.Next()) / kRate;
    return std::sin(phase) * env.Next() * gain;
  }
};

// Shaped noise: a hat (bright, short) or a snare (with a tone underneath).
struct NoiseHit {
  bool snare;
  float gain;
  std::uint32_t state;
  float prev = 0.0f;
  Decay hat{0.018f}, rattle{0.07f}, toneEnv{0.05f};
  Phasor tone{185.0f};
  NoiseHit(bool isSnare, float g, std::uint32_t seed) : snare(isSnare), gain(g), state(seed | 1u) {}
  float Next() {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    const float white = static_cast<float>(state & 0xFFFFFF) / static_cast<float>(0x7FFFFF) - 1.0f;
    const float bright = white - prev;  // first difference: high-passed
    prev = white;
    if (!snare) return bright * hat.Next() * gain;
    return (white * 0.7f * rattle.Next() + tone.Next() * 0.6f * toneEnv.Next()) * gain;
  }
};

struct Chord {
  int root;               // bass note
  std::vector<int> notes;  // pad and arpeggio notes
};

void MenuLoop(SoundLibrary& lib, bool render) {
  const float beat = 60.0f / 96.0f;
  const std::vector<Chord> chords = {
      {48, {60, 64, 67, 72}}, {45, {57, 60, 64, 69}}, {41, {57, 60, 65, 69}}, {43, {59, 62, 67, 71}}};
  const float bar = beat * 4.0f;
  Track track(bar * static_cast<float>(chords.size()), render);
  for (std::size_t c = 0; c < chords.size(); ++c) {
    const float t0 = bar * static_cast<float>(c);
    for (int note : chords[c].notes) track.Add(t0, bar + 0.6f, 0.0f, Pad(Hz(note), bar + 0.6f, 0.09f));
    track.Add(t0, beat * 1.9f, 0.0f, Bass(Hz(chords[c].root), beat * 1.9f, 0.35f));
    track.Add(t0 + beat * 2.0f, beat * 1.9f, 0.0f, Bass(Hz(chords[c].root + 7), beat * 1.9f, 0.28f));
    // Arpeggio in eighths, up and down the chord, alternating sides.
    const int pattern[] = {0, 1, 2, 3, 2, 1, 2, 3};
    for (int i = 0; i < 8; ++i) {
      const int note = chords[c].notes[static_cast<std::size_t>(pattern[i])] + 12;
      track.Add(t0 + beat * 0.5f * static_cast<float>(i), 1.2f, (i % 2 == 0) ? -0.4f : 0.4f, Marimba(Hz(note), 0.22f));
    }
    // A soft shaker on the off-beats.
    for (int i = 0; i < 4; ++i)
      track.Add(t0 + beat * (static_cast<float>(i) + 0.5f), 0.1f, 0.3f,
                NoiseHit(false, 0.05f, 1234u + static_cast<std::uint32_t>(c * 4 + static_cast<std::size_t>(i))));
  }
  track.Finish(lib, "music/menu", 0.55f);
}

void GameLoop(SoundLibrary& lib, bool render) {
  const float beat = 60.0f / 124.0f;
  const std::vector<Chord> chords = {
      {45, {57, 60, 64, 69}}, {41, {57, 60, 65, 69}}, {48, {55, 60, 64, 67}}, {43, {55, 59, 62, 67}}};
  const float bar = beat * 4.0f;
  Track track(bar * static_cast<float>(chords.size()), render);
  const int lead[] = {76, 0, 74, 76, 0, 79, 76, 74, 72, 0, 69, 72, 0, 74, 72, 71};  // 0: rest
  for (std::size_t c = 0; c < chords.size(); ++c) {
    const float t0 = bar * static_cast<float>(c);
    for (int note : chords[c].notes) track.Add(t0, bar + 0.4f, 0.0f, Pad(Hz(note), bar + 0.4f, 0.05f));
    for (int i = 0; i < 8; ++i) {
      const int note = chords[c].root + ((i % 4 == 3) ? 12 : 0);
      track.Add(t0 + beat * 0.5f * static_cast<float>(i), beat * 0.45f, 0.0f, Bass(Hz(note), beat * 0.45f, 0.3f));
    }
    for (int i = 0; i < 4; ++i) {
      track.Add(t0 + beat * static_cast<float>(i), 0.4f, 0.0f, Kick(0.55f));
      if (i % 2 == 1)
        track.Add(t0 + beat * static_cast<float>(i), 0.3f, 0.1f,
                  NoiseHit(true, 0.22f, 77u + static_cast<std::uint32_t>(c * 4 + static_cast<std::size_t>(i))));
    }
    for (int i = 0; i < 8; ++i)
      track.Add(t0 + beat * 0.5f * static_cast<float>(i), 0.08f, -0.3f,
                NoiseHit(false, i % 2 ? 0.09f : 0.05f, 999u + static_cast<std::uint32_t>(c * 8 + static_cast<std::size_t>(i))));
    // Sixteenth-note arpeggio.
    for (int i = 0; i < 16; ++i) {
      const int note = chords[c].notes[static_cast<std::size_t>((i * 3) % 4)] + 12;
      track.Add(t0 + beat * 0.25f * static_cast<float>(i), 0.6f, (i % 2 == 0) ? 0.45f : -0.45f, Marimba(Hz(note), 0.1f));
    }
    // A short melody over the second half of the loop.
    if (c >= 2)
      for (int i = 0; i < 8; ++i) {
        const int note = lead[(c - 2) * 8 + static_cast<std::size_t>(i)];
        if (note != 0) track.Add(t0 + beat * 0.5f * static_cast<float>(i), 0.9f, 0.0f, Marimba(Hz(note), 0.2f));
      }
  }
  track.Finish(lib, "music/game", 0.55f);
}

}  // namespace

void AddMusic(SoundLibrary& lib, SoundSamples samples) {
  const bool render = samples == SoundSamples::Render;
  MenuLoop(lib, render);
  GameLoop(lib, render);
}

}  // namespace ma::synth
