#include "ui/recruit/CurShopPanel.h"

#include "ads/TGAEvent.h"
#include "mall/CameraMove.h"
#include "people/BaseStaticAnim.h"
#include "people/SAUtil.h"
#include "platform/core/ReadContext.h"
#include "platform/log/Log.h"
#include "shell/UIManager.h"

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
}

void CurShopPanel::Awake() {
  auto self = Self<CurShopPanel>();
  for (auto* b : {closeCurShopBtn.Get(), closeCurShopBtn1.Get(), closeCurShopBtn2.Get()})
    if (b)
      b->AddListener([self] {
        if (self) self->CloseCurShopPanel();
      });
}

void CurShopPanel::OnEnter() {
  CameraMove::HoldForPanel(this, true);
  if (CurShopModel) CurShopModel(furnViewGo.Get());
  TGAEvent::TrackEvent("ShowCurShopPanel", std::nullopt);
}

void CurShopPanel::CloseCurShopPanel() {
  if (closing) return;
  closing = true;
  auto self = Self<CurShopPanel>();
  BaseStaticAnim::ButtonShiny(GetNode(), [self] {
    if (!self) return;
    // The camera controller zooms back out to kClosedZoom once it exists.
    engine::Node* body = self->GetNode()->Find("FurnitureBG");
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
  if (ui.Top() == this) ui.PopPanel();
}

void CurShopPanel::OnExit() {
  engine::Log::Info("Exit----");
  CameraMove::ReleaseForPanel(this);
  engine::Destroy(GetNode());
}
