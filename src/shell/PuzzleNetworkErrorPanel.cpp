#include "shell/PuzzleNetworkErrorPanel.h"

#include "ads/TGAEvent.h"
#include "content/TableText.h"
#include "platform/core/Node.h"
#include "platform/core/ReadContext.h"
#include "platform/log/Log.h"
#include "platform/tween/Tweens.h"

const char* PuzzleNetworkErrorPanel::MessageFor(int typeInt) {
  switch (typeInt) {
    case 0:
      return "网络连接失败，请检查网络!";
    case 1:
      return "广告请求失败，请稍后重试!";
    case 2:
      return "金币不足";
    case kSaveUnavailable:
      return "无法保存游戏进度：数据文件夹只读或磁盘已满。";
    case kSaveDamaged:
      return "存档已损坏，已另存在数据文件夹中，游戏重新开始。";
    case kSaveJournalDamaged:
      return "最近的进度已损坏并已另存，游戏从上次完好的存档继续。";
    case kConstructionRunning:
      return "另一家店铺正在修建，完工后才能开新店。";
    default:
      return nullptr;
  }
}

const char* PuzzleNetworkErrorPanel::TextIdFor(int typeInt) {
  switch (typeInt) {
    case 0:
      return "TipNetworkError";
    case 1:
      return "TipAdFailed";
    case 2:
      return "TipNoGold";
    case kSaveUnavailable:
      return kSaveUnavailableId;
    case kSaveDamaged:
      return "TipSaveDamaged";
    case kSaveJournalDamaged:
      return "TipSaveJournalDamaged";
    case kConstructionRunning:
      return kConstructionRunningId;
    default:
      return nullptr;
  }
}

void PuzzleNetworkErrorPanel::Read(const nlohmann::json& fields, engine::ReadContext& ctx) {
  ctx.GetNode(fields, "NetUITrans", NetUITrans);
  ctx.GetNode(fields, "BG", BG);
}

void PuzzleNetworkErrorPanel::Awake() {
  // The slot keeps the first tip ever made, also once that tip is gone.
  if (!firstTaken) {
    first = Self<PuzzleNetworkErrorPanel>();
    firstTaken = true;
  }
  if (engine::Node* ok = GetNode()->Find("NetworkUi/OK"))
    if (auto* b = ok->GetComponent<engine::Button>()) Back_button = b->Self<engine::Button>();
  if (engine::Node* t = GetNode()->Find("NetworkUi/tips_Text"))
    if (auto* text = t->GetComponent<engine::Text>()) Err_Text = text->Self<engine::Text>();
  if (auto* b = Back_button.Get()) {
    // The listener holds a handle instead of a bare pointer, so a press that arrives after the
    // panel is gone does nothing.
    auto self = Self<PuzzleNetworkErrorPanel>();
    b->AddListener([self] {
      if (auto* p = self.Get()) p->OnClickOKBtn();
    });
  }
}

void PuzzleNetworkErrorPanel::InitPanel(int typeInt) {
  engine::Log::Info("PuzzleNetworkErrorPanel:   InitPanel");
  if (auto* bg = BG.Get()) bg->SetActive(true);
  if (auto* box = NetUITrans.Get())
    engine::Tweens::Scale(box, engine::Vec3{1, 1, 1}, 0.35f)->SetEase(engine::Ease::OutQuart);
  if (const char* msg = MessageFor(typeInt))
    if (auto* t = Err_Text.Get()) t->text = TableText(TextIdFor(typeInt), msg);
}

void PuzzleNetworkErrorPanel::OnClickOKBtn() {
  engine::Destroy(GetNode());
  TGAEvent::TrackEvent("netWrok_error", std::nullopt);
}
