/*
 * Plays named clips on SDL_mixer channels. chunks_ owns the samples and keeps them while the
 * device is closed; channels_ ties a source to the channel it plays on, filled by Play and emptied
 * by Stop, Update, ForgetAll and Close. Volumes go through Apply, which asks VolumeOf. Two rules
 * hold it together: a source must be forgotten before it is destroyed, as the map holds plain
 * pointers, and channels must halt before the samples they read are changed.
 */
#include "platform/sdl/sdl_audio_output.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include <spdlog/spdlog.h>

#include "platform/runtime/game_object.h"
#include "platform/base/saturate.h"
#include "platform/sdl/alsa_messages.h"

namespace ma {
namespace {

// A chunk that plays the samples where they lie (they must outlive it).
MixChunk QuickLoad(std::vector<std::int16_t>& pcm) {
  return MixChunk(
      Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(pcm.data()), static_cast<Uint32>(pcm.size() * sizeof(std::int16_t))));
}

}  // namespace

SdlAudioOutput::~SdlAudioOutput() { Close(); }

bool SdlAudioOutput::Open(int channels) {
  if (open_) return true;
  RouteAlsaMessagesToTheLog();
  if (!subsystem_.Init(SDL_INIT_AUDIO)) {
    spdlog::info("no audio device ({}): the game runs silent", SDL_GetError());
    return false;
  }
  // Exactly this format: SDL converts for the device, so clips can be used as they are.
  if (Mix_OpenAudioDevice(44100, AUDIO_S16SYS, 2, 1024, nullptr, 0) != 0) {
    spdlog::info("no audio device ({}): the game runs silent", Mix_GetError());
    subsystem_.Reset();
    return false;
  }
  Mix_AllocateChannels(std::max(channels, 1));
  open_ = true;
  // Clips added while the device was closed have samples but no chunk yet.
  for (auto& [name, clip] : chunks_)
    if (!clip.chunk) clip.chunk = QuickLoad(clip.pcm);
  return true;
}

void SdlAudioOutput::Close() {
  if (open_) {
    // The order matters: channels stop reading, then the chunks are freed while the mixer is still
    // open, then it closes. The samples stay, so a later Open can make the chunks again.
    Mix_HaltChannel(-1);
    for (auto& [name, clip] : chunks_) clip.chunk.reset();
    Mix_CloseAudio();
    open_ = false;
  }
  channels_.clear();
  subsystem_.Reset();
}

void SdlAudioOutput::AddClip(const std::string& name, const std::vector<std::int16_t>& stereo) {
  Clip& clip = chunks_[name];
  if (clip.chunk) {
    // The new samples overwrite or free the buffer that the old chunk points into, so channels
    // playing it are halted first.
    for (auto it = channels_.begin(); it != channels_.end();) {
      if (Mix_GetChunk(it->second) == clip.chunk.get()) {
        Mix_HaltChannel(it->second);
        it = channels_.erase(it);
      } else {
        ++it;
      }
    }
    clip.chunk.reset();
  }
  clip.pcm = stereo;
  // Left and right samples come in pairs: 5 samples are padded to 6.
  if (clip.pcm.size() % 2 != 0) clip.pcm.push_back(0);
  if (open_ && !clip.pcm.empty()) clip.chunk = QuickLoad(clip.pcm);
}

void SdlAudioOutput::SetFalloff(float nearDistance, float farDistance) {
  near_ = std::max(0.0f, nearDistance);
  // Far stays a little beyond near, so DistanceGain does not divide by zero.
  far_ = std::max(near_ + 0.001f, farDistance);
}

void SdlAudioOutput::SetMasterVolume(float volume) {
  // NaN is caught first because clamp's comparisons would let it through.
  master_ = std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f);
  for (const auto& [source, channel] : channels_) Apply(*source, channel);
}

void SdlAudioOutput::SetMuted(bool muted) {
  muted_ = muted;
  for (const auto& [source, channel] : channels_) Apply(*source, channel);
}

