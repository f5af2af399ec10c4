#pragma once
// Reads the length of a sound file from its headers, without decoding it:
// RIFF/WAVE (any sample format with a byte rate) and Ogg Vorbis.
#include <optional>
#include <string>
#include <string_view>

namespace engine {

/// What the headers of a sound file say.
struct AudioFileInfo {
  /// Play length in seconds.
  float lengthSeconds = 0;
  /// Samples per second.
  int sampleRate = 0;

  /// Parses a whole file's bytes; nullopt (with the reason in `why`) when it is neither WAV nor Ogg Vorbis.
  static std::optional<AudioFileInfo> Parse(std::string_view bytes, std::string& why);
  /// Parses a file on disk reading only the bytes its headers point to; the same answer as Parse of its bytes.
  static std::optional<AudioFileInfo> ReadFile(const std::string& file, std::string& why);
};

}  // namespace engine
