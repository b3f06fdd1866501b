// Sound effects: short synthesised voices (tones with pitch sweeps, shaped noise).

#include "art/generated_sound.h"

#include <algorithm>
#include <cmath>

#include "platform/base/saturate.h"

namespace ma {

// Builds each effect as PCM from formulas. GenerateSounds calls one function per effect, and each
// hands Effect a per-sample voice whose phase, noise and filter state carries over from one sample
// to the next. Effect runs the voice in time order, fades and widens the result, and ToSound
// scales it to its peak and interleaves it. When only lengths are wanted, no voice runs and just
// the frame count is kept. The library files each sound under one name twice, as samples for Find
// and as a clip for Clip.
void SoundLibrary::Add(const std::string& name, Sound sound) {
  auto clip = std::make_shared<AudioClip>();
  clip->name = name;
  // Read before the move below, which empties the samples that the length is counted from.
  clip->length = sound.length();
  clips_[name] = std::move(clip);
  sounds_[name] = std::move(sound);
}

// The pointer leads into the map: adding other names leaves it valid, while adding the same name
// again replaces the sound it points to.
const Sound* SoundLibrary::Find(const std::string& name) const {
  auto it = sounds_.find(name);
  return it == sounds_.end() ? nullptr : &it->second;
}

std::shared_ptr<const AudioClip> SoundLibrary::Clip(const std::string& name) const {
  auto it = clips_.find(name);
  return it == clips_.end() ? nullptr : it->second;
}

namespace synth {

// One gain serves both channels, so the balance between left and right survives the scaling.
// `right` must be at least as long as `left`, whose size sets the frame count.
Sound ToSound(const std::vector<float>& left, const std::vector<float>& right, float peak) {
  // The floor keeps a silent buffer from dividing by zero; its samples simply stay 0.
  float top = 1e-6f;
  for (float v : left) top = std::max(top, std::fabs(v));
  for (float v : right) top = std::max(top, std::fabs(v));
  const float k = peak / top;
  Sound s;
  s.samples.resize(left.size() * 2);
  for (std::size_t i = 0; i < left.size(); ++i) {
    // With a peak of 0.8 the loudest sample lands near 0.8 × 32767 = 26214. The clamp keeps a peak
    // above 1 within 16 bits.
    s.samples[i * 2] = static_cast<std::int16_t>(ToInt(std::clamp(left[i] * k, -1.0f, 1.0f) * 32767.0f));
    s.samples[i * 2 + 1] = static_cast<std::int16_t>(ToInt(std::clamp(right[i] * k, -1.0f, 1.0f) * 32767.0f));
  }
  return s;
}

}  // namespace synth

namespace {

constexpr float kTwoPi = 6.2831853f;
constexpr float kRate = static_cast<float>(kSoundRate);

// A deterministic noise source.
class Noise {
 public:
  float Next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return static_cast<float>(state_ & 0xFFFFFF) / static_cast<float>(0x7FFFFF) - 1.0f;
  }

