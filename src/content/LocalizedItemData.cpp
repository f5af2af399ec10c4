/*
 * Converts a text table into id and content rows by way of the generic reader, adding the file
 * name to its errors.
 */
#include "content/LocalizedItemData.h"

#include "content/GenericJsonReader.h"

std::optional<std::vector<LocalizedItemData>> LocalizedItemData::ParseList(const std::string& text,
                                                                           const std::string& file,
                                                                           std::string& error) {
  GenericJsonTable table = GenericJsonReader::Read(text);
  if (!table.Ok()) {
    error = table.failedRow >= 0 ? file + ": row " + std::to_string(table.failedRow) + ": not an object"
                                 : file + ": " + table.error;
    return std::nullopt;
  }
  std::vector<LocalizedItemData> rows;
  rows.reserve(table.rows.size());
  // Numbers arrive as text, so an id of 12 becomes "12". Rows without an id and repeated ids are
  // kept, in file order.
  for (const auto& r : table.rows) rows.push_back({RowText(r, "id"), RowText(r, "content")});
  return rows;
}
