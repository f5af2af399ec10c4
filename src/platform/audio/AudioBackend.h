#pragma once
// What plays sound: numbered channels that each play one clip at a time.
// Channel numbers are handed out by AudioDevice; a backend only plays them.
namespace engine {

class AudioClip;

/// A sound output; the SDL mixer or nothing at all.
class AudioBackend {
 public:
  virtual ~AudioBackend() = default;
  /// Starts the clip on the channel from its beginning, cutting off what the channel played.
  virtual void Play(int channel, const AudioClip& clip, bool loop, float volume) = 0;
  /// Pauses the channel where it is.
  virtual void Pause(int channel) = 0;
  /// Continues a paused channel.
  virtual void Resume(int channel) = 0;
  /// Stops the channel.
  virtual void Stop(int channel) = 0;
  /// Sets the channel's volume, 0 to 1.
  virtual void SetVolume(int channel, float volume) = 0;
  /// Stops every channel (before another backend takes over).
  virtual void StopAll() = 0;
};

}  // namespace engine
