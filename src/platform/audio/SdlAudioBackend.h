#pragma once
// Sound through SDL_mixer. The device is opened on the first play, not
// before, so a run that never plays a sound never touches the sound card.
// Every channel number is one mixer channel; starting a clip on it cuts off
// the clip before, which is what an effect channel wants, and a looping clip
// on its own channel is the music channel. A long clip (the music) is streamed
// from its file through the mixer's one music stream instead of being decoded
// whole: a two-minute tune decoded to the device's format would hold 20 MB.
#include <string>

#include "platform/audio/AudioBackend.h"

namespace engine {

/// Plays clips on SDL_mixer channels.
class SdlAudioBackend : public AudioBackend {
 public:
  SdlAudioBackend() = default;
  /// Stops every channel and closes the device.
  ~SdlAudioBackend() override;
  SdlAudioBackend(const SdlAudioBackend&) = delete;
  SdlAudioBackend& operator=(const SdlAudioBackend&) = delete;

  // The channel operations of AudioBackend.
  void Play(int channel, const AudioClip& clip, bool loop, float volume) override;
  void Pause(int channel) override;
  void Resume(int channel) override;
  void Stop(int channel) override;
  void SetVolume(int channel, float volume) override;
  void StopAll() override;

  /// Opens the device if it is not open; false (logged once) when it cannot be opened.
  bool EnsureOpen();
  /// Whether the device is open.
  bool IsOpen() const { return open; }
  /// Whether the mixer is sounding the channel right now (paused counts as sounding).
  bool ChannelSounding(int channel) const;
  /// Closes the device; the next play opens it again.
  void Close();
  /// Whether the channel plays a clip streamed from its file.
  bool Streaming(int channel) const { return open && channel >= 0 && channel == streamChannel; }
  /// Clips longer than this many seconds stream when the music stream is free.
  static constexpr float kStreamSeconds = 10;

 private:
  bool HasChannel(int channel) const;
  void StopStream();
  bool PlayStreamed(int channel, const AudioClip& clip, bool loop, float volume);
  int streamChannel = -1;  // the channel the music stream plays on; -1 when it is free
  bool open = false;
  bool failed = false;  // opening failed once; later plays stay silent quietly
  int channels = 0;
};

}  // namespace engine
