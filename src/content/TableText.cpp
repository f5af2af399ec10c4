/*
 * Looks up display texts, falling back to the caller's own, and separately fills numbered marks in
 * a text.
 */
#include "content/TableText.h"

#include "content/LanaguageManager.h"

std::string TableText(const std::string& id, const std::string& fallback) {
  auto* texts = LanaguageManager::Instance();
  if (!texts || !texts->GetIsReady()) return fallback;
  const std::string& value = texts->GetLocalizedValue(id);
  // The manager's missing-text string counts as no text, so players never see it.
  return value.empty() || value == texts->missingTextString ? fallback : value;
}

std::string FormatText(std::string text, const std::string& value) {
  return FormatText(std::move(text), std::vector<std::string>{value});
}

std::string FormatText(std::string text, const std::vector<std::string>& values) {
  for (size_t i = 0; i < values.size(); ++i) {
    const std::string mark = "{" + std::to_string(i) + "}";
    // Searching resumes after the inserted value; otherwise a value containing its own mark, such
    // as "{0}" at index 0, would loop forever.
    for (size_t at = text.find(mark); at != std::string::npos; at = text.find(mark, at + values[i].size()))
      text.replace(at, mark.size(), values[i]);
  }
  return text;
}
