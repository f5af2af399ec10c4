#include "ads/SponsorBreak.h"

#include <cmath>
#include <string>

#include "platform/core/Node.h"
#include "platform/core/Time.h"
#include "platform/ui/Button.h"

void SponsorBreak::Start() {
  if (engine::Node* t = GetNode()->Find("Break/Countdown/Label"))
    if (auto* text = t->GetComponent<engine::Text>()) countdown = text->Self<engine::Text>();
  if (engine::Node* b = GetNode()->Find("Break/CloseBtn"))
    if (auto* button = b->GetComponent<engine::Button>()) {
      auto self = Self<SponsorBreak>();
      button->AddListener([self] {
        if (auto* s = self.Get()) s->End(false);
      });
    }
  ShowCount();
}

void SponsorBreak::Update() {
  if (over) return;
  // The break runs on real time: fast-forwarding the mall does not shorten it.
  remaining -= engine::Time::unscaledDeltaTime();
  if (remaining <= 0) {
    End(true);
    return;
  }
  ShowCount();
}

void SponsorBreak::ShowCount() {
  if (auto* t = countdown.Get()) t->text = std::to_string(static_cast<int>(std::ceil(std::max(0.0f, remaining))));
}

void SponsorBreak::End(bool complete) {
  if (over) return;
  over = true;
  engine::Destroy(GetNode());
  // The owner may start another break from here: this one is already on its way out.
  if (auto done = std::move(ended)) done(complete);
}
