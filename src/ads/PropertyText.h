#pragma once
// The compact JSON text in which properties reach the analytics SDK: an object
// with the keys in insertion order and no spaces; strings quoted with \" \\ \b
// \f \n \r \t escaped and every UTF-16 unit outside 32..126 written as \u and
// four lower-case hex digits (UTF-8 input is decoded; characters beyond the
// basic plane become a surrogate pair; malformed bytes become U+FFFD);
// booleans true/false; integers and doubles as numbers (a double that is not
// finite as null); enumeration values as their names; no properties at all as null.
#include <optional>
#include <string>
#include <string_view>

#include "ads/EventProps.h"

/// Writer of property texts.
class PropertyText {
 public:
  /// The property text of props; "null" when there are none.
  static std::string Write(const std::optional<EventProps>& props);
  /// Appends one value as JSON.
  static void AppendValue(std::string& out, const PropValue& value);
  /// Appends a quoted, escaped string.
  static void AppendString(std::string& out, std::string_view utf8);
};
