/*
 * Flattens a JSON array of objects into rows of text and parses such text back into numbers and
 * booleans. Read runs the members of an object through ValueText, so the source type is gone once
 * a row exists. Callers then fetch a text with RowText or RowInt and choose the type themselves.
 * The Parse methods trim blanks first and answer nullopt unless the whole remaining text fits the
 * type.
 */
#include "content/GenericJsonReader.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "platform/core/JsonText.h"

namespace {

std::string_view Trim(std::string_view s) {
  auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
  while (!s.empty() && blank(s.front())) s.remove_prefix(1);
  while (!s.empty() && blank(s.back())) s.remove_suffix(1);
  return s;
}

std::string DoubleText(double v) {
  // The shortest text that reads back as the same number: 12.0 -> "12", 0.1 -> "0.1".
  char buf[64];
  // The shortest form of a double takes far fewer than 64 characters, so the call cannot run out
  // of room. It may be an exponent form: 1e20 gives "1e+20", which ParseFloat reads.
  auto res = std::to_chars(buf, buf + sizeof buf, v);
  return std::string(buf, res.ptr);
}

}  // namespace

std::string GenericJsonReader::ValueText(const nlohmann::ordered_json& value) {
  using T = nlohmann::ordered_json::value_t;
  switch (value.type()) {
    case T::null:
    case T::discarded:
      return {};
    case T::string:
      // Taken directly, since dump() would add quotes and escapes to the string.
      return value.get_ref<const std::string&>();
    case T::boolean:
      return value.get<bool>() ? "True" : "False";
    case T::number_integer:
      return std::to_string(value.get<long long>());
    case T::number_unsigned:
      return std::to_string(value.get<unsigned long long>());
    case T::number_float:
      return DoubleText(value.get<double>());
    default:
      return value.dump();
  }
}

GenericJsonTable GenericJsonReader::Read(std::string_view text) {
  GenericJsonTable out;
  nlohmann::ordered_json doc;
  // Syntax errors, numbers out of range and too deep nesting all end here, with the parser's place.
  if (!engine::ParseJson(text, doc, out.error)) return out;
  if (!doc.is_array()) {
    out.error = "the top level is not an array";
    return out;
  }
  // Set before the rows are read, so from here on failedRow alone decides Ok(). An empty array is
  // a success with no rows, while [{"id":"a"}, 5] ends with failedRow 1 and no rows.
  out.isArray = true;
  out.rows.reserve(doc.size());
  for (size_t i = 0; i < doc.size(); ++i) {
    const auto& element = doc[i];
    if (!element.is_object()) {
      out.failedRow = static_cast<int>(i);
      out.error = "[" + std::to_string(i) + "] is not an object";
      out.rows.clear();
      return out;
    }
    GenericJsonRow row;
    for (const auto& [key, value] : element.items()) row[key] = ValueText(value);
    out.rows.push_back(std::move(row));
  }
  return out;
}

std::optional<int> GenericJsonReader::ParseInt(std::string_view text) {
  std::string_view s = Trim(text);
  bool negative = false;
  if (!s.empty() && (s.front() == '+' || s.front() == '-')) {
    negative = s.front() == '-';
    s.remove_prefix(1);
  }
  if (s.empty()) return std::nullopt;
  long long value = 0;
  for (char c : s) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
    // Stops long digit runs before value can overflow. The limit is one above the int maximum
    // because the sign is applied later: 2147483648 passes here, then is accepted with a minus and
    // refused without one.
    if (value > static_cast<long long>(std::numeric_limits<int>::max()) + 1) return std::nullopt;
  }
  if (negative) value = -value;
  if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) return std::nullopt;
  return static_cast<int>(value);
}

std::optional<float> GenericJsonReader::ParseFloat(std::string_view text) {
  std::string_view s = Trim(text);
  // std::from_chars takes a leading minus but not a plus, so the plus is removed here.
  if (!s.empty() && s.front() == '+') s.remove_prefix(1);
  if (s.empty()) return std::nullopt;
  double value = 0;
  auto res = std::from_chars(s.data(), s.data() + s.size(), value, std::chars_format::general);
  // A value beyond the float range would turn into infinity (and the cast is undefined), so it is refused too.
  if (res.ec != std::errc() || res.ptr != s.data() + s.size() || !engine::FitsFloat(value)) return std::nullopt;
  return static_cast<float>(value);
}

std::optional<bool> GenericJsonReader::ParseBool(std::string_view text) {
  std::string_view s = Trim(text);
  // Only a is lowered, so b must be given in lower case. The "True" that ValueText writes matches
  // "true" this way.
  auto equalsIgnoringCase = [](std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
      char c = a[i];
      if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
      if (c != b[i]) return false;
    }
    return true;
  };
  if (equalsIgnoringCase(s, "true")) return true;
  if (equalsIgnoringCase(s, "false")) return false;
  return std::nullopt;
}

std::string RowText(const GenericJsonRow& row, std::string_view key) {
  // An absent key and an empty value both give ""; RowHas tells them apart.
  auto it = row.find(key);
  return it == row.end() ? std::string() : it->second;
}

bool RowHas(const GenericJsonRow& row, std::string_view key) {
  return row.find(key) != row.end();
}

std::optional<int> RowInt(const GenericJsonRow& row, std::string_view key) {
  auto it = row.find(key);
  if (it == row.end()) return std::nullopt;
  return GenericJsonReader::ParseInt(it->second);
}
