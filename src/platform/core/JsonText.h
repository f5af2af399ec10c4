#pragma once
// The one way every reader turns outside text into JSON. It never throws: a
// syntax error, a number outside the double range ("1e400") or a value nested
// deeper than the limit all come back as false with one message. The nesting
// limit is checked in one pass over the text before it is parsed, so a hostile
// text of 100,000 brackets is never built; what a reader then walks (and
// prints with dump(), which recurses) is at most kMaxJsonDepth levels deep.
#include <cmath>
#include <limits>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

/// Deepest nesting of arrays and objects any reader accepts (the shipped files use about a tenth of it).
inline constexpr int kMaxJsonDepth = 128;

/// Parses text; false with a message ("not valid JSON: ..." or "nested deeper than N levels").
bool ParseJson(std::string_view text, nlohmann::json& out, std::string& error, int maxDepth = kMaxJsonDepth);
/// The same for a value whose objects keep their keys in file order.
bool ParseJson(std::string_view text, nlohmann::ordered_json& out, std::string& error, int maxDepth = kMaxJsonDepth);

/// Whether a number read from outside can become a float without overflowing (finite and within range).
inline bool FitsFloat(double d) {
  return std::isfinite(d) && std::fabs(d) <= static_cast<double>(std::numeric_limits<float>::max());
}

}  // namespace engine
