#pragma once
// The panel types, stored as 32-bit integers, with their names as the panel table spells them.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

enum class UIPanelType : int32_t {
  Splash = 0,
  MainMenu = 1,
  Satisfaction = 2,
  Task = 3,
  CurShop = 4,
  StoreRecruit = 5,
  Action = 6,
  AdsAward = 7,
  None = 8,
};

/// The enumerator name of a panel type.
std::string ToString(UIPanelType type);
/// Parses an enumerator name exactly (case-sensitive); nullopt for anything else.
std::optional<UIPanelType> ParseUIPanelType(std::string_view name);