 private:
  // Must not be zero: the shifts and xors would keep it at zero and the output would stick at -1.
  // Each effect starts its own Noise from this seed, so it sounds the same on every run.
  std::uint32_t state_ = 0x9E3779B9u;
};

struct OnePole {  // low-pass
  float y = 0.0f;
  float Run(float x, float cutoffHz) {
    // Worked out on each call so that a voice can sweep the cutoff. At 3000 Hz, a is about 0.35,
    // so y covers about a third of its distance to x per sample. The cutoff must stay positive, or
    // y would move away from x.
    const float a = 1.0f - std::exp(-kTwoPi * cutoffHz / kRate);
    y += a * (x - y);
    return y;
  }
};

std::size_t Frames(float seconds) { return static_cast<std::size_t>(ToInt(seconds * kRate)); }

// Rises linearly to 1 at `attack`, then falls with time constant `decay`: with 0.004 and 0.04 it
// is down to about 0.37 at t = 0.044.
float Env(float t, float attack, float decay) {
  if (t < attack) return t / attack;
  return std::exp(-(t - attack) / decay);
}

// A mono effect rendered by `voice(t)` for `seconds`, lightly widened into stereo.
template <typename Fn>
Sound Effect(bool render, float seconds, float peak, Fn voice) {
  const std::size_t n = Frames(seconds);
  if (!render) return Sound::LengthOnly(n);
  std::vector<float> l(n), r(n);
  for (std::size_t i = 0; i < n; ++i) {
    const float t = static_cast<float>(i) / kRate;
    // Called once per sample and in order, because voices advance their phase and filters on each
    // call.
    const float v = voice(t);
    // Fade the last 5 ms so no effect ends in a click.
    const float tail = std::min(1.0f, (seconds - t) / 0.005f);
    l[i] = v * tail;
    r[i] = v * tail;
  }
  // A few samples of delay on one side widen the sound.
  for (std::size_t i = n; i-- > 12;) r[i] = r[i] * 0.8f + r[i - 12] * 0.2f;
  // The delay loop above runs from the end down, so r[i - 12] is still the undelayed sample when
  // it is mixed in. Scaling comes last, so gains inside a voice set only the balance of its
  // layers, not the final loudness.
  return synth::ToSound(l, r, peak);
}

Sound Eat(bool render) {
  float phase = 0.0f;
  Noise noise;
  OnePole lp;
  return Effect(render, 0.22f, 0.8f, [&](float t) {
    // Two quick rising blips, like a happy gulp, over a tiny crunch.
    const float blip = t < 0.09f ? 0.0f : 0.09f;
    const float tt = t - blip;
    // The first blip climbs from 420 to about 546 Hz, the second from 620 to about 802 Hz.
    const float f = (blip == 0.0f ? 420.0f : 620.0f) + 1400.0f * tt;
    // Summing the phase step by step keeps the wave continuous while the frequency changes, even
    // at the jump between blips.
    phase += kTwoPi * f / kRate;
    const float tone = std::sin(phase) * Env(tt, 0.004f, 0.04f);
    const float crunch = lp.Run(noise.Next(), 3000.0f) * Env(t, 0.001f, 0.02f) * 0.5f;
    return tone + crunch;
  });
}

Sound Click(bool render) {
  float phase = 0.0f;
  Noise noise;
  return Effect(render, 0.07f, 0.6f, [&](float t) {
    phase += kTwoPi * (1800.0f - 6000.0f * t) / kRate;
    return std::sin(phase) * Env(t, 0.001f, 0.012f) + noise.Next() * Env(t, 0.0005f, 0.003f) * 0.3f;
  });
}

// Capturing these locals by reference works because Effect finishes with the voice before it
// returns.
Sound Attack(int kind, bool render) {
  float phase = 0.0f;
  Noise noise;
  OnePole lp, lp2;
  switch (kind) {
    case 0:  // swipe and thump
      return Effect(render, 0.3f, 0.85f, [&](float t) {
        const float swish = lp.Run(noise.Next(), 500.0f + 6000.0f * t) * Env(t, 0.03f, 0.06f);
        // The phase already runs during the silent first 0.06 s, so the thump enters at about 128
        // Hz and drops towards 80 Hz.
        phase += kTwoPi * (140.0f - 200.0f * t) / kRate;
        const float thump = t > 0.06f ? std::sin(phase) * Env(t - 0.06f, 0.002f, 0.07f) : 0.0f;
        return swish * 0.7f + thump;
      });
    case 1:  // chomp: two snapping bites
      return Effect(render, 0.32f, 0.85f, [&](float t) {
        // Time restarts at 0.14 s, which replays both the pitch drop and the envelopes for the
        // second bite.
        const float tt = t < 0.14f ? t : t - 0.14f;
        phase += kTwoPi * (220.0f - 500.0f * tt) / kRate;
        const float snap = lp.Run(noise.Next(), 2500.0f) * Env(tt, 0.001f, 0.025f);
        return snap + std::sin(phase) * Env(tt, 0.002f, 0.05f) * 0.6f;
      });
    default:  // slash with a ringing edge
      return Effect(render, 0.4f, 0.8f, [&](float t) {
        const float hiss = noise.Next() - lp.Run(noise.Next(), 2000.0f);
        phase += kTwoPi * 1320.0f / kRate;
        // The phase is left unwrapped: wrapping it at a full turn would make the 2.71 partial
        // jump.
        const float ring = (std::sin(phase) + 0.5f * std::sin(phase * 2.71f)) * Env(t, 0.005f, 0.12f) * 0.35f;
        return lp2.Run(hiss, 9000.0f - 15000.0f * t) * Env(t, 0.01f, 0.05f) + ring;
      });
  }
}

Sound MonsterCall(int kind, bool render) {
  float phase = 0.0f;
  float phase2 = 0.0f;
  Noise noise;
  OnePole lp, lp2;
  switch (kind) {
    case 0:  // low rumbling growl
      return Effect(render, 0.7f, 0.85f, [&](float t) {
        const float f = 85.0f + 25.0f * std::sin(t * 9.0f) + 20.0f * t;
        // Here phase counts cycles, not radians, so its fractional part gives the saw directly.
        phase += f / kRate;
        const float saw = 2.0f * (phase - std::floor(phase)) - 1.0f;
        const float rough = 0.6f + 0.4f * std::sin(kTwoPi * 31.0f * t);
        return lp.Run(saw * rough, 900.0f) * Env(t, 0.06f, 0.3f) * 1.5f;
      });
    case 1:  // chirping squeak
      return Effect(render, 0.45f, 0.7f, [&](float t) {
        const float f = 700.0f + 500.0f * std::sin(t * 40.0f) + 900.0f * t;
        phase += kTwoPi * f / kRate;
        return (std::sin(phase) + 0.3f * std::sin(phase * 2.0f)) * Env(t, 0.01f, 0.15f);
      });
    default:  // roar
      return Effect(render, 0.9f, 0.85f, [&](float t) {
        // Peaks at 140 Hz a third of a second in, then sinks to about 111 Hz at the end.
        const float f = 130.0f + 60.0f * t - 90.0f * t * t;
        phase += f / kRate;
        phase2 += f * 1.5f / kRate;
        const float saw = 2.0f * (phase - std::floor(phase)) - 1.0f;
        const float saw2 = 2.0f * (phase2 - std::floor(phase2)) - 1.0f;
        const float breath = lp2.Run(noise.Next(), 1400.0f) * 0.8f;
        return lp.Run(saw + 0.5f * saw2 + breath, 1200.0f + 800.0f * std::sin(t * 3.0f)) * Env(t, 0.08f, 0.35f);
      });
  }
}

}  // namespace

SoundLibrary GenerateSounds(SoundSamples samples) {
  const bool render = samples == SoundSamples::Render;
  SoundLibrary lib;
  lib.Add("sfx/eat", Eat(render));
  lib.Add("sfx/click", Click(render));
  // Names count from 1 but kinds from 0, so attack3 and monster3 come from the default branches.
  for (int i = 0; i < 3; ++i) {
    lib.Add("sfx/attack" + std::to_string(i + 1), Attack(i, render));
    lib.Add("sfx/monster" + std::to_string(i + 1), MonsterCall(i, render));
  }
  synth::AddMusic(lib, samples);
  return lib;
}

}  // namespace ma
