#pragma once
// The download front-end managers use: each use of Instance() hands out a new
// front-end with a loader of its own, so each caller's completion handler hears
// only its own download. The download runs on the DownloadHost node and keeps
// its front-end alive until it has ended, whatever happens to the caller.
#include <memory>
#include <string>

#include "content/AsyncResourceLoader.h"
#include "content/DownloadResult.h"
#include "content/downloadType.h"
#include "platform/core/Routine.h"

/// One download by kind, with a completion handler.
class DownloadHandle : public std::enable_shared_from_this<DownloadHandle> {
 public:
  /// Creates a new front-end (with no loader yet) and remembers it in s_Instance.
  static std::shared_ptr<DownloadHandle> Instance();
  /// The front-end most recently handed out.
  static std::shared_ptr<DownloadHandle> s_Instance;

  /// The loader, made by the first download; it keeps the first handler passed.
  std::shared_ptr<nimbo::Common::AsyncResourceLoader> loader;

  /// Starts the download at once and returns its awaitable result. The handler is called once
  /// when the download succeeds; a front-end that already has a loader ignores a new handler.
  engine::Task<DownloadResult> StartAsyncResources(const std::string& _targetUrl, downloadType kind,
                                                   nimbo::Common::OnResourceDownloadedEventHandler OnDownloadCompleted);

 private:
  DownloadHandle() = default;
};
