#include "shell/UIPanelType.h"

#include <array>
#include <utility>

namespace {
constexpr std::array<std::pair<UIPanelType, const char*>, 9> kNames{{
    {UIPanelType::Splash, "Splash"},
    {UIPanelType::MainMenu, "MainMenu"},
    {UIPanelType::Satisfaction, "Satisfaction"},
    {UIPanelType::Task, "Task"},
    {UIPanelType::CurShop, "CurShop"},
    {UIPanelType::StoreRecruit, "StoreRecruit"},
    {UIPanelType::Action, "Action"},
    {UIPanelType::AdsAward, "AdsAward"},
    {UIPanelType::None, "None"},
}};
}  // namespace

std::string ToString(UIPanelType type) {
  for (auto& [t, n] : kNames)
    if (t == type) return n;
  return std::to_string(static_cast<int>(type));
}

std::optional<UIPanelType> ParseUIPanelType(std::string_view name) {
  for (auto& [t, n] : kNames)
    if (name == n) return t;
  return std::nullopt;
}
