#include "mall/BaseTools.h"

#include "persistence/PlayerPrefsKeys.h"
#include "platform/core/ReadContext.h"
#include "platform/device/Device.h"
#include "platform/log/Log.h"
#include "platform/net/HttpClient.h"
#include "platform/store/PrefStore.h"

void BaseTools::Awake() {
  if (!instance) instance = Self<BaseTools>();
}

void BaseTools::Read(const nlohmann::json& fields, engine::ReadContext& ctx) {
  ctx.GetNode(fields, "MainSceneCamera", mainCamera);
}

engine::Camera* BaseTools::MainSceneCamera() const {
  if (auto* n = mainCamera.Get()) return n->GetComponent<engine::Camera>();
  return engine::Camera::Main();
}

float BaseTools::AdaptationCamreaSize() const {
  int h = engine::Device::ScreenHeight();
  engine::Log::Info("device Screen height:   " + std::to_string(h));
  return static_cast<float>(h) * 0.5f / 100.0f;
}

bool BaseTools::IsCanConnect(const std::string& url) {
  if (url.empty()) return false;
  auto r = engine::HttpClient::Shared().GetBlocking(url, engine::HttpOptions::Defaults().connectTimeoutMs);
  return r.error == engine::HttpError::None;
}

bool BaseTools::GetRoom2State() {
  return engine::PrefStore::Shared().GetInt("room2_unlockState", 0) == 1;
}
bool BaseTools::GetRoom3State() {
  return engine::PrefStore::Shared().GetInt("room3_unlockState", 0) == 1;
}
