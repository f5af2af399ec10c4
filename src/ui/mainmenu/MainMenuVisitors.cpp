/*
 * Slides the special visitors' buttons in and out, makes them beat while their visitor waits, and
 * toggles the offer sheets. NpcPanelMove moves a button's parent group and, when the slide is
 * over, hands on to PlayAnim, which scales the button itself. The watch handlers pass the click to
 * the button component that requests the video, then close the sheet through the same toggle that
 * opened it. Each sheet's open state is kept in a flag of the panel.
 */
#include "ui/mainmenu/MainMenuPanel.h"
// The special visitors' side of the HUD: their buttons' slide and attention beat, the offer sheets and
// their watch buttons, and the OPPO button.

#include "ads/LumaSDK/AdsManager.h"
#include "content/TableText.h"
#include "people/BaseStaticAnim.h"
#include "people/SAUtil.h"
#include "platform/log/Log.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/RectTransform.h"
#include "ui/ads/FupoBtn.h"
#include "ui/ads/LvxingBtn.h"

namespace {
// The root must not be null. A missing node or component is logged and gives an empty handle,
// which callers test before use.
template <class T>
engine::Handle<T> Find(engine::Node* root, const char* path) {
  engine::Node* n = root->Find(path);
  T* c = n ? n->GetComponent<T>() : nullptr;
  if (!c) engine::Log::Error(std::string("MainMenuPanel: nothing at ") + path);
  return c ? c->template Self<T>() : engine::Handle<T>();
}
}  // namespace

void MainMenuPanel::AdsPanel_fupoState() {
  BaseStaticAnim::ButtonShiny(GetNode(), [this] {
    fupoPanelState = !fupoPanelState;
    // Refilled on every toggle: the offer shows what a video would pay now.
    std::string amount = std::to_string(FupoBtn::Amount());
    if (engine::Node* n = AdsPanel_fupo.Get()) {
      if (auto* info = Find<engine::Text>(n, "bg/InfoText").Get())
        info->text = FormatText(TableText("FupoOffer", "观看广告,一次性获取{0}元"), amount);
      if (auto* bottom = Find<engine::Text>(n, "bg/BottomBG/Text").Get()) bottom->text = amount;
      n->SetActive(fupoPanelState);
    }
  });
}

// Closing goes through the toggle, so this expects the sheet to be open. It closes even if no
// video could be requested.
void MainMenuPanel::ShowADS_Fupo() {
  engine::Node* n = fupoADS_Btn.Get();
  if (auto* btn = n ? n->GetComponent<FupoBtn>() : nullptr)
    btn->Click();
  else
    engine::Log::Error("MainMenuPanel: fupoADS_Btn carries no FupoBtn; no video requested");
  AdsPanel_fupoState();
}

void MainMenuPanel::ShowADS_Lvxingtuan() {
  engine::Node* n = lvxingtuanADS_Btn.Get();
  if (auto* btn = n ? n->GetComponent<LvxingBtn>() : nullptr)
    btn->Click();
  else
    engine::Log::Error("MainMenuPanel: lvxingtuanADS_Btn carries no LvxingBtn; no video requested");
  AdsPanel_lvxingtuanState();
}

void MainMenuPanel::AdsPanel_lvxingtuanState() {
  BaseStaticAnim::ButtonShiny(GetNode(), [this] {
    lvxingtuanPanelState = !lvxingtuanPanelState;
    if (auto* n = AdsPanel_lvxingtuan.Get()) n->SetActive(lvxingtuanPanelState);
  });
}

void MainMenuPanel::NpcPanelMove(NPCType _npcType, bool state) {
  engine::Button* button = _npcType == NPCType::Fupo    ? fupoButton.Get()
                           : _npcType == NPCType::Tours ? lvxingtuanButton.Get()
                                                        : nullptr;
  // Recorded before the look-ups below, so the flag is right even when the button or its group is
  // missing, and it changes when the slide starts, not when it ends.
  if (_npcType == NPCType::Fupo) fupoButtonIn = state;
  if (_npcType == NPCType::Tours) lvxingtuanButtonIn = state;
  engine::Node* group = button ? button->GetNode()->Parent() : nullptr;
  auto* rect = group ? group->GetComponent<engine::RectTransform>() : nullptr;
  if (!rect) return;
  // Once in, the group calls for attention until it slides out again.
  auto self = Self<MainMenuPanel>();
  // Runs after the 0.35 second slide, by which time the HUD may be gone, hence the handle. On the
  // way out the beat therefore goes on until the group has left.
  auto then = [self, _npcType, state] {
    if (auto* hud = self.Get()) hud->PlayAnim(_npcType, state);
  };
  if (state)
    SAUtil::MoveX(rect, 886, 555, 0.35f, then);
  else
    SAUtil::MoveX(rect, 555, 886, 0.35f, then);
}

void MainMenuPanel::PlayAnim(NPCType _npcType, bool state) {
  engine::Button* button = _npcType == NPCType::Fupo    ? fupoButton.Get()
                           : _npcType == NPCType::Tours ? lvxingtuanButton.Get()
                                                        : nullptr;
  engine::Node* n = button ? button->GetNode() : nullptr;
  if (!n) return;
  // The button beats inside its group: the group's own tweens are the slide's.
  engine::Tweens::Kill(n);
  // A killed beat leaves the button at whatever scale it had reached, say 1.03. Without this reset
  // it would stay enlarged, or the next beat would start from there.
  n->SetLocalScale({1, 1, 1});
  // Loops without end, 0.9 seconds for each growth and return, until the Kill above stops it on
  // the next call.
  if (state)
    engine::Tweens::Scale(n, kAttentionScale, kAttentionBeat)
        ->SetEase(engine::Ease::InOutSine)
        ->SetLoops(-1, engine::LoopType::Yoyo);
}

void MainMenuPanel::OppoBtnClick() {
  BaseStaticAnim::ButtonShiny(GetNode(), [] {
    if (auto* ads = LumaSDK::AdsManager::instance())
      ads->OnClickcOppoButton();
    else
      engine::Log::Error("MainMenuPanel: no ad bridge; the OPPO page stays closed");
  });
}
