#pragma once
// A text built by code, from the text table: the row of an id in the player's
// language, or the game's own Chinese text while the table is not read or
// lacks the id.
#include <string>
#include <vector>

/// The text for id in the player's language; fallback when the table has none.
std::string TableText(const std::string& id, const std::string& fallback);
/// text with every "{0}" replaced by value.
std::string FormatText(std::string text, const std::string& value);
/// text with every "{i}" replaced by values[i].
std::string FormatText(std::string text, const std::vector<std::string>& values);
