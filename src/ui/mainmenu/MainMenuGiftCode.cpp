// The HUD's gift-code sheet: a typed code is looked up in the gift-code list,
// granted once per device and remembered in "usedCDKeyStr" (",code" per
// redemption). A code counts as used only when it equals a remembered one.
#include "ads/TGAEvent.h"
#include "content/CDKeyMgr.h"
#include "content/TableText.h"
#include "mall/GoldsSystem.h"
#include "people/BaseStaticAnim.h"
#include "people/SAUtil.h"
#include "persistence/PlayerPrefsKeys.h"
#include "platform/log/Log.h"
#include "platform/store/PrefStore.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/RectTransform.h"
#include "shell/GameRoot.h"
#include "ui/mainmenu/MainMenuPanel.h"

namespace {
// Empty until SetDeveloperCdKey stores a code. The redemption tests for that before comparing, so
// an unset code matches nothing.
std::string& DeveloperCdKey() {
  static std::string code;
  return code;
}

// Whether code is one of the comma-separated codes of used.
bool IsUsed(const std::string& used, const std::string& code) {
  size_t start = 0;
  // Walks the segments between commas: ",A1,B2" gives "", "A1" and "B2". Whole segments are
  // compared, so "A" does not match "A1". The bound includes the size because a trailing comma
  // leaves start there, which is still a valid position for find and compare.
  while (start <= used.size()) {
    size_t comma = used.find(',', start);
    size_t end = comma == std::string::npos ? used.size() : comma;
    if (used.compare(start, end - start, code) == 0 && end - start == code.size()) return true;
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
  return false;
}

// Pays the balance and then shows the same amount in the reward frame; without a GameRoot the gold
// is still paid.
void Grant(int amount) {
  GoldsSystem::instance().SettlementMonetary(amount);
  if (auto* root = GameRoot::Instance()) root->DiamondFrame(amount);
}
}  // namespace

void MainMenuPanel::SetDeveloperCdKey(std::string code) {
  DeveloperCdKey() = std::move(code);
}

void MainMenuPanel::OnCDkeyButtonClick() {
  BaseStaticAnim::ButtonShiny(GetNode(), [this] {
    if (showCDKey)
      HideCDkeyPanel();
    else
      ShowCDkeyPanel();
  });
}

void MainMenuPanel::OnCDKeyCloseButton() {
  BaseStaticAnim::ButtonShiny(GetNode(), [this] {
    HideCDkeyPanel();
    TGAEvent::TrackEvent("HideCDkeyPanel", std::nullopt);
  });
}

void MainMenuPanel::ShowCDkeyPanel() {
  // Set at once, not when the sheet has finished moving, because the toggle button and OnEscape
  // decide by this flag.
  showCDKey = true;
  ShowSheet(cdkeyObj.Get(), cdkeyBG.Get());
  TGAEvent::TrackEvent("ShowCDkeyPanel", std::nullopt);
}

void MainMenuPanel::HideCDkeyPanel() {
  showCDKey = false;
  // The callback keeps a copy of the handle and looks the field up again, so a field that is gone
  // by then is skipped.
  auto field = cdkeyInputField;
  HideSheet(cdkeyObj.Get(), cdkeyBG.Get(), [field] {
    if (auto* f = field.Get()) f->SetText("");
  });
}

void MainMenuPanel::ResetCDKeyState() {
  if (auto* t = cdkeyStateText.Get()) t->GetNode()->SetActive(false);
}

void MainMenuPanel::ShowCDKeyMessage(const std::string& textId, const std::string& fallback) {
  auto* t = cdkeyStateText.Get();
  if (!t) return;
  t->text = TableText(textId, fallback);
  t->GetNode()->SetActive(true);
  // The message stays put long enough to be read, then floats up and away; a new one starts over.
  auto* rect = t->GetNode()->GetComponent<engine::RectTransform>();
  // Three leftovers of an earlier message are undone here: its running rise, its raised position
  // and its pending call. Any one left in place could move or hide the new message too early.
  engine::Tweens::Kill(t->GetNode());
  if (rect) rect->anchoredPosition.y = kCDKeyMessageY;
  if (cdkeyMessageCall >= 0) CancelInvoke(cdkeyMessageCall);
  auto self = Self<MainMenuPanel>();
  cdkeyMessageCall = Invoke(
      [self] {
        auto* p = self.Get();
        auto* text = p ? p->cdkeyStateText.Get() : nullptr;
        if (!text) return;
        // The call has fired, so its id is dropped; from here a new message has only the tween to
        // stop.
        p->cdkeyMessageCall = -1;
        SAUtil::MoveY(text->GetNode()->GetComponent<engine::RectTransform>(), kCDKeyMessageY,
                      kCDKeyMessageY + kCDKeyMessageFloat, kCDKeyMessageRise, [self] {
                        // Hidden once it has risen; the next message puts the height back before
                        // it is read.
                        if (auto* panel = self.Get()) panel->ResetCDKeyState();
                      });
      },
      kCDKeyMessageHold);
}

void MainMenuPanel::OnCDKeySureBtnClick() {
  BaseStaticAnim::ButtonShiny(GetNode(), [this] {
    auto* field = cdkeyInputField.Get();
    if (!field || field->GetText().empty()) return;
    // Copied before the field is emptied, since everything below works on the typed code.
    std::string code = field->GetText();
    field->SetText("");
    engine::Log::Error("cdkeyText: " + code);

    auto* list = CDKeyMgr::Instance();
    // Without a list the code counts as unknown and ends in the default branch with the "none"
    // message.
    CDKeyStateEnum state = list ? list->GetLocalizedValue(code) : CDKeyStateEnum::None;
    auto& prefs = engine::PrefStore::Shared();
    switch (state) {
      case CDKeyStateEnum::BeOverdue:
        ShowCDKeyMessage("CDKeyExpired", "cdkey过期");
        TGAEvent::TrackEvent("cdkeyUseOld", std::nullopt);
        return;
      case CDKeyStateEnum::InUse: {
        std::string used = prefs.GetString(PlayerPrefsKeys::usedCDKeyStr, PlayerPrefsKeys::usedCDKeyStrDefault);
        // Tested before either grant, so a remembered code pays nothing, the developer code
        // included.
        if (IsUsed(used, code)) {
          ShowCDKeyMessage("CDKeyUsed", "cdkey已经使用过");
          TGAEvent::TrackEvent("cdkeyUsed", std::nullopt);
          return;
        }
        // Paid on top of the normal grant, 10010000 in all. The developer code must also be in the
        // list as InUse, because no other state reaches this line.
        if (!DeveloperCdKey().empty() && code == DeveloperCdKey()) Grant(10000000);
        // Appending to ",A1" gives ",A1,B2". The leading comma makes an empty first segment, which
        // no code can match because empty input has already returned.
        prefs.SetString(PlayerPrefsKeys::usedCDKeyStr, used + "," + code);
        Grant(10000);
        // Closes through the close button's handler, so a redemption gives the same feedback and
        // event as closing by hand.
        OnCDKeyCloseButton();
        TGAEvent::TrackEvent("cdkeyUseSuccessful", std::nullopt);
        return;
      }
      default:
        engine::Log::Error("cdkey  暂无");
        ShowCDKeyMessage("CDKeyNone", "cdkey暂无");
        TGAEvent::TrackEvent("cdkeyNone", std::nullopt);
        return;
    }
  });
}
