#pragma once
// A sound clip addressed by resource path ("Audio/theme" is the file
// Audio/theme.wav or Audio/theme.ogg under the resource root). Loading reads
// the file's headers for its length; a backend that plays it decodes the
// samples on first use and keeps them on the clip.
#include <memory>
#include <string>

namespace engine {

/// One loaded sound clip.
class AudioClip {
 public:
  /// Loads a clip by resource path; nullptr, with a logged error, when it is missing or not a sound file.
  static std::shared_ptr<AudioClip> Load(const std::string& path);
  /// The file that would be loaded for a resource path (".wav" first, then ".ogg"); "" when there is none.
  static std::string FileFor(const std::string& path);

  /// The resource path the clip was loaded by.
  const std::string& Path() const { return path; }
  /// The file on disk.
  const std::string& File() const { return file; }
  /// Play length in seconds.
  float Length() const { return length; }
  /// Slot where a backend keeps its decoded samples (freed with the clip).
  std::shared_ptr<void>& BackendData() const { return backendData; }

 private:
  std::string path;
  std::string file;
  float length = 0;
  mutable std::shared_ptr<void> backendData;
};

}  // namespace engine
