#include "shell/AddMoney.h"

#include <string>

#include "people/SAUtil.h"
#include "platform/core/Node.h"
#include "platform/core/Time.h"
#include "platform/log/Log.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

void AddMoney::Init() {
  auto* rt = GetNode()->GetComponent<engine::RectTransform>();
  Init(rt ? rt->anchoredPosition.y : 0);
}

void AddMoney::Init(float startY) {
  startedAt = engine::Time::time();
  if (auto* rt = GetNode()->GetComponent<engine::RectTransform>()) {
    SAUtil::MoveY(rt, startY, startY + kRise, kLifetime, nullptr);
  } else {
    engine::Log::Error("AddMoney.Init: " + GetNode()->Path() + " has no RectTransform");
  }
  if (auto* image = GetNode()->GetComponent<engine::Image>())
    SAUtil::ColorCLearAlpha(image, engine::Color::White(), kLifetime);
  // Scheduled calls die with their owner, so `this` is alive whenever this runs.
  Invoke([this] { DestroyObj(); }, kLifetime);
}

void AddMoney::SetAmount(int value) {
  amount = value;
  if (engine::Node* label = GetNode()->Child(0))
    if (auto* text = label->GetComponent<engine::Text>()) text->text = std::to_string(value);
}

double AddMoney::Age() const {
  return engine::Time::time() - startedAt;
}

void AddMoney::DestroyObj() {
  // Takes the whole node, not just this component.
  engine::Destroy(GetNode());
}
