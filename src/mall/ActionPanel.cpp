/*
 * Steps through the pictures of imageList on a single Image, one tap at a time. Read checks the
 * fields, Awake hooks the button on the picture's own node, and OnEnter rewinds to the first
 * picture. The tap after the last picture leads to CompletedAction, which saves the flag before it
 * switches panels.
 */
#include "mall/ActionPanel.h"

#include "mall/CameraMove.h"
#include "mall/CreateHomeScene.h"
#include "persistence/PlayerPrefsKeys.h"
#include "platform/core/ReadContext.h"
#include "platform/log/Log.h"
#include "platform/store/PrefStore.h"
#include "platform/ui/Button.h"
#include "shell/UIManager.h"

void ActionPanel::Read(const nlohmann::json& fields, engine::ReadContext& ctx) {
  ctx.Get(fields, "imageList", imageList);
  if (imageList.empty()) ctx.Fail("", "'imageList' must list at least one picture");
  if (auto* img = ctx.ComponentAt<engine::Image>(fields.value("ShowImage", std::string()))) {
    ShowImage = img->Self<engine::Image>();
  } else {
    ctx.Fail("", "'ShowImage' must name a node with an Image");
  }
}

void ActionPanel::Awake() {
  // The picture itself is the button: every tap shows the next one.
  if (auto* img = ShowImage.Get())
    if (auto* b = img->GetNode()->GetComponent<engine::Button>()) {
      auto self = Self<ActionPanel>();
      // The listener holds a handle, not a raw pointer, so a tap after the panel is gone does
      // nothing.
      b->AddListener([self] {
        if (auto* p = self.Get()) p->ShowCurImage();
      });
    }
}

void ActionPanel::Show(int index) {
  if (auto* img = ShowImage.Get()) img->sprite = imageList[index];
}

void ActionPanel::OnEnter() {
  CameraMove::HoldForPanel(this, true);
  curShowIndex = 0;
  if (!imageList.empty()) Show(0);
}

void ActionPanel::ShowCurImage() {
  ++curShowIndex;
  // With three pictures, two taps show indexes 1 and 2; the third makes it 3 and ends the intro.
  if (curShowIndex >= static_cast<int>(imageList.size())) {
    CompletedAction();
    return;
  }
  Show(curShowIndex);
}

void ActionPanel::CompletedAction() {
  engine::PrefStore::Shared().SetInt(PlayerPrefsKeys::completedAction, 1);
  engine::PrefStore::Shared().Save();
  if (auto* home = CreateHomeScene::Instance()) home->Guidance();
  UIManager::Instance().PopPanel();
  UIManager::Instance().PushPanel(UIPanelType::MainMenu);
}

void ActionPanel::OnExit() {
  engine::Log::Info("Exit----");
  // Ends the hold taken in OnEnter.
  CameraMove::ReleaseForPanel(this);
  engine::Destroy(GetNode());
}
