#pragma once
// A HUD text from the text table, or the game's fixed Chinese text while the
// table is not read or lacks the id.
#include <string>

/// The text for id in the player's language; fallback when the table has none.
std::string HudText(const std::string& id, const std::string& fallback);
/// text with every "{0}" replaced by value.
std::string HudFormat(std::string text, const std::string& value);
