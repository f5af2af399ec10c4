#pragma once
// The audio manager's runtime row: a sheet row and its clip, loaded the first
// time the sound or track is played and kept from then on.
#include <memory>
#include <string>

#include "content/AudioData.h"

namespace engine {
class AudioClip;
}

/// A sound or music track as the audio manager holds it.
struct AudioInfo {
  /// The row's name.
  std::string name;
  /// The row's type (0 sound effect, otherwise track number).
  int type = 0;
  /// The sheet row.
  AudioData audioData;
  /// The clip; empty until first played.
  std::shared_ptr<engine::AudioClip> audioClip;
};
