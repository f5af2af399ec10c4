/*
 * Drives a progress image from a bundle download. StartAsyncResources makes the loader on first
 * use and arms Update, which then polls the loader each frame and copies its progress to the
 * image, while the completion handler sets the fill to 1.
 */
#include "content/DownloadProgress.h"

#include <nlohmann/json.hpp>

#include "platform/core/ReadContext.h"
#include "platform/log/Log.h"

void DownloadProgress::Read(const nlohmann::json& fields, engine::ReadContext& ctx) {
  engine::Handle<engine::Node> node;
  ctx.GetNode(fields, "progressFill", node);
  // An unresolved path and a node without an Image both end as null here, so one failure message
  // covers the two cases.
  engine::Image* image = node ? node->GetComponent<engine::Image>() : nullptr;
  if (!image) {
    ctx.Fail("progressFill", "must name a node with an Image");
    return;
  }
  progressFill = image->Self<engine::Image>();
}

engine::Task<std::optional<engine::AssetBundle>> DownloadProgress::StartAsyncResources(const std::string& _targetUrl) {
  engine::Log::Info("download   --------- ");
  if (!loader) {
    loader = std::make_shared<nimbo::Common::AsyncResourceLoader>();
    // The handler captures a handle, not this, because the loader can outlive the bar; a
    // completion that arrives after the bar is gone is then ignored.
    auto self = Self<DownloadProgress>();
    handlerToken =
        loader->SubscribeResourceLoadingCompleted([self](const nimbo::Common::ResourceContent& sender,
                                                         const nimbo::Common::ResourceLoadCompletedEventArgs& args) {
          if (DownloadProgress* bar = self.Get()) bar->OnDownloadCompleted(sender, args);
        });
  }
  downloadStarted = true;
  // No real percentage is -1, so the first report of a new download is logged even at 0%.
  loggedPercent = -1;
  // The loader's routine keeps the loader alive, so the wait does not depend on this bar.
  return loader->LoadBundle(_targetUrl);
}

void DownloadProgress::OnDownloadCompleted(const nimbo::Common::ResourceContent&,
                                           const nimbo::Common::ResourceLoadCompletedEventArgs& args) {
  engine::Log::Info("Download completed." + args.ResourceName);
  if (engine::Image* fill = progressFill.Get()) fill->fillAmount = 1;
}

std::string DownloadProgress::FormatPercent(float progress) {
  // The same float arithmetic as the bar itself, so 1.0 shows 100 and 0.12345 shows 12.34.
  long long hundredths = static_cast<long long>(progress * 10000.0f);
  // Splits the value into whole percent and two decimals: a progress of 0.125 gives 1250, so 12
  // and 50, shown as "12.5" with the trailing zero dropped. With 1205 the tens digit is kept,
  // giving "12.05".
  std::string out = std::to_string(hundredths / 100);
  int decimals = static_cast<int>(hundredths % 100);
  // The remainder takes the sign of the dividend, so it is made positive before being turned into
  // digits.
  if (decimals < 0) decimals = -decimals;
  if (decimals != 0) {
    out += '.';
    out += static_cast<char>('0' + decimals / 10);
    if (decimals % 10 != 0) out += static_cast<char>('0' + decimals % 10);
  }
  return out;
}

void DownloadProgress::Update() {
  if (!downloadStarted || !loader) return;
  float progress = loader->DownloadProgress();
  // A negative value means the loader has no progress to report, so the bar keeps its last fill.
  if (progress < 0) return;
  // The bar moves every frame, the log only when the whole percent changes:
  // a stalled server must not write a line per frame.
  int percent = static_cast<int>(progress * 100.0f);
  if (percent != loggedPercent) {
    loggedPercent = percent;
    engine::Log::Info("Downloading......" + FormatPercent(progress) + "%");
  }
  if (engine::Image* fill = progressFill.Get()) fill->fillAmount = progress;
}

void DownloadProgress::OnDisable() {
  // The loader can go on downloading after this, but its completion no longer reaches the bar.
  if (loader) loader->UnsubscribeResourceLoadingCompleted(handlerToken);
}
