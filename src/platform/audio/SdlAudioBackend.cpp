/*
 * Carries out channel calls through SDL_mixer by two routes: one music stream for a long clip,
 * mixer channels for the rest. Play opens the device if needed, picks the route and keeps the
 * decoded data with the clip, so a replay by the same route loads nothing. streamChannel records
 * which channel number holds the stream; Pause, Resume, Stop and SetVolume check it first and
 * otherwise act on the mixer channel of that number, if there is one.
 */
#include "platform/audio/SdlAudioBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cmath>
#include <memory>

#include "platform/audio/AudioClip.h"
#include "platform/log/Log.h"

namespace engine {

namespace {
// What a clip is decoded to: whole, streamed, or both when it has played both ways.
struct Decoded {
  Mix_Chunk* chunk = nullptr;
  Mix_Music* music = nullptr;
  Decoded() = default;
  Decoded(const Decoded&) = delete;
  Decoded& operator=(const Decoded&) = delete;
  ~Decoded() {
    if (music) Mix_FreeMusic(music);  // halts it if it is playing
    if (chunk) Mix_FreeChunk(chunk);  // halts the channels playing it
  }
};

Decoded& DecodedOf(const AudioClip& clip) {
  auto& data = clip.BackendData();
  if (!data) data = std::make_shared<Decoded>();
  return *static_cast<Decoded*>(data.get());
}

int MixerVolume(float volume) {
  // Rounds to the nearest mixer step: with a maximum of 128, 0.3 gives 38.4 and so 38.
  return static_cast<int>(std::lround(volume * MIX_MAX_VOLUME));
}
}  // namespace

SdlAudioBackend::~SdlAudioBackend() {
  Close();
}

bool SdlAudioBackend::EnsureOpen() {
  if (open) return true;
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
    // Close returns early while open is false, so the steps that succeeded are undone here.
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  open = true;
  // An argument of -1 changes nothing and returns the current channel count.
  channels = Mix_AllocateChannels(-1);
  return true;
}

void SdlAudioBackend::Close() {
  if (!open) return;
  StopStream();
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

void SdlAudioBackend::StopStream() {
  if (streamChannel < 0) return;
  Mix_HaltMusic();
  streamChannel = -1;
}

bool SdlAudioBackend::PlayStreamed(int channel, const AudioClip& clip, bool loop, float volume) {
  Decoded& d = DecodedOf(clip);
  if (!d.music) d.music = Mix_LoadMUS(clip.File().c_str());
  if (!d.music) return false;  // decoded whole instead
  // A clip decoded whole may still sound on this channel; without the halt both would be heard.
  if (HasChannel(channel)) Mix_HaltChannel(channel);
  Mix_VolumeMusic(MixerVolume(volume));
  // Here 1 means play once, whereas Mix_PlayChannel counts repeats and takes 0 for that; -1 loops
  // in both.
  if (Mix_PlayMusic(d.music, loop ? -1 : 1) < 0) return false;
  streamChannel = channel;
  return true;
}

void SdlAudioBackend::Play(int channel, const AudioClip& clip, bool loop, float volume) {
  if (channel < 0 || !EnsureOpen()) return;
  // The clip before on this channel stops, whichever way it played; a stream that has ended is free.
  if (channel == streamChannel || (streamChannel >= 0 && Mix_PlayingMusic() == 0)) StopStream();
  // A clip of exactly 10 seconds is decoded whole, and so is a longer one while another channel
  // holds the stream.
  if (clip.Length() > kStreamSeconds && streamChannel < 0 && PlayStreamed(channel, clip, loop, volume)) return;
  Decoded& d = DecodedOf(clip);
  if (!d.chunk) d.chunk = Mix_LoadWAV(clip.File().c_str());
  if (!d.chunk) {
    Log::Error("SdlAudioBackend: cannot decode " + clip.File() + " (" + Mix_GetError() + ")");
    return;
  }
  // Must come before SetVolume, which ignores channels the mixer lacks: with 8 channels, playing
  // on 11 grows the count to 12.
  if (channel >= channels) channels = Mix_AllocateChannels(channel + 1);
  SetVolume(channel, volume);
  if (Mix_PlayChannel(channel, d.chunk, loop ? -1 : 0) < 0)
    Log::Error("SdlAudioBackend: cannot play " + clip.File() + " (" + Mix_GetError() + ")");
}

void SdlAudioBackend::Pause(int channel) {
  if (Streaming(channel))
    Mix_PauseMusic();
  else if (HasChannel(channel))
    Mix_Pause(channel);
}

void SdlAudioBackend::Resume(int channel) {
  if (Streaming(channel))
    Mix_ResumeMusic();
  else if (HasChannel(channel))
    Mix_Resume(channel);
}

void SdlAudioBackend::Stop(int channel) {
  if (Streaming(channel))
    StopStream();
  else if (HasChannel(channel))
    Mix_HaltChannel(channel);
}

void SdlAudioBackend::SetVolume(int channel, float volume) {
  if (Streaming(channel))
    Mix_VolumeMusic(MixerVolume(volume));
  else if (HasChannel(channel))
    Mix_Volume(channel, MixerVolume(volume));
}

void SdlAudioBackend::StopAll() {
  if (!open) return;
  StopStream();
  Mix_HaltChannel(-1);
}

// A stream that ran out keeps its streamChannel until a later Play or stop clears it, so the mixer
// is asked as well.
bool SdlAudioBackend::ChannelSounding(int channel) const {
  // A paused stream counts as sounding, as a paused channel does.
  if (Streaming(channel)) return Mix_PlayingMusic() != 0;
  return HasChannel(channel) && Mix_Playing(channel) != 0;
}

}  // namespace engine
