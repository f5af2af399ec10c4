#include "platform/core/JsonText.h"

namespace engine {
namespace {

// The parser quotes the text it stopped at, which may be a hostile number of any length.
std::string Shortened(std::string_view message) {
  constexpr size_t kMost = 200;
  if (message.size() <= kMost) return std::string(message);
  return std::string(message.substr(0, kMost)) + "... (" + std::to_string(message.size() - kMost) + " more characters)";
}

// Whether the text's brackets, outside strings, ever nest deeper than maxDepth. For text that parses,
// this is exactly the nesting of its value; for text that does not, the parser stops no deeper than
// the brackets seen so far. One pass, no allocation: a hostile text is refused before anything is built.
// (The library's own depth callback rescans a container's elements at each close, which is quadratic.)
bool NestsDeeperThan(std::string_view text, int maxDepth) {
  int depth = 0;
  bool inString = false;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (inString) {
      if (c == '\\')
        ++i;
      else if (c == '"')
        inString = false;
    } else if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      if (++depth > maxDepth) return true;
    } else if (c == ']' || c == '}') {
      --depth;
    }
  }
  return false;
}

template <class Json>
bool Parse(std::string_view text, Json& out, std::string& error, int maxDepth) {
  out = Json(nlohmann::json::value_t::discarded);
  if (NestsDeeperThan(text, maxDepth)) {
    error = "nested deeper than " + std::to_string(maxDepth) + " levels";
    return false;
  }
  try {
    out = Json::parse(text.begin(), text.end());
  } catch (const nlohmann::json::exception& e) {
    // Syntax errors and numbers out of range alike; the message carries the place.
    out = Json(nlohmann::json::value_t::discarded);
    error = std::string("not valid JSON: ") + Shortened(e.what());
    return false;
  }
  return true;
}

}  // namespace

bool ParseJson(std::string_view text, nlohmann::json& out, std::string& error, int maxDepth) {
  return Parse(text, out, error, maxDepth);
}

bool ParseJson(std::string_view text, nlohmann::ordered_json& out, std::string& error, int maxDepth) {
  return Parse(text, out, error, maxDepth);
}

}  // namespace engine
