#include "shell/GameRoot.h"

#include <algorithm>
#include <string>

#include "ads/ADSManager.h"
#include "content/LanaguageManager.h"
#include "content/TableText.h"
#include "game/StartFlowHooks.h"
#include "platform/core/ReadContext.h"
#include "platform/core/Template.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"
#include "platform/store/PrefStore.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "shell/AddMoney.h"
#include "shell/PuzzleNetworkErrorPanel.h"
#include "shell/UIManager.h"

void GameRoot::Read(const nlohmann::json& fields, engine::ReadContext& ctx) {
  ctx.GetNode(fields, "canvas", canvas);
}

void GameRoot::OnAwake() {
  engine::Log::Info("GameRoot----- ");
  // The scene lists the tools and the ad records before the root, so both are registered by now.
  std::optional<float> size;
  if (StartFlowHooks::fitMainCamera) size = StartFlowHooks::fitMainCamera();
  // size is empty both when no hook is set and when the hook returns nothing.
  if (size) {
    engine::Log::Info("GameRoot   defaultSize----- " + std::to_string(*size));
  } else {
    engine::Log::Error("GameRoot: BaseTools is not registered before the scene root");
  }
  if (ADSManager* ads = ADSManager::Instance())
    ads->Init();
  else
    engine::Log::Error("GameRoot: ADSManager is not registered before the scene root");
  GetNode()->DontDestroyOnLoad();
}

void GameRoot::Start() {
  UIManager::Instance().PushPanel(UIPanelType::Splash);
  StartRoutine(WatchTheSaves());
}

engine::Task<> GameRoot::WatchTheSaves() {
  // A frame later the text table has been read, so the tip speaks the player's language.
  co_await engine::NextFrame();
  const engine::PrefStore& store = engine::PrefStore::Shared();
  if (store.Path().empty()) co_return;
  bool wholeStore = false, journal = false;
  for (const auto& kept : store.KeptAside()) (kept.wholeStore ? wholeStore : journal) = true;
  if (wholeStore) ShowSaveTip(PuzzleNetworkErrorPanel::kSaveDamaged);
  if (journal) ShowSaveTip(PuzzleNetworkErrorPanel::kSaveJournalDamaged);
  // Once per spell of failing writes: the store keeps the values and writes
  // them when it can again, and a later spell is told again.
  bool told = false;
  while (true) {
    if (store.CanSave()) {
      told = false;
    } else if (!told) {
      told = true;
      engine::Log::Info("GameRoot: this session's progress cannot be saved; telling the player");
      ShowSaveTip(PuzzleNetworkErrorPanel::kSaveUnavailable);
    }
    co_await engine::NextFrame();
  }
}

void GameRoot::ShowSaveTip(int kind) {
  std::string path = "Prefabs/PuzzleNetworkErrorPanel";
  if (StartFlowHooks::tipTemplate)
    if (std::string named = StartFlowHooks::tipTemplate(); !named.empty()) path = named;
  // Over every panel and notice the start flow will show, so that none hides it.
  engine::Node* parent = engine::World::Get().FindGlobal("OverlayCanvas");
  if (!parent) parent = canvas.Get();
  std::string error;
  auto tmpl = engine::Template::Load(path, &error);
  engine::Node* node = tmpl ? tmpl->Instantiate(parent, &error) : nullptr;
  if (!node) {
    engine::Log::Error("GameRoot: cannot show the tip: " + error);
    return;
  }
  if (auto* tip = node->GetComponent<PuzzleNetworkErrorPanel>()) tip->InitPanel(kind);
}

std::string GameRoot::SaveTipText() {
  return TipText(PuzzleNetworkErrorPanel::kSaveUnavailable);
}

std::string GameRoot::TipText(int kind) {
  const char* fixed = PuzzleNetworkErrorPanel::MessageFor(kind);
  const char* id = PuzzleNetworkErrorPanel::TextIdFor(kind);
  return id ? TableText(id, fixed ? fixed : "") : std::string(fixed ? fixed : "");
}

void GameRoot::DiamondFrame(int Count) {
  // A settlement of nothing (no wages to pay) has nothing to show.
  if (Count == 0) return;
  std::erase_if(popups, [](const engine::Handle<AddMoney>& p) { return !p || p->IsDestroyed(); });
  // Amounts of the same sign a moment apart (customers paying together) show as one sum.
  if (!popups.empty()) {
    AddMoney* newest = popups.back().Get();
    if (newest->Age() < kMergeSeconds && (newest->Amount() < 0) == (Count < 0)) {
      newest->SetAmount(newest->Amount() + Count);
      return;
    }
  }
  std::string error;
  auto tmpl = engine::Template::Load("Prefabs/AddMoney", &error);
  // Over the tower and the HUD's controls, under the HUD's sheets and any panel opened over the HUD: in the
  // full-screen HUD right after its controls, else on the canvas.
  engine::Node* parent = canvas.Get();
  engine::Node* hudControls = parent ? parent->Find("MainMenuPanel/IconPanel") : nullptr;
  if (hudControls) parent = hudControls->Parent();
  engine::Node* node = tmpl ? tmpl->Instantiate(parent, &error) : nullptr;
  if (!node) {
    engine::Log::Error("GameRoot.DiamondFrame: " + error);
    return;
  }
  if (hudControls) node->SetSiblingIndex(hudControls->SiblingIndex() + 1);
  auto* popup = node->GetComponent<AddMoney>();
  if (!popup) return;
  // A popup starts under the ones still rising, so no two amounts run into each other.
  auto* rt = node->GetComponent<engine::RectTransform>();
  float start = rt ? rt->anchoredPosition.y : 0;
  for (const auto& other : popups)
    if (auto* o = other->GetNode()->GetComponent<engine::RectTransform>())
      start = std::min(start, o->anchoredPosition.y - kPopupSpacing);
  popup->SetAmount(Count);
  popup->Init(start);
  popups.push_back(popup->Self<AddMoney>());
}
