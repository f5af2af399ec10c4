#pragma once
// The silent backend of headless runs and tests: nothing is opened and
// nothing is heard. What a channel does is kept by its AudioSource.
#include "platform/audio/AudioBackend.h"

namespace engine {

/// Plays nothing.
class NullAudioBackend : public AudioBackend {
 public:
  // The channel operations of AudioBackend.
  void Play(int, const AudioClip&, bool, float) override {}
  void Pause(int) override {}
  void Resume(int) override {}
  void Stop(int) override {}
  void SetVolume(int, float) override {}
  void StopAll() override {}
};

}  // namespace engine
