/*
 * Derives layout and camera sizes from the device screen, floats a short tip up from the pointer,
 * and answers small questions about the network and saved room flags. The static helpers work
 * without an instance, while the camera switch and the tip use nodes that Read takes from the
 * scene data.
 */
#include "mall/BaseTools.h"

#include <algorithm>

#include "persistence/PlayerPrefsKeys.h"
#include "platform/core/ReadContext.h"
#include "platform/device/Device.h"
#include "platform/input/Input.h"
#include "platform/input/UiRaycaster.h"
#include "platform/log/Log.h"
#include "platform/net/HttpClient.h"
#include "platform/render/Screen.h"
#include "platform/store/PrefStore.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

void BaseTools::Awake() {
  // The first live instance keeps the slot; a later one takes it only once the handle is empty.
  if (!instance) instance = Self<BaseTools>();
}

void BaseTools::Read(const nlohmann::json& fields, engine::ReadContext& ctx) {
  ctx.GetNode(fields, "MainSceneCamera", mainCamera);
  ctx.GetNode(fields, "tipsObject", tipsObject);
}

float BaseTools::GetAdaptationScale() {
  float w = static_cast<float>(engine::Device::ScreenWidth());
  float h = static_cast<float>(engine::Device::ScreenHeight());
  if (w <= 0 || h <= 0) return 1;
  // A 1080 x 2400 screen has ratio 2.22 and gives 0.8; at 1080 x 1920 or anything wider the cap
  // holds the result at 1.
  return std::min(1.7777778f / (h / w), 1.0f);
}

void BaseTools::SetFurnitureSize(engine::Vec2 spriteSize, engine::RectTransform* target) {
  if (!target || spriteSize.x <= 0 || spriteSize.y <= 0) return;
  engine::Vec2 s = target->sizeDelta;
  // On an 80 x 80 target, a 200 x 100 sprite gives 80 x 40 and a 100 x 200 sprite gives 40 x 80. A
  // square sprite takes the height branch.
  if (spriteSize.x > spriteSize.y)
    target->sizeDelta = {s.x, s.x * spriteSize.y / spriteSize.x};
  else
    target->sizeDelta = {s.y * spriteSize.x / spriteSize.y, s.y};
}

void BaseTools::SetCameraShowByType(int type) {
  if (engine::Camera* cam = MainSceneCamera()) cam->GetNode()->SetActive(type == 0);
}

void BaseTools::GeneralTips(const std::string& text) {
  engine::Node* tip = tipsObject.Get();
  auto* rect = tip ? tip->GetComponent<engine::RectTransform>() : nullptr;
  engine::Node* label = tip ? tip->Find("TipText") : nullptr;
  auto* tipText = label ? label->GetComponent<engine::Text>() : nullptr;
  if (!rect || !tipText) {
    engine::Log::Error("BaseTools.GeneralTips: no tip node with a \"TipText\" text");
    return;
  }
  // A tip still floating starts over from the pointer.
  engine::Tweens::Kill(tip);
  engine::Tweens::Kill(tipText);
  tip->SetActive(true);
  engine::Vec2 at{};
  if (engine::Canvas* canvas = engine::UiRaycaster::CanvasOf(tip)) {
    engine::Vec2 centre{static_cast<float>(engine::Screen::Width()) / 2,
                        static_cast<float>(engine::Screen::Height()) / 2};
    // The pointer's offset from the screen centre in canvas units, so a pointer at the centre
    // gives 0, 0. With no canvas the tip also starts from 0, 0.
    at = canvas->ScreenToCanvas(engine::Input::MousePosition()) - canvas->ScreenToCanvas(centre);
  }
  rect->anchoredPosition = at;
  tipText->text = text;
  tipText->color = engine::Color::White();
  // The fade ends 2.5 s later, when either object may be gone, so the callback holds handles and
  // checks each one.
  engine::Handle<engine::Node> node = tip->Self();
  engine::Handle<engine::Text> handle = tipText->Self<engine::Text>();
  engine::Tweens::AnchorPosY(rect, at.y + 235, 2.5f);
  engine::Tweens::GraphicColor(tipText, {1, 1, 1, 0}, 2.5f)->OnComplete([node, handle] {
    if (engine::Node* n = node.Get()) n->SetActive(false);
    if (engine::Text* t = handle.Get()) t->color = engine::Color::White();
  });
}

engine::Camera* BaseTools::MainSceneCamera() const {
  // Camera::Main is used only when the node is unset or gone; a live node without a Camera gives
  // null.
  if (auto* n = mainCamera.Get()) return n->GetComponent<engine::Camera>();
  return engine::Camera::Main();
}

float BaseTools::AdaptationCamreaSize() const {
  int h = engine::Device::ScreenHeight();
  engine::Log::Info("device Screen height:   " + std::to_string(h));
  // A height of 1920 gives 9.6.
  return static_cast<float>(h) * 0.5f / 100.0f;
}

bool BaseTools::IsCanConnect(const std::string& url) {
  if (url.empty()) return false;
  // The calling thread waits here until the request ends, so a frame that calls this stalls for as
  // long.
  auto r = engine::HttpClient::Shared().GetBlocking(url, engine::HttpOptions::Defaults().connectTimeoutMs);
  return r.error == engine::HttpError::None;
}

bool BaseTools::GetRoom2State() {
  // A missing key reads as 0, so the room counts as locked.
  return engine::PrefStore::Shared().GetInt("room2_unlockState", 0) == 1;
}
bool BaseTools::GetRoom3State() {
  return engine::PrefStore::Shared().GetInt("room3_unlockState", 0) == 1;
}
