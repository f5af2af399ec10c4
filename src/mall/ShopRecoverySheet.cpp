/*
 * Asks for a confirmation and runs a stored callback when it is given. Show keeps the message and
 * the callback and activates the node; the confirm button takes the callback, closes the sheet and
 * runs it, while Cancel drops it. Both buttons act only when ButtonShiny calls back, so they look
 * the sheet up again at that point.
 */
#include "mall/ShopRecoverySheet.h"

#include <utility>

#include "people/BaseStaticAnim.h"
#include "platform/core/Node.h"
#include "platform/log/Log.h"

void ShopRecoverySheet::Awake() {
  Bind();
}

// The sheet sits inactive in its template until first shown: it binds its parts on the first of
// Awake and Show.
void ShopRecoverySheet::Bind() {
  if (bound) return;
  // Set before the search, so a sheet with missing parts is reported once and not searched again
  // at each Show.
  bound = true;
  engine::Node* root = GetNode();
  if (engine::Node* n = root->Find("Body/Info"))
    if (auto* t = n->GetComponent<engine::Text>()) info = t->Self<engine::Text>();
  for (auto [path, out] : {std::pair{"Body/ConfirmBtn", &confirm}, {"Body/CancelBtn", &cancel}})
    if (engine::Node* n = root->Find(path))
      if (auto* b = n->GetComponent<engine::Button>()) *out = b->Self<engine::Button>();
  if (!info || !confirm || !cancel)
    engine::Log::Error("ShopRecoverySheet: the sheet lacks Body/Info, ConfirmBtn or CancelBtn");
  auto self = Self<ShopRecoverySheet>();
  if (auto* b = confirm.Get())
    b->AddListener([self] {
      if (!self) return;
      BaseStaticAnim::ButtonShiny(self->GetNode(), [self] {
        ShopRecoverySheet* s = self.Get();
        // Between the press and this call the sheet may have been destroyed, cancelled or already
        // confirmed by an earlier press; then nothing runs.
        if (!s || !s->IsShown()) return;
        // Taken before the sheet closes: what it runs may destroy the panel the sheet sits in.
        auto done = std::exchange(s->onConfirm, nullptr);
        s->GetNode()->SetActive(false);
        if (done) done();
      });
    });
  if (auto* b = cancel.Get())
    b->AddListener([self] {
      if (self)
        BaseStaticAnim::ButtonShiny(self->GetNode(), [self] {
          if (auto* s = self.Get()) s->Cancel();
        });
    });
}

void ShopRecoverySheet::Show(const std::string& message, std::function<void()> confirmed) {
  Bind();
  if (auto* t = info.Get()) t->text = message;
  // A second Show before an answer replaces the callback, and the first one never runs.
  onConfirm = std::move(confirmed);
  GetNode()->SetActive(true);
}

void ShopRecoverySheet::Cancel() {
  onConfirm = nullptr;
  GetNode()->SetActive(false);
}

bool ShopRecoverySheet::IsShown() const {
  return GetNode()->ActiveSelf();
}

std::string ShopRecoverySheet::Message() const {
  const engine::Text* t = info.Get();
  return t ? t->text : std::string();
}
