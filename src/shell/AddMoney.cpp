/*
 * Runs a money popup's short life: Init starts the rise and the fade and schedules DestroyObj, all
 * over kLifetime.
 */
#include "shell/AddMoney.h"

#include "people/SAUtil.h"
#include "platform/core/Node.h"
#include "platform/log/Log.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

void AddMoney::Init() {
  if (auto* rt = GetNode()->GetComponent<engine::RectTransform>()) {
    // The rise starts from the current position, so place the popup before Init: y -100 ends at
    // 290.
    float y = rt->anchoredPosition.y;
    SAUtil::MoveY(rt, y, y + kRise, kLifetime, nullptr);
  } else {
    engine::Log::Error("AddMoney.Init: " + GetNode()->Path() + " has no RectTransform");
  }
  if (auto* image = GetNode()->GetComponent<engine::Image>())
    SAUtil::ColorCLearAlpha(image, engine::Color::White(), kLifetime);
  // Scheduled calls die with their owner, so `this` is alive whenever this runs.
  Invoke([this] { DestroyObj(); }, kLifetime);
}

void AddMoney::DestroyObj() {
  // Takes the whole node, not just this component.
  engine::Destroy(GetNode());
}
