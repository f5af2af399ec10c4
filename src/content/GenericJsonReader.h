#pragma once
// The generic table reader: a top-level JSON array of objects, each object read
// as a map from key to the value's text. Callers parse the text as they need it,
// so a number may be given as a JSON number or as a numeric string alike.
//
// Value texts follow the original game's runtime, where every value was turned
// into text with its own ToString: 12 -> "12", 12.0 -> "12", 1.5 -> "1.5",
// "12" -> "12", true -> "True", false -> "False", null -> "". A nested object or
// array keeps its compact JSON text.
//
// A table that does not parse (a number outside the double range and nesting
// deeper than engine::kMaxJsonDepth count as not parsing), is not an array, or
// holds an element that is not an object is rejected whole: the result then has no rows, so a half-read table
// can never be used by mistake.
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

/// One object of a generic table: key -> the value's text.
using GenericJsonRow = std::map<std::string, std::string, std::less<>>;

/// The outcome of reading a generic table.
struct GenericJsonTable {
  /// True when the text parsed and its top level is an array.
  bool isArray = false;
  /// The rows, in array order; empty whenever the read failed.
  std::vector<GenericJsonRow> rows;
  /// Index of the first element that is not an object, or -1.
  int failedRow = -1;
  /// Why the read failed ("" when it did not): parse error, not an array, or the bad row.
  std::string error;

  /// Whether the whole table was read.
  bool Ok() const { return isArray && failedRow < 0; }
};

/// Reads generic tables and parses value texts the way the game's tables expect.
class GenericJsonReader {
 public:
  /// Reads a top-level array of objects.
  static GenericJsonTable Read(std::string_view text);
  /// The text form of one JSON value (see the rules at the top of this file).
  static std::string ValueText(const nlohmann::ordered_json& value);
  /// A 32-bit integer from text: optional surrounding blanks and sign, decimal digits only.
  static std::optional<int> ParseInt(std::string_view text);
  /// A float from text: optional surrounding blanks, a decimal or exponent form within the float range; no "nan" or
  /// "inf".
  static std::optional<float> ParseFloat(std::string_view text);
  /// A boolean from text: "true" or "false" in any letter case, optional surrounding blanks.
  static std::optional<bool> ParseBool(std::string_view text);
};

/// The row's text for key, or "" when the key is absent.
std::string RowText(const GenericJsonRow& row, std::string_view key);
/// Whether the row has the key at all.
bool RowHas(const GenericJsonRow& row, std::string_view key);
/// The row's value for key as a 32-bit integer; nullopt when absent or not an integer.
std::optional<int> RowInt(const GenericJsonRow& row, std::string_view key);
