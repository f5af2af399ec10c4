/*
 * Runs the recruit window as a chain of animation callbacks: click feedback, camera zoom, window
 * scaling, then building the list on the way in or popping the panel on the way out. Both close
 * buttons and the closeStore event lead to ClosePanel, and the final pop leads to OnExit, which
 * undoes what OnEnter took. The callbacks hold a handle to the panel and test it first, because
 * the panel can be destroyed while an animation is still running.
 */
#include "ui/recruit/StoreRecruitPanel.h"

#include "game/MesCallBack.h"
#include "mall/CameraMove.h"
#include "mall/CameraMoveOut.h"
#include "mall/CreateHomeScene.h"
#include "people/BaseStaticAnim.h"
#include "people/SAUtil.h"
#include "platform/core/ReadContext.h"
#include "platform/log/Log.h"
#include "shell/UIManager.h"

void StoreRecruitPanel::Read(const nlohmann::json& fields, engine::ReadContext& ctx) {
  for (auto [name, out] : {std::pair{"closeBtn", &closeBtn}, {"closeBtn1", &closeBtn1}}) {
    if (auto* b = ctx.ComponentAt<engine::Button>(fields.value(name, std::string())))
      *out = b->Self<engine::Button>();
    else
      ctx.Fail(name, "must name a node with a Button");
  }
  if (auto* m = ctx.ComponentAt<StoreRecruitMgr>(fields.value("storeRecruitGo", std::string())))
    storeRecruitGo = m->Self<StoreRecruitMgr>();
  else
    ctx.Fail("storeRecruitGo", "must name a node with a StoreRecruitMgr");
}

void StoreRecruitPanel::Awake() {
  auto self = Self<StoreRecruitPanel>();
  for (auto* b : {closeBtn.Get(), closeBtn1.Get()})
    if (b)
      b->AddListener([self] {
        if (self) self->ClosePanel();
      });
}

engine::Node* StoreRecruitPanel::Body() const {
  return GetNode()->Find("StoreRecruitBG");
}

void StoreRecruitPanel::OnEnter() {
  // A negative token means not subscribed, so entering again does not add a second listener.
  if (auto* hub = MesCallBack::Instance(); hub && closeStoreToken < 0)
    closeStoreToken = hub->closeStore.AddFor(Self<engine::Component>(), [this] { ClosePanel(); });
  CameraMove::HoldForPanel(this, true);
  auto self = Self<StoreRecruitPanel>();
  BaseStaticAnim::ButtonShiny(closeBtn ? closeBtn->GetNode() : GetNode(), [self] {
    if (!self) return;
    // The camera closes in on the plot above the window.
    if (auto* cam = CameraMoveOut::Instance()) cam->CurNumZoom = cam->MinmumZoom;
    engine::Node* body = self->Body();
    // With no window node there is nothing to scale, so the list is built straight away.
    if (!body) {
      self->RecruitShore();
      return;
    }
    SAUtil::WindowScaleShow(body, kScaleTime, [self] {
      if (self) self->RecruitShore();
    });
  });
}

void StoreRecruitPanel::RecruitShore() {
  if (auto* m = storeRecruitGo.Get()) m->RecruitShore();
}

void StoreRecruitPanel::ClosePanel() {
  // The flag is not set back, since the panel is destroyed once popped. Without it, a purchase
  // during a close click would start a second shrink.
  if (closing) return;
  closing = true;
  auto self = Self<StoreRecruitPanel>();
  BaseStaticAnim::ButtonShiny(closeBtn ? closeBtn->GetNode() : GetNode(), [self] {
    if (!self) return;
    if (auto* home = CreateHomeScene::Instance())
      if (auto* g = home->guidanceMgr.Get()) g->SetActive(false);
    if (auto* cam = CameraMoveOut::Instance()) cam->CurNumZoom = cam->MaximumZoom;
    // The body is looked up again here, after the click feedback, so no raw node pointer is
    // carried across the animation.
    engine::Node* body = self->Body();
    if (!body) {
      self->HideCurShopPanel();
      return;
    }
    SAUtil::HideWindowScale(body, kScaleTime, [self] {
      if (self) self->HideCurShopPanel();
    });
  });
}

void StoreRecruitPanel::HideCurShopPanel() {
  UIManager& ui = UIManager::Instance();
  // Pops only itself: the panel may have been popped already (Escape) while the window shrank.
  if (ui.Top() == this) ui.PopPanel();
}

void StoreRecruitPanel::OnExit() {
  engine::Log::Info("Exit----");
  // However the panel goes (Escape pops it without ClosePanel), the tutorial pointing into it goes too:
  // an overlay left on over a destroyed button would swallow every touch.
  if (auto* home = CreateHomeScene::Instance())
    if (auto* g = home->guidanceMgr.Get()) g->SetActive(false);
  // Unsubscribing and letting go of the camera come before the node is destroyed, so neither is
  // left tied to a dead panel.
  if (auto* hub = MesCallBack::Instance(); hub && closeStoreToken >= 0) hub->closeStore.Remove(closeStoreToken);
  closeStoreToken = -1;
  CameraMove::ReleaseForPanel(this);
  engine::Destroy(GetNode());
}
