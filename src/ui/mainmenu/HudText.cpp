/*
 * Fetches HUD strings from the text table and fills in their placeholders.
 */
#include "ui/mainmenu/HudText.h"

#include "content/LanaguageManager.h"

std::string HudText(const std::string& id, const std::string& fallback) {
  auto* texts = LanaguageManager::Instance();
  if (!texts || !texts->GetIsReady()) return fallback;
  const std::string& value = texts->GetLocalizedValue(id);
  return value.empty() || value == texts->missingTextString ? fallback : value;
}

std::string HudFormat(std::string text, const std::string& value) {
  // The search resumes behind the inserted value, so a value that itself contains "{0}" is not
  // expanded again and the loop ends.
  for (size_t at = text.find("{0}"); at != std::string::npos; at = text.find("{0}", at + value.size()))
    text.replace(at, 3, value);
  return text;
}
