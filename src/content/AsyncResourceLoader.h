#pragma once
// The small asynchronous web loader: one GET per operation, awaited on the
// frame loop. Requests use the client's default limits (engine::HttpOptions::
// Defaults(): 5 s to connect, 30 s in all), so a silent server ends as a
// connection error instead of holding the caller for ever. Bodies are capped:
// texts at 8 MB, pictures, clips and bundles at 64 MB (HttpOptions); a longer
// one fails with HttpError::TooLarge and its text.
//
// Results: text comes back as a string; textures and audio clips come back as
// their raw bytes, for the texture and clip caches to decode; bundles in our
// asset-bundle format come back parsed. A failed text, texture or audio request
// returns a LoadResult carrying the error text. A failed bundle request returns
// nothing and leaves isProgressing set. An empty URL fails at once without a request.
//
// Create loaders with std::make_shared: a running operation keeps its loader alive.
#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "content/LoadResult.h"
#include "content/ResourceLoadCompletedEventArgs.h"
#include "platform/core/Routine.h"
#include "platform/net/HttpOptions.h"
#include "platform/net/HttpRequest.h"
#include "platform/resources/AssetBundle.h"

namespace nimbo::Common {

/// What a finished download holds: nothing, text, raw bytes or a bundle.
using ResourceContent = std::variant<std::monostate, std::string, std::vector<unsigned char>, engine::AssetBundle>;

/// Handler of ResourceLoadingCompleted; the sender is the downloaded content.
using OnResourceDownloadedEventHandler =
    std::function<void(const ResourceContent& sender, const ResourceLoadCompletedEventArgs& args)>;

/// Audio formats a clip download may name; the bytes are returned as they came.
enum class AudioType { UNKNOWN, WAV, OGGVORBIS, MPEG };

/// Loads text, textures, audio and asset bundles over HTTP.
class AsyncResourceLoader : public std::enable_shared_from_this<AsyncResourceLoader> {
 public:
  /// True while a request runs (and after a failed bundle request).
  bool isProgressing = false;
  /// The request of the latest download.
  std::shared_ptr<engine::HttpRequest> requestCache;

  /// The latest request's progress (0 to 1) while isProgressing and a request exists; otherwise -1.
  float DownloadProgress() const;

  /// Subscribes to ResourceLoadingCompleted; returns a token for Unsubscribe. Atomic.
  int SubscribeResourceLoadingCompleted(OnResourceDownloadedEventHandler handler);
  /// Removes the handler with this token; unknown tokens are ignored. Atomic.
  void UnsubscribeResourceLoadingCompleted(int token);
  /// Number of subscribed handlers.
  int ResourceLoadingCompletedCount() const;

  /// Downloads text.
  engine::Task<LoadResult<std::string>> LoadHandle(std::string resourceInfo);
  /// Downloads a picture's bytes.
  engine::Task<LoadResult<std::vector<unsigned char>>> LoadTexture2D(std::string resourceInfo);
  /// Downloads and parses an asset bundle; nothing when the request fails or the bytes are no bundle.
  engine::Task<std::optional<engine::AssetBundle>> LoadBundle(std::string resourceInfo);
  /// Downloads an audio clip's bytes in the given format.
  engine::Task<LoadResult<std::vector<unsigned char>>> LoadAudio(std::string resourceInfo, AudioType audiotype);

 private:
  struct HandlerEntry {
    int token;
    OnResourceDownloadedEventHandler handler;
  };
  using HandlerList = std::vector<HandlerEntry>;

  // Starts the GET with the body cap and waits for it; nullptr (and a log line) for an empty URL.
  engine::Task<std::shared_ptr<engine::HttpRequest>> Send(std::string url, int64_t maxBodyBytes);
  // Takes the bytes of a finished request, or the logged error text.
  engine::Task<LoadResult<std::vector<unsigned char>>> LoadBytes(std::string url);
  // Ends a successful download: clears isProgressing and raises ResourceLoadingCompleted.
  void Complete(const ResourceContent& content, const std::string& name);

  std::shared_ptr<const HandlerList> handlers = std::make_shared<const HandlerList>();
  std::atomic<int> nextToken{1};
};

}  // namespace nimbo::Common
