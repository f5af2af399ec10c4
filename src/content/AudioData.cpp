/*
 * Turns the audio sheet's text into rows, stopping at the first broken one so that a caller gets
 * the whole sheet or an error, not part of it.
 */
#include "content/AudioData.h"

#include "content/FieldJsonReader.h"
#include "platform/core/JsonText.h"

std::optional<std::vector<AudioData>> AudioData::ParseList(const std::string& text, const std::string& file,
                                                           std::string& error) {
  std::vector<AudioData> rows;
  if (text.find_first_not_of(" \t\r\n") == std::string::npos) return rows;
  FieldJsonReader::Json j;
  std::string why;
  // The assignment binds tighter than the comma, so error is filled first and nullopt is what gets
  // returned.
  if (!engine::ParseJson(text, j, why)) return error = file + ": " + why, std::nullopt;
  if (!j.is_array()) return error = file + ": needs a list of sounds", std::nullopt;
  for (size_t i = 0; i < j.size(); ++i) {
    std::string where = file + ": row " + std::to_string(i) + ": ";
    if (!j[i].is_object()) return error = where + "a row must be an object", std::nullopt;
    AudioData row;
    // A fresh reader per row keeps its error tied to the row index in the message.
    FieldJsonReader reader;
    reader.Get(j[i], "name", row.name);
    reader.Get(j[i], "resourceName", row.resourceName);
    reader.Get(j[i], "type", row.type);
    if (!reader.Ok()) return error = where + reader.Error(), std::nullopt;
    rows.push_back(std::move(row));
  }
  return rows;
}
