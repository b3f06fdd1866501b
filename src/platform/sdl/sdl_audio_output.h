#pragma once
// Sound through SDL_mixer: every playing audio source gets a mixer channel; a looping
// source loops its clip; mute and volume set the channel's volume; a spatial source
// gets quieter with its planar distance from the listener (full up to `near`, silent
// from `far`). Without an audio device everything stays silent (one log line).

#include <SDL_mixer.h>

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/sdl/sdl_handles.h"
#include "platform/services/audio.h"
#include "platform/base/math.h"

namespace ma {

class SdlAudioOutput : public AudioOutput {
 public:
  SdlAudioOutput() = default;
  ~SdlAudioOutput() override;
  SdlAudioOutput(const SdlAudioOutput&) = delete;
  SdlAudioOutput& operator=(const SdlAudioOutput&) = delete;

  // Opens the device at 44.1 kHz, 16-bit stereo. False: no device, silent from now.
  bool Open(int channels = 32);
  void Close();
  bool open() const { return open_; }

  // A clip's PCM (44.1 kHz, signed 16-bit, stereo interleaved), found by clip name.
  void AddClip(const std::string& name, const std::vector<std::int16_t>& stereo);
  bool HasClip(const std::string& name) const { return chunks_.count(name) != 0; }

  void SetListener(Vec3 position) { listener_ = position; }
  void SetFalloff(float nearDistance, float farDistance);
  void SetMasterVolume(float volume);  // 0..1
  void SetMuted(bool muted);           // everything
  // Paused: every channel holds where it is (the music keeps its place) and resumes
  // from there; a sound started meanwhile waits too.
  void SetPaused(bool paused);
  bool paused() const { return paused_; }
  // Refreshes spatial volumes and forgets finished channels; once per frame.
  void Update();
  // Stops every channel and forgets every source: call before the World that owns the
  // sources goes away (a World is torn down without destroy hooks).
  void ForgetAll();

  void Play(AudioSource& source) override;
  void Stop(AudioSource& source) override;
  void Changed(AudioSource& source) override;
  void Forget(AudioSource& source) override;

  // The gain of a spatial source at a distance: 1 up to nearD, 0 from farD, linear between.
  static float DistanceGain(float distance, float nearD, float farD);
  // The mixer volume (0..128) of a source as it stands now.
  int VolumeOf(const AudioSource& source) const;
  std::size_t playingCount() const { return channels_.size(); }

 private:
  struct Clip {
    std::vector<std::int16_t> pcm;
    MixChunk chunk;  // made while the device is open
  };
  void Apply(const AudioSource& source, int channel) const;

  SdlSubsystem subsystem_;
  bool open_ = false;
  std::map<std::string, Clip> chunks_;
  std::map<const AudioSource*, int> channels_;
  std::set<std::string> warned_;
  Vec3 listener_;
  float near_ = 4.0f;
  float far_ = 16.0f;
  float master_ = 1.0f;
  bool muted_ = false;
  bool paused_ = false;
};

}  // namespace ma
