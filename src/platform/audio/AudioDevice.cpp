/*
 * Holds the choice between SDL and silence, and a table of taken channel numbers that is
 * independent of it, so numbers stay taken across a switch.
 */
#include "platform/audio/AudioDevice.h"

#include "platform/audio/NullAudioBackend.h"
#include "platform/audio/SdlAudioBackend.h"

namespace engine {
namespace {
bool& NullInUse() {
  static bool useNull = false;
  return useNull;
}
}  // namespace

SdlAudioBackend& AudioDevice::Sdl() {
  // Never destroyed: closing the mixer from a static destructor may run after SDL_Quit.
  static auto* sdl = new SdlAudioBackend();
  return *sdl;
}

void AudioDevice::UseNull(bool useNull) {
  // Only the change from SDL to null closes the mixer; repeating the call does not.
  if (useNull && !NullInUse()) Sdl().Close();
  NullInUse() = useNull;
}

bool AudioDevice::UsingNull() {
  return NullInUse();
}

AudioBackend& AudioDevice::Backend() {
  static NullAudioBackend silent;
  if (NullInUse()) return silent;
  return Sdl();
}

std::vector<bool>& AudioDevice::Taken() {
  static std::vector<bool> taken;
  return taken;
}

// Reuses the lowest free number before growing: with 0 and 2 taken it returns 1.
int AudioDevice::OpenChannel() {
  auto& taken = Taken();
  for (size_t i = 0; i < taken.size(); ++i) {
    if (!taken[i]) {
      taken[i] = true;
      return static_cast<int>(i);
    }
  }
  taken.push_back(true);
  return static_cast<int>(taken.size() - 1);
}

// Unknown or free numbers are ignored. Stopping comes first, so the next owner starts silent.
void AudioDevice::CloseChannel(int channel) {
  auto& taken = Taken();
  if (channel < 0 || channel >= static_cast<int>(taken.size()) || !taken[channel]) return;
  Backend().Stop(channel);
  taken[channel] = false;
}

int AudioDevice::ChannelsInUse() {
  int n = 0;
  for (bool t : Taken()) n += t;
  return n;
}

void AudioDevice::Shutdown() {
  Sdl().Close();
}

}  // namespace engine
