#pragma once
// The first panel: downloads the test bundle behind a progress bar, stays up
// at least 1.5 s after the download ends, then hands over to the intro or the main menu.
#include <string>

#include "platform/core/Handle.h"
#include "platform/core/Routine.h"
#include "platform/ui/CanvasGroup.h"
#include "shell/BasePanel.h"

/// Splash panel (type Splash).
class SplashPanel : public BasePanel {
 public:
  void OnEnter() override;
  void OnPause() override;
  void OnResume() override;
  void OnExit() override;
  /// Shows the age-rating notice (the age button).
  void ClickOnFcm();
  /// Where the test bundle lives on the asset-bundle server.
  static std::string TestBundlePath() { return "/resource/quillan/test/Android/g1-00-001aaaa"; }
  /// Sets the asset-bundle server (empty: no download is attempted).
  static void SetBundleHost(std::string host) { bundleHost = std::move(host); }
  /// The asset-bundle server in use.
  static const std::string& BundleHost() { return bundleHost; }

  engine::Handle<engine::Node> title;
  engine::Handle<engine::Node> progressTemplate;
  std::string testUrl;
  float startLoadTime = 0;

  void Read(const nlohmann::json& fields, engine::ReadContext& ctx) override;

 protected:
  void Awake() override;

 private:
  engine::Task<> StartLoadingPanel();
  engine::Task<> WaitTimer();
  void Finish();
  engine::Handle<engine::CanvasGroup> canvasGroup;
  static inline std::string bundleHost;
};
