/*
 * Converts panel types to and from text through one name table handed to the shared enum helpers.
 */
#include "shell/UIPanelType.h"

#include <array>

#include "game/EnumText.h"

namespace {
// The names stand in enumerator order, so index 4 is CurShop; a new type needs its name at the
// matching position.
constexpr std::array<std::string_view, 9> kNames = {"Splash",       "MainMenu", "Satisfaction", "Task", "CurShop",
                                                    "StoreRecruit", "Action",   "AdsAward",     "None"};
}  // namespace

std::string ToString(UIPanelType type) {
  return EnumText(type, kNames);
}

std::optional<UIPanelType> ParseUIPanelType(std::string_view name) {
  return EnumParse<UIPanelType>(name, kNames);
}
