#pragma once
// One row of a text table: an id and the text shown for it.
#include <optional>
#include <string>
#include <vector>

/// A row of a text table.
struct LocalizedItemData {
  /// The id looked up; "" when the row has none.
  std::string id;
  /// The text; "" when the row has none.
  std::string content;

  /// Reads a text table with the generic reader: an array of objects whose "id" and "content" are taken
  /// as text. nullopt, with the reason naming the file and the row, when it is not such an array.
  static std::optional<std::vector<LocalizedItemData>> ParseList(const std::string& text, const std::string& file,
                                                                 std::string& error);
};
