#pragma once
// The splash screen's download bar. It has a loader of its own, so the
// configuration downloads running at the same time do not disturb its
// progress. Once a download has started it shows the progress every frame
// while the loader reports one, and logs it whenever its whole percent
// changes; on completion it fills the bar.
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "content/AsyncResourceLoader.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/resources/AssetBundle.h"
#include "platform/ui/Image.h"

/// Progress bar of a bundle download.
class DownloadProgress : public engine::Component {
 public:
  /// The loader, made on first use.
  std::shared_ptr<nimbo::Common::AsyncResourceLoader> loader;
  /// The bar image whose fill amount shows the progress.
  engine::Handle<engine::Image> progressFill;

  /// Downloads a bundle through this bar's loader; nothing when it fails.
  engine::Task<std::optional<engine::AssetBundle>> StartAsyncResources(const std::string& _targetUrl);
  /// Completion handler: logs the name and fills the bar.
  void OnDownloadCompleted(const nimbo::Common::ResourceContent& sender,
                           const nimbo::Common::ResourceLoadCompletedEventArgs& args);
  /// The logged percentage of a progress: progress × 10000 truncated, over 100, at most two decimals.
  static std::string FormatPercent(float progress);

  /// Reads "progressFill", the path of a node with an Image.
  void Read(const nlohmann::json& fields, engine::ReadContext& ctx) override;

 protected:
  void Update() override;
  void OnDisable() override;

 private:
  bool downloadStarted = false;
  int loggedPercent = -1;  // the whole percent last logged
  int handlerToken = 0;
};
