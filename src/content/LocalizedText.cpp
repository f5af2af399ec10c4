/*
 * Fills the Text component on its own node with the table's text for key. The work runs as a
 * routine started each time the component is enabled, so a later enabling looks the text up again.
 */
#include "content/LocalizedText.h"

#include "content/LanaguageManager.h"
#include "platform/core/Node.h"
#include "platform/core/ReadContext.h"
#include "platform/log/Log.h"

void LocalizedText::Read(const nlohmann::json& fields, engine::ReadContext& ctx) {
  ctx.Get(fields, "key", key);
}

void LocalizedText::OnEnable() {
  StartRoutine(Refresh());
}

engine::Task<> LocalizedText::Refresh() {
  auto tableRead = engine::Until([] {
    auto* m = LanaguageManager::Instance();
    // Without a manager the wait ends too, so the routine can log the missing manager instead of
    // waiting on.
    return !m || static_cast<int>(m->localizedText.size()) >= m->_listCount;
  });
  co_await tableRead;
  if (key.empty()) co_return;
  auto* text = GetNode()->GetComponent<engine::Text>();
  if (!text) co_return;
  selfText = text->Self<engine::Text>();
  auto* m = LanaguageManager::Instance();
  if (!m) {
    engine::Log::Error("LocalizedText: no LanaguageManager for key " + key + " on " + GetNode()->Path());
    text->text.clear();
    co_return;
  }
  text->text = m->GetLocalizedValue(key);
}