void SdlAudioOutput::SetPaused(bool paused) {
  if (paused == paused_) return;
  paused_ = paused;
  if (!open_) return;
  if (paused) Mix_Pause(-1);
  else Mix_Resume(-1);
}

float SdlAudioOutput::DistanceGain(float distance, float nearD, float farD) {
  if (std::isnan(distance) || distance >= farD) return 0.0f;
  if (distance <= nearD) return 1.0f;
  // With near 4 and far 16, a distance of 10 gives 1 - 6 / 12 = 0.5.
  return 1.0f - (distance - nearD) / (farD - nearD);
}

int SdlAudioOutput::VolumeOf(const AudioSource& source) const {
  if (muted_ || source.mute()) return 0;
  float v = source.volume() * master_;
  if (source.spatial) v *= DistanceGain(PlanarDistance(source.gameObject().position(), listener_), near_, far_);
  // Volume 0.5 at full master with a distance gain of 0.5 gives 0.25 of 128, which is 32.
  return std::clamp(ToInt(v * static_cast<float>(MIX_MAX_VOLUME) + 0.5f), 0, MIX_MAX_VOLUME);
}

void SdlAudioOutput::Apply(const AudioSource& source, int channel) const { Mix_Volume(channel, VolumeOf(source)); }

void SdlAudioOutput::Update() {
  if (!open_) return;
  for (auto it = channels_.begin(); it != channels_.end();) {
    // SDL_mixer counts a paused channel as playing, so a pause does not make sources drop out
    // here.
    if (!Mix_Playing(it->second)) {
      it = channels_.erase(it);
      continue;
    }
    // Spatial sources and the listener move without notice; other volumes are refreshed by
    // Changed, SetMasterVolume and SetMuted.
    if (it->first->spatial) Apply(*it->first, it->second);
    ++it;
  }
}

void SdlAudioOutput::ForgetAll() {
  if (open_) Mix_HaltChannel(-1);
  channels_.clear();
}

void SdlAudioOutput::Play(AudioSource& source) {
  if (!open_ || !source.clip) return;
  auto clip = chunks_.find(source.clip->name);
  if (clip == chunks_.end() || !clip->second.chunk) {
    // insert reports true the first time only, so a missing name is logged once, not at each play.
    if (warned_.insert(source.clip->name).second) spdlog::warn("no sound named \"{}\"", source.clip->name);
    return;
  }
  // A source has one channel at most: playing it again cuts the old sound and starts over.
  if (auto it = channels_.find(&source); it != channels_.end()) {
    Mix_HaltChannel(it->second);
    channels_.erase(it);
  }
  // Start silent, then set the volume, so a muted source never clicks in.
  const int channel = Mix_GroupAvailable(-1);
  if (channel < 0) return;  // every channel busy: this sound is dropped
  Mix_Volume(channel, 0);
  if (Mix_PlayChannel(channel, clip->second.chunk.get(), source.loop ? -1 : 0) < 0) return;
  // A channel starts unpaused even after Mix_Pause(-1), so it has to be held by itself.
  if (paused_) Mix_Pause(channel);
  // A source whose sound ended since the last Update may still be listed with this channel. Left
  // there, its Stop would halt the new sound.
  for (auto it = channels_.begin(); it != channels_.end();)
    it = it->second == channel ? channels_.erase(it) : std::next(it);
  channels_[&source] = channel;
  Apply(source, channel);
}

void SdlAudioOutput::Stop(AudioSource& source) {
  auto it = channels_.find(&source);
  if (it == channels_.end()) return;
  if (open_) Mix_HaltChannel(it->second);
  channels_.erase(it);
}

void SdlAudioOutput::Changed(AudioSource& source) {
  auto it = channels_.find(&source);
  if (it != channels_.end() && open_) Apply(source, it->second);
}

// Stop also erases the map entry, so no pointer to the source is left behind.
void SdlAudioOutput::Forget(AudioSource& source) { Stop(source); }

}  // namespace ma
