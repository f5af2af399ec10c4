#include "shell/GameRoot.h"

#include <string>

#include "ads/ADSManager.h"
#include "mall/AddMoney.h"
#include "mall/BaseTools.h"
#include "platform/core/ReadContext.h"
#include "platform/core/Template.h"
#include "platform/log/Log.h"
#include "platform/ui/Text.h"
#include "shell/UIManager.h"

void GameRoot::Read(const nlohmann::json& fields, engine::ReadContext& ctx) {
  ctx.GetNode(fields, "canvas", canvas);
}

void GameRoot::OnAwake() {
  engine::Log::Info("GameRoot----- ");
  // The scene lists the tools and the ad records before the root, so both are registered by now.
  if (BaseTools* tools = BaseTools::Instance()) {
    float size = tools->AdaptationCamreaSize();
    if (engine::Camera* cam = tools->MainSceneCamera()) cam->orthographicSize = size;
    engine::Log::Info("GameRoot   defaultSize----- " + std::to_string(size));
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
}

void GameRoot::DiamondFrame(int Count) {
  std::string error;
  auto tmpl = engine::Template::Load("Prefabs/AddMoney", &error);
  engine::Node* node = tmpl ? tmpl->Instantiate(canvas.Get(), &error) : nullptr;
  if (!node) {
    engine::Log::Error("GameRoot.DiamondFrame: " + error);
    return;
  }
  if (auto* popup = node->GetComponent<AddMoney>()) popup->Init();
  if (engine::Node* label = node->Child(0))
    if (auto* text = label->GetComponent<engine::Text>()) text->text = std::to_string(Count);
}
