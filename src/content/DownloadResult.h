#pragma once
// What a front-end download gives its caller: the content by kind (text for
// handle, bytes for texture2D and audio, a bundle for assetsBundle, nothing for
// an unknown kind) or the reason there is none.
#include <string>
#include <variant>
#include <vector>

#include "content/AsyncResourceLoader.h"

/// The typed result of DownloadHandle::StartAsyncResources.
struct DownloadResult {
  /// The content; std::monostate when there is none.
  nimbo::Common::ResourceContent content;
  /// Why there is no content; empty on success.
  std::string error;

  /// Whether the download succeeded.
  bool Ok() const { return error.empty() && !std::holds_alternative<std::monostate>(content); }
  /// The downloaded text, or nullptr.
  const std::string* Text() const { return std::get_if<std::string>(&content); }
  /// The downloaded bytes (texture or audio clip), or nullptr.
  const std::vector<unsigned char>* Bytes() const { return std::get_if<std::vector<unsigned char>>(&content); }
  /// The downloaded bundle, or nullptr.
  const engine::AssetBundle* Bundle() const { return std::get_if<engine::AssetBundle>(&content); }
};
