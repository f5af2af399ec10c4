/*
 * Runs the start-up panel as one routine: OnEnter holds the camera and starts StartLoadingPanel,
 * which awaits the download, then the minimum wait, then calls Finish. Finish removes this panel
 * and pushes the next one, chosen by the stored completedAction value. A failed or skipped
 * download only changes the log line, so start-up continues without the bundle. OnExit releases
 * the camera hold taken in OnEnter.
 */
#include "mall/SplashPanel.h"

#include "ads/TGAEvent.h"
#include "content/DownloadProgress.h"
#include "mall/CameraMove.h"
#include "mall/CreateHomeScene.h"
#include "persistence/PlayerPrefsKeys.h"
#include "platform/core/ReadContext.h"
#include "platform/core/Time.h"
#include "platform/log/Log.h"
#include "platform/store/PrefStore.h"
#include "platform/ui/Button.h"
#include "shell/UIManager.h"

void SplashPanel::Read(const nlohmann::json& fields, engine::ReadContext& ctx) {
  ctx.GetNode(fields, "title", title);
  ctx.GetNode(fields, "progressTemplate", progressTemplate);
  if (!progressTemplate) ctx.Fail("", "'progressTemplate' must name the progress bar node");
}

void SplashPanel::Awake() {
  if (auto* cg = GetNode()->GetComponent<engine::CanvasGroup>()) canvasGroup = cg->Self<engine::CanvasGroup>();
  // Built once here, so SetBundleHost must be called before the panel awakes; a later host does
  // not reach testUrl.
  testUrl = bundleHost.empty() ? std::string() : bundleHost + TestBundlePath();
  if (engine::Node* age = GetNode()->Find("AgeButton"))
    if (auto* b = age->GetComponent<engine::Button>()) {
      auto self = Self<SplashPanel>();
      // The listener holds a handle rather than a raw pointer, so a click does nothing once the
      // panel is gone.
      b->AddListener([self] {
        if (auto* s = self.Get()) s->ClickOnFcm();
      });
    }
}

void SplashPanel::OnEnter() {
  CameraMove::HoldForPanel(this, false);
  StartRoutine(StartLoadingPanel());
}

engine::Task<> SplashPanel::StartLoadingPanel() {
  DownloadProgress* progress = progressTemplate ? progressTemplate->GetComponent<DownloadProgress>() : nullptr;
  std::optional<engine::AssetBundle> bundle;
  if (progress) bundle = co_await progress->StartAsyncResources(testUrl);
  if (!bundle)
    engine::Log::Info("assetBundle == null");
  else
    engine::Log::Info("Splash panel:       assetBundle used finished ------------ ");
  co_await WaitTimer();
  Finish();
}

// The time starts after the download, whose length does not count. If the next frame comes 0.1 s
// later, 1.4 s remain; if that frame took 2 s, there is no further wait.
engine::Task<> SplashPanel::WaitTimer() {
  startLoadTime = static_cast<float>(engine::Time::time());
  co_await engine::NextFrame();
  float passed = static_cast<float>(engine::Time::time()) - startLoadTime;
  if (passed < 1.5f) co_await engine::Seconds(1.5f - passed);
}

void SplashPanel::Finish() {
  // Popped before the next panel is pushed, so that the pop takes this panel and not its
  // successor. The lines after it use no member of this panel.
  UIManager::Instance().PopPanel();
  if (engine::PrefStore::Shared().GetInt(PlayerPrefsKeys::completedAction, 0) != 0) {
    // The first step did not run to its end: it runs again in full, so the overlay points at plot 0 with its
    // line instead of standing empty over the tower and swallowing every touch at every start-up.
    if (!CreateHomeScene::IsCompletedEnterGameTutor())
      if (auto* home = CreateHomeScene::Instance()) home->Guidance();
    UIManager::Instance().PushPanel(UIPanelType::MainMenu);
  } else {
    TGAEvent::TrackEvent("ActionPanelShow", std::nullopt);
    UIManager::Instance().PushPanel(UIPanelType::Action);
  }
}

void SplashPanel::OnPause() {
  // While another panel covers this one, touches must not land on its buttons; OnResume restores
  // them.
  if (auto* cg = canvasGroup.Get()) cg->blocksRaycasts = false;
}

void SplashPanel::OnResume() {
  if (auto* cg = canvasGroup.Get()) cg->blocksRaycasts = true;
}

void SplashPanel::OnExit() {
  engine::Log::Info("Exit----");
  CameraMove::ReleaseForPanel(this);
  engine::Destroy(GetNode());
}

void SplashPanel::ClickOnFcm() {
  if (auto* home = CreateHomeScene::Instance())
    if (auto* age = home->Age_tips.Get()) age->SetActive(true);
}
