/*
 * Shows the shop panel: its furniture view, the entries' pictures and the statement table, while
 * holding the camera. Read must have filled the handles before Awake wires the buttons. Closing
 * runs in stages: click feedback, shrinking the body, then popping the panel from the UIManager
 * stack. OnEnter's camera hold is given back in OnExit, which also destroys the node.
 */
#include "ui/recruit/CurShopPanel.h"

#include "ads/TGAEvent.h"
#include "mall/CameraMove.h"
#include "mall/CameraMoveOut.h"
#include "mall/FurnitureViewMgr.h"
#include "mall/ShopRecoverySheet.h"
#include "people/BaseStaticAnim.h"
#include "people/SAUtil.h"
#include "platform/core/ReadContext.h"
#include "platform/log/Log.h"
#include "platform/ui/Image.h"
#include "shell/UIManager.h"
#include "ui/recruit/ShopStatementTable.h"

void CurShopPanel::Read(const nlohmann::json& fields, engine::ReadContext& ctx) {
  for (auto [name, out] : {std::pair{"closeCurShopBtn", &closeCurShopBtn},
                           {"closeCurShopBtn1", &closeCurShopBtn1},
                           {"closeCurShopBtn2", &closeCurShopBtn2}}) {
    if (auto* b = ctx.ComponentAt<engine::Button>(fields.value(name, std::string())))
      *out = b->Self<engine::Button>();
    else
      ctx.Fail(name, "must name a node with a Button");
  }
  ctx.GetNode(fields, "furnViewGo", furnViewGo);
  if (!furnViewGo) ctx.Fail("furnViewGo", "must name the shop info view's node");
  // Not checked here, unlike furnViewGo: OnEnter skips the statement table when this node is
  // missing.
  ctx.GetNode(fields, "statementGo", statementGo);
}

void CurShopPanel::Awake() {
  auto self = Self<CurShopPanel>();
  for (auto* b : {closeCurShopBtn.Get(), closeCurShopBtn1.Get(), closeCurShopBtn2.Get()})
    if (b)
      b->AddListener([self] {
        if (self) self->CloseCurShopPanel();
      });
  // The view's upgrade button upgrades the selected item, with the click feedback.
  auto* view = furnViewGo ? furnViewGo->GetComponent<FurnitureViewMgr>() : nullptr;
  engine::Node* up = view ? view->CuritemUp.Get() : nullptr;
  if (auto* b = up ? up->GetComponent<engine::Button>() : nullptr) {
    engine::Handle<FurnitureViewMgr> v = view->Self<FurnitureViewMgr>();
    b->AddListener([self, v] {
      if (self && v)
        BaseStaticAnim::ButtonShiny(self->GetNode(), [self, v] {
          // The feedback calls back later, so both handles are tested again. The pictures are
          // redone after the upgrade because they depend on the item's level.
          if (!v) return;
          v->OnClickCurItemUp();
          if (self) self->ShowEntryPictures();
        });
    });
  }
}

// Entries without an "Icon" child or an Image on it are skipped.
void CurShopPanel::ShowEntryPictures() {
  auto* view = furnViewGo ? furnViewGo->GetComponent<FurnitureViewMgr>() : nullptr;
  if (!view) return;
  // Each grid entry shows its item's picture at the stored level.
  for (auto& entry : view->furnitureItems) {
    engine::Node* icon = entry ? entry->GetNode()->Find("Icon") : nullptr;
    if (auto* img = icon ? icon->GetComponent<engine::Image>() : nullptr) img->sprite = entry->furnitureUIName;
  }
}

void CurShopPanel::OnEnter() {
  CameraMove::HoldForPanel(this, true);
  if (auto* view = furnViewGo ? furnViewGo->GetComponent<FurnitureViewMgr>() : nullptr) {
    view->CurShopModel();
    ShowEntryPictures();
    if (auto* table = statementGo ? statementGo->GetComponent<ShopStatementTable>() : nullptr)
      table->ShowFor(view->PlotKey());
  } else {
    engine::Log::Error("CurShopPanel: furnViewGo carries no FurnitureViewMgr; the shop view stays empty");
  }
  TGAEvent::TrackEvent("ShowCurShopPanel", std::nullopt);
}

// Closes one layer at a time: with the recovery sheet open, the first request only cancels the
// sheet and the next one closes the panel.
void CurShopPanel::RequestClose() {
  auto* view = furnViewGo ? furnViewGo->GetComponent<FurnitureViewMgr>() : nullptr;
  if (ShopRecoverySheet* sheet = view ? view->RecoverySheet() : nullptr; sheet && sheet->IsShown()) {
    sheet->Cancel();
    return;
  }
  CloseCurShopPanel();
}

void CurShopPanel::CloseCurShopPanel() {
  // A second press during the feedback or the shrink is ignored; otherwise the whole closing
  // sequence would run twice.
  if (closing) return;
  closing = true;
  auto self = Self<CurShopPanel>();
  BaseStaticAnim::ButtonShiny(GetNode(), [self] {
    if (!self) return;
    if (auto* cam = CameraMoveOut::Instance()) cam->CurNumZoom = kClosedZoom;
    engine::Node* body = self->GetNode()->Find("FurnitureBG");
    // With no body to shrink, the panel is hidden straight away.
    if (!body) {
      self->HideCurShopPanel();
      return;
    }
    SAUtil::HideWindowScale(body, kScaleTime, [self] {
      if (self) self->HideCurShopPanel();
    });
  });
}

void CurShopPanel::HideCurShopPanel() {
  TGAEvent::TrackEvent("HideCurShopPanel", std::nullopt);
  UIManager& ui = UIManager::Instance();
  // PopPanel takes no argument, so the test keeps it from removing another panel that lies on top.
  if (ui.Top() == this) ui.PopPanel();
}

void CurShopPanel::OnExit() {
  engine::Log::Info("Exit----");
  // Uses the same key as the hold in OnEnter, and comes before the node is destroyed.
  CameraMove::ReleaseForPanel(this);
  engine::Destroy(GetNode());
}
