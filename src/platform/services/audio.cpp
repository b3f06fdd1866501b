/*
 * Keeps the playing state of a sound source in world time and reports plays, stops, mute and
 * volume changes to the world's audio output. The state needs no answer from the output, so it
 * also holds in silent runs.
 */
#include "platform/services/audio.h"

#include <algorithm>
#include <cmath>

#include "platform/runtime/game_object.h"
#include "platform/services/services.h"
#include "platform/runtime/world.h"

namespace ma {

// The playing state is left out: a copy starts stopped, with no plays counted.
AudioSource::AudioSource(const AudioSource& other)
    : CopyableComponent<AudioSource>(other),
      clip(other.clip),
      loop(other.loop),
      spatial(other.spatial),
      mute_(other.mute_),
      volume_(other.volume_) {}

AudioSource::~AudioSource() = default;

AudioOutput& AudioSource::output() const { return world().audio(); }

void AudioSource::setMute(bool on) {
  if (mute_ == on) return;
  mute_ = on;
  output().Changed(*this);
}

void AudioSource::setVolume(float v) {
  // clamp would let NaN through, so it becomes silence first.
  volume_ = std::isnan(v) ? 0.0f : std::clamp(v, 0.0f, 1.0f);
  output().Changed(*this);
}

void AudioSource::Play() {
  if (!clip) return;
  playing_ = true;
  startedAt_ = world().time();
  ++plays_;
  output().Play(*this);
}

void AudioSource::Stop() {
  if (!playing_) return;
  playing_ = false;
  output().Stop(*this);
}

bool AudioSource::isPlaying() const {
  if (!playing_ || !clip) return false;
  if (loop) return true;
  return world().time() - startedAt_ < static_cast<double>(clip->length);
}

void AudioSource::OnDestroy() {
  output().Forget(*this);
}

}  // namespace ma
