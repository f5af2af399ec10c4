/*
 * Answers the bot from a view's "clickable" array by scanning it from the front at each question,
 * with no index and no copy.
 */
#include "app/BotTaps.h"

#include "app/BotBrain.h"

namespace {
bool EndsWith(const std::string& s, const std::string& tail) {
  return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}
}  // namespace

// The view must outlive this object, since list refers into it; a view without the field gives no
// matches.
BotTapsInView::BotTapsInView(const nlohmann::json& view) : list(BotBrain::Field(view, "clickable")) {}

bool BotTapsInView::Has(const std::string& path) const {
  for (const auto& p : list)
    if (p.is_string() && p.get_ref<const std::string&>() == path) return true;
  return false;
}

std::vector<std::string> BotTapsInView::Matching(const std::string& head, const std::string& tail) const {
  std::vector<std::string> out;
  for (const auto& p : list) {
    if (!p.is_string()) continue;
    const std::string& s = p.get_ref<const std::string&>();
    // Head and tail may overlap: "A/B" matches head "A/B" with tail "/B".
    if (s.compare(0, head.size(), head) == 0 && EndsWith(s, tail)) out.push_back(s);
  }
  return out;
}
