/*
 * Finds the sound file behind a resource path and builds a clip from its headers alone. FileFor
 * picks the file; Load turns a missing or unreadable one into a logged error and nullptr.
 */
#include "platform/audio/AudioClip.h"

#include <filesystem>

#include "platform/audio/AudioFileInfo.h"
#include "platform/core/Resources.h"
#include "platform/log/Log.h"

namespace engine {

std::string AudioClip::FileFor(const std::string& path) {
  std::error_code ec;
  for (const char* ext : {".wav", ".ogg"}) {
    std::string f = Resources::FileFor(path, ext);
    // Passing the error code makes a file system error count as no file instead of throwing.
    if (!f.empty() && std::filesystem::is_regular_file(f, ec)) return f;
  }
  return {};
}

std::shared_ptr<AudioClip> AudioClip::Load(const std::string& path) {
  std::string f = FileFor(path);
  if (f.empty()) {
    Log::Error("AudioClip: no clip " + path + " (.wav or .ogg) under " + Resources::Root());
    return nullptr;
  }
  // Only the headers are read: the samples are decoded by the backend that plays the clip.
  std::string why;
  auto info = AudioFileInfo::ReadFile(f, why);
  if (!info) {
    Log::Error("AudioClip: " + f + ": " + why);
    return nullptr;
  }
  auto clip = std::make_shared<AudioClip>();
  clip->path = path;
  clip->file = f;
  clip->length = info->lengthSeconds;
  return clip;
}

}  // namespace engine
