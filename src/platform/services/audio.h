#pragma once
// Sound as a model: clips with a length, and sources that play them. The window's
// audio backend turns the model into sound; headless runs keep only the state.

#include <memory>
#include <string>

#include "platform/runtime/component.h"

namespace ma {

struct AudioClip {
  std::string name;
  float length = 0.0f;  // seconds
};

class AudioSource;

// Receives what the sources do. Null (silent) when there is no device.
class AudioOutput {
 public:
  virtual ~AudioOutput() = default;
  virtual void Play(AudioSource& source) = 0;
  virtual void Stop(AudioSource& source) = 0;
  virtual void Changed(AudioSource& /*source*/) {}  // mute, volume or loop
  virtual void Forget(AudioSource& /*source*/) {}
};

// The audio of a World without any (headless runs, tests): silent.
class SilentAudioOutput final : public AudioOutput {
 public:
  void Play(AudioSource& /*source*/) override {}
  void Stop(AudioSource& /*source*/) override {}
};

class AudioSource : public CopyableComponent<AudioSource> {
 public:
  AudioSource() = default;
  AudioSource(const AudioSource& other);
  ~AudioSource() override;

  std::shared_ptr<const AudioClip> clip;
  bool loop = false;
  bool mute() const { return mute_; }
  void setMute(bool on);
  float volume() const { return volume_; }
  void setVolume(float v);
  // Plays the current clip from its start.
  void Play();
  void Stop();
  // Playing: started, and either looping or not yet past the clip's length.
  bool isPlaying() const;
  double startedAt() const { return startedAt_; }
  int playCount() const { return plays_; }
  // Sources on a world object may fade with distance; the backend reads this.
  bool spatial = false;

  void OnDestroy() override;

 private:
  AudioOutput& output() const;
  bool mute_ = false;
  float volume_ = 1.0f;
  bool playing_ = false;
  double startedAt_ = 0.0;
  int plays_ = 0;
};

}  // namespace ma
