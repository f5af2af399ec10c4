#pragma once
// Pictures downloaded once and kept: a thumbnail is looked for in its cache
// file first and only fetched when it is not there; a fetched picture is shown
// and saved as PNG for the next time. The cache file is named after the last
// part of the URL and always lies inside the cache folder.
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/core/Routine.h"

namespace engine {
class Texture;
}

/// The cached picture download behind SAUtil::RequestTexture and SAUtil::RequestSprit.
class ThumbnailLoader {
 public:
  /// Receives the decoded picture (may be empty: nothing to show it on).
  using Show = std::function<void(std::shared_ptr<engine::Texture>)>;

  /// Decodes PNG, JPEG or any picture SDL_image reads; nullptr when the bytes are none.
  static std::shared_ptr<engine::Texture> Decode(std::string_view bytes);
  /// The picture as PNG bytes; empty when encoding fails.
  static std::string EncodePng(const engine::Texture& texture);
  /// The cache file for url inside folder; "" when folder is "" or url ends in no usable file name.
  static std::string CacheFile(const std::string& folder, std::string_view url);
  /// The routine: the cached file, else the download, shown through `show`; `complete` (may be
  /// empty) runs once at the end, failures included. A failed download logs "RequestTexture Error".
  static engine::Task<> Load(std::string url, Show show, std::string folder, std::function<void()> complete);
};
