#pragma once
// The process's sound output and its channel numbers. In a window sound goes
// through SDL_mixer; headless runs and tests switch to the null backend,
// which opens nothing. Each AudioSource takes one channel for its lifetime.
#include <vector>

namespace engine {

class AudioBackend;
class SdlAudioBackend;

/// Chooses the backend and hands out channels.
class AudioDevice {
 public:
  /// Switches to the null backend (true) or back to SDL_mixer (false); leaving SDL closes its device.
  static void UseNull(bool useNull);
  /// Whether the null backend is in use.
  static bool UsingNull();
  /// The backend in use.
  static AudioBackend& Backend();
  /// The SDL_mixer backend (opened only when something plays through it).
  static SdlAudioBackend& Sdl();
  /// A free channel number.
  static int OpenChannel();
  /// Stops the channel and makes its number free again.
  static void CloseChannel(int channel);
  /// Number of channels taken.
  static int ChannelsInUse();
  /// Closes the sound device (quitting).
  static void Shutdown();

 private:
  static std::vector<bool>& Taken();
};

}  // namespace engine
