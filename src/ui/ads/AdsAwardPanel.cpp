/*
 * Shows the recorded viewings in slots and pays for them with a single claim. OnEnter fills the
 * slots from ADSManager's records, wires both buttons and holds the camera. GetJewel marks the
 * records claimed, pays gold by shop count and writes the records out. ClosePanel scales the body
 * out and pops the panel, whose OnExit releases the camera and destroys the node. The records
 * belong to ADSManager; the slots only display them.
 */
#include "ui/ads/AdsAwardPanel.h"

#include "ads/ADSManager.h"
#include "ads/TGAEvent.h"
#include "mall/CameraMove.h"
#include "mall/GoldsSystem.h"
#include "mall/SetShopsOrder.h"
#include "people/BaseStaticAnim.h"
#include "people/SAUtil.h"
#include "platform/core/ReadContext.h"
#include "platform/log/Log.h"
#include "platform/ui/Image.h"
#include "shell/UIManager.h"
#include "ui/ads/RewardLedger.h"
#include "ui/ads/VideoAttribute.h"

namespace {
constexpr float kScaleTime = 0.35f;
constexpr const char* kBody = "AdsAwardParent/BG";
}  // namespace

void AdsAwardPanel::Read(const nlohmann::json& fields, engine::ReadContext& ctx) {
  ctx.GetNodes(fields, "videoAttrList", videoAttrList);
  ctx.GetNode(fields, "DiamondParticle", DiamondParticle);
  ctx.GetNode(fields, "image", image);
  if (videoAttrList.size() < 7) ctx.Fail("videoAttrList", "needs at least seven slots");
}

// Null covers an index past the list, a destroyed node and a node without the component, so
// callers may loop over more records than there are slots.
VideoAttribute* AdsAwardPanel::Slot(size_t i) const {
  if (i >= videoAttrList.size()) return nullptr;
  engine::Node* n = videoAttrList[i].Get();
  return n ? n->GetComponent<VideoAttribute>() : nullptr;
}

// One record still waiting for its award is enough. Without an ad manager the answer is false,
// which disables the claim button.
bool AdsAwardPanel::HasUnclaimed() {
  ADSManager* ads = ADSManager::Instance();
  if (!ads) return false;
  for (auto& r : ads->videoAttributeDatas)
    if (r.ClaimStatus == VideoPlayingStatus::PlayVideoNotAward) return true;
  return false;
}

void AdsAwardPanel::RefreshGetBtn() {
  engine::Button* b = GetBtn.Get();
  if (!b) return;
  bool can = HasUnclaimed();
  b->interactable = can;
  // The disabled look: the button fades to half.
  if (auto* img = b->GetNode()->GetComponent<engine::Image>()) img->color.a = can ? 1.0f : 0.45f;
}

void AdsAwardPanel::OnEnter() {
  if (ADSManager* ads = ADSManager::Instance())
    for (size_t i = 0; i < ads->videoAttributeDatas.size(); ++i)
      if (VideoAttribute* slot = Slot(i)) slot->Init(ads->videoAttributeDatas[i].ClaimStatus);
  engine::Node* root = GetNode();
  auto bind = [&](const char* path, engine::Handle<engine::Button>& out, void (AdsAwardPanel::*fn)()) {
    engine::Node* n = root->Find(path);
    auto* b = n ? n->GetComponent<engine::Button>() : nullptr;
    if (!b) {
      engine::Log::Error(std::string("AdsAwardPanel: no button at ") + path);
      return;
    }
    out = b->Self<engine::Button>();
    auto self = Self<AdsAwardPanel>();
    // Clearing first keeps a repeated OnEnter from stacking a second listener, which would run the
    // action twice per press.
    b->RemoveAllListeners();
    b->AddListener([self, fn] {
      if (auto* p = self.Get()) (p->*fn)();
    });
  };
  bind("AdsAwardParent/BG/Top/CloseBtn", closeBtn, &AdsAwardPanel::ClosePanel);
  bind("AdsAwardParent/BG/Buttom/GetBtn", GetBtn, &AdsAwardPanel::GetJewel);
  // Has to follow the binding above, because it works through GetBtn and returns at once while
  // that handle is empty.
  RefreshGetBtn();
  if (auto* p = DiamondParticle.Get()) {
    p->SetActive(false);
    // DiamondAnim starts from this stored position, wherever an earlier flight left the particle.
    Pos_a = p->WorldPosition();
  }
  Pos_b = {};
  if (auto* i = image.Get()) Pos_c = i->WorldPosition();
  CameraMove::HoldForPanel(this, true);
  BaseStaticAnim::ButtonShiny(root, [root] {
    SAUtil::WindowScaleShow(root->Find(kBody), kScaleTime);
    TGAEvent::TrackEvent("ShowAwardPanel", std::nullopt);
  });
}

void AdsAwardPanel::GetJewel() {
  auto self = Self<AdsAwardPanel>();
  BaseStaticAnim::ButtonShiny(GetNode(), [self] {
    AdsAwardPanel* p = self.Get();
    ADSManager* ads = ADSManager::Instance();
    // Pays only for a watched viewing not yet claimed: a second press, or a day with none, pays nothing.
    if (!p || !ads || !HasUnclaimed()) return;
    for (size_t i = 0; i < ads->videoAttributeDatas.size(); ++i) {
      ads->videoAttributeDatas[i].ClaimStatus = VideoPlayingStatus::ReceiveAward;
      if (VideoAttribute* slot = p->Slot(i)) slot->Init(VideoPlayingStatus::ReceiveAward);
    }
    int shops = static_cast<int>(SetShopsOrder::ShopsOrder().size());
    // With 3 entries in the shop list the claim pays 1000 * 3 = 3000 gold, one sum however many
    // viewings were waiting.
    GoldsSystem::instance().SettlementMonetary(kGoldPerShop * shops);
    RewardLedger::Pay("claim", kGoldPerShop * shops);
    ads->FileWrite();
    TGAEvent::TrackEvent("GetJewel", EventProps{{"Count", static_cast<int>(ads->videoAttributeDatas.size())}});
    p->RefreshGetBtn();
  });
}

void AdsAwardPanel::ClosePanel() {
  if (closing) return;
  auto self = Self<AdsAwardPanel>();
  BaseStaticAnim::ButtonShiny(GetNode(), [self] {
    AdsAwardPanel* p = self.Get();
    if (!p) return;
    p->closing = true;
    CameraMove::SetIsMove(true);
    SAUtil::HideWindowScale(p->GetNode()->Find(kBody), kScaleTime, [self] {
      AdsAwardPanel* panel = self.Get();
      if (!panel) return;
      UIManager& ui = UIManager::Instance();
      // While the body scaled out, another panel may have been pushed or this one already popped.
      // PopPanel takes whatever is on top, so the check keeps it from closing a different panel.
      if (ui.Top() == panel) ui.PopPanel();
      TGAEvent::TrackEvent("HideAwardPanel", std::nullopt);
    });
  });
}

// The node goes with the panel, so UIManager's cached handle turns empty and the next push builds
// a new panel from the template.
void AdsAwardPanel::OnExit() {
  engine::Log::Info("Exit----");
  CameraMove::ReleaseForPanel(this);
  engine::Destroy(GetNode());
}

void AdsAwardPanel::DiamondAnim() {
  engine::Node* p = DiamondParticle.Get();
  if (!p) return;
  p->SetActive(true);
  SAUtil::doBezierMove(p, Pos_a, Pos_b, Pos_c, 3.0f, 1, engine::Ease::OutCubic, nullptr, 0.7f);
}
