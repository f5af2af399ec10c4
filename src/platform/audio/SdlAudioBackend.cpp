/*
 * Turns channel commands into SDL_mixer calls, opening the device on demand and adding mixer
 * channels as higher numbers are played. Among the channel commands only Play opens the device;
 * the others do nothing while it is closed or the channel number is beyond those allocated.
 * Decoded sound is stored with its clip, so later plays on any channel reuse it.
 */
#include "platform/audio/SdlAudioBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cmath>

#include "platform/audio/AudioClip.h"
#include "platform/log/Log.h"

namespace engine {

SdlAudioBackend::~SdlAudioBackend() {
  Close();
}

bool SdlAudioBackend::EnsureOpen() {
  if (open) return true;
  // A failed open is remembered and Close does not clear it, so this object never tries again.
  if (failed) return false;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) < 0) {
    failed = true;
    Log::Error(std::string("SdlAudioBackend: no sound system (") + SDL_GetError() + "); sound stays silent");
    return false;
  }
  // Ogg support is optional; WAV clips play without it.
  if ((Mix_Init(MIX_INIT_OGG) & MIX_INIT_OGG) == 0) Log::Info("SdlAudioBackend: no Ogg decoder, WAV clips only");
  if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) < 0) {
    failed = true;
    Log::Error(std::string("SdlAudioBackend: cannot open the sound device (") + Mix_GetError() +
               "); sound stays silent");
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  open = true;
  // An argument of -1 changes nothing and returns the current count.
  channels = Mix_AllocateChannels(-1);
  return true;
}

void SdlAudioBackend::Close() {
  if (!open) return;
  Mix_HaltChannel(-1);
  Mix_CloseAudio();
  Mix_Quit();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  open = false;
  channels = 0;
}

bool SdlAudioBackend::HasChannel(int channel) const {
  return open && channel >= 0 && channel < channels;
}

void SdlAudioBackend::Play(int channel, const AudioClip& clip, bool loop, float volume) {
  if (channel < 0 || !EnsureOpen()) return;
  auto& data = clip.BackendData();
  if (!data) {
    Mix_Chunk* chunk = Mix_LoadWAV(clip.File().c_str());
    if (!chunk) {
      Log::Error("SdlAudioBackend: cannot decode " + clip.File() + " (" + Mix_GetError() + ")");
      return;
    }
    data = std::shared_ptr<void>(chunk, [](void* p) { Mix_FreeChunk(static_cast<Mix_Chunk*>(p)); });
  }
  // Must come before SetVolume, which ignores channels not yet allocated; channel 8 needs a count
  // of 9.
  if (channel >= channels) channels = Mix_AllocateChannels(channel + 1);
  // Set before playing because a mixer channel keeps the volume of its last clip.
  SetVolume(channel, volume);
  if (Mix_PlayChannel(channel, static_cast<Mix_Chunk*>(data.get()), loop ? -1 : 0) < 0)
    Log::Error("SdlAudioBackend: cannot play " + clip.File() + " (" + Mix_GetError() + ")");
}

void SdlAudioBackend::Pause(int channel) {
  if (HasChannel(channel)) Mix_Pause(channel);
}

void SdlAudioBackend::Resume(int channel) {
  if (HasChannel(channel)) Mix_Resume(channel);
}

void SdlAudioBackend::Stop(int channel) {
  if (HasChannel(channel)) Mix_HaltChannel(channel);
}

void SdlAudioBackend::SetVolume(int channel, float volume) {
  // The mixer takes whole steps up to MIX_MAX_VOLUME, 128, so 0.5 becomes 64.
  if (HasChannel(channel)) Mix_Volume(channel, static_cast<int>(std::lround(volume * MIX_MAX_VOLUME)));
}

void SdlAudioBackend::StopAll() {
  if (open) Mix_HaltChannel(-1);
}

bool SdlAudioBackend::ChannelSounding(int channel) const {
  return HasChannel(channel) && Mix_Playing(channel) != 0;
}

}  // namespace engine
