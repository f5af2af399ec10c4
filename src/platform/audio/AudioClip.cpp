#include "platform/audio/AudioClip.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/audio/AudioFileInfo.h"
#include "platform/core/Resources.h"
#include "platform/log/Log.h"

namespace engine {

std::string AudioClip::FileFor(const std::string& path) {
  std::error_code ec;
  for (const char* ext : {".wav", ".ogg"}) {
    std::string f = Resources::FileFor(path, ext);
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
  std::ifstream in(f, std::ios::binary);
  if (!in) {
    Log::Error("AudioClip: cannot read " + f);
    return nullptr;
  }
  std::ostringstream bytes;
  bytes << in.rdbuf();
  std::string why;
  auto info = AudioFileInfo::Parse(bytes.view(), why);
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
