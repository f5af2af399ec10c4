#include "mall/CreateHomeScene.h"

#include "ads/TGAEvent.h"
#include "mall/CameraMove.h"
#include "persistence/PlayerPrefsKeys.h"
#include "platform/core/ReadContext.h"
#include "platform/core/Template.h"
#include "platform/log/Log.h"
#include "platform/store/PrefStore.h"
#include "shell/PuzzleNetworkErrorPanel.h"

void CreateHomeScene::Read(const nlohmann::json& fields, engine::ReadContext& ctx) {
  ctx.GetNode(fields, "guidanceMgr", guidanceMgr);
  ctx.GetNode(fields, "Age_tips", Age_tips);
  ctx.Get(fields, "errorPanel", errorPanel);
  ctx.GetNode(fields, "mainCanvas", mainCanvas);
}

bool CreateHomeScene::IsCompletedEnterGameTutor() {
  return engine::PrefStore::Shared().GetInt(PlayerPrefsKeys::tutorEnterGame, 0) != 0;
}

void CreateHomeScene::Guidance() {
  if (!IsCompletedEnterGameTutor()) StartGuidance();
}

void CreateHomeScene::StartGuidance() {
  if (auto* g = guidanceMgr.Get()) g->SetActive(true);
  CameraMove::SetIsMove(false);
  engine::PrefStore::Shared().SetInt(PlayerPrefsKeys::tutorEnterGame, 1);
  TGAEvent::TrackEvent("TutorEnterGame", std::nullopt);
}

void CreateHomeScene::ShowTip(int typeInt) {
  std::string error;
  auto tmpl = engine::Template::Load(errorPanel, &error);
  engine::Node* node = tmpl ? tmpl->Instantiate(mainCanvas.Get(), &error) : nullptr;
  if (!node) {
    engine::Log::Error("CreateHomeScene.ShowTip: " + error);
    return;
  }
  if (auto* tip = node->GetComponent<PuzzleNetworkErrorPanel>()) tip->InitPanel(typeInt);
}
