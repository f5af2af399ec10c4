/*
 * Reads an SVG's size from the text of its opening tag without a full XML parse. Parse cuts out
 * the tag, Attribute picks quoted values from it and Length turns them into numbers; width and
 * height must both be usable, or the viewBox decides.
 */
#include "platform/resources/SvgSize.h"

#include <cstdlib>
#include <string>

namespace engine {

namespace {
// The value of attribute name inside the tag text, or empty.
std::string_view Attribute(std::string_view tag, std::string_view name) {
  size_t pos = 0;
  while ((pos = tag.find(name, pos)) != std::string_view::npos) {
    // Requires white space before the name, so the width in stroke-width is passed over.
    bool startsWord =
        pos > 0 && (tag[pos - 1] == ' ' || tag[pos - 1] == '\n' || tag[pos - 1] == '\t' || tag[pos - 1] == '\r');
    size_t p = pos + name.size();
    while (p < tag.size() && tag[p] == ' ') ++p;
    if (startsWord && p < tag.size() && tag[p] == '=') {
      ++p;
      while (p < tag.size() && tag[p] == ' ') ++p;
      if (p < tag.size() && (tag[p] == '"' || tag[p] == '\'')) {
        char quote = tag[p];
        size_t end = tag.find(quote, p + 1);
        if (end != std::string_view::npos) return tag.substr(p + 1, end - p - 1);
      }
      return {};
    }
    pos = p;
  }
  return {};
}

// A positive length in user units ("96", "96px", "96.5"); percentages and other units are refused.
std::optional<float> Length(std::string_view v) {
  std::string s(v);
  char* end = nullptr;
  float f = std::strtof(s.c_str(), &end);
  if (end == s.c_str() || f <= 0) return std::nullopt;
  // Whatever strtof left over decides: "96px" leaves "px" and passes, "50%" leaves "%" and is
  // refused.
  std::string_view rest(end);
  if (!rest.empty() && rest != "px") return std::nullopt;
  return f;
}
}  // namespace

std::optional<Vec2> SvgSize::Parse(std::string_view text) {
  size_t start = text.find("<svg");
  if (start == std::string_view::npos) return std::nullopt;
  size_t end = text.find('>', start);
  if (end == std::string_view::npos) return std::nullopt;
  std::string_view tag = text.substr(start + 4, end - start - 4);
  auto w = Length(Attribute(tag, "width"));
  auto h = Length(Attribute(tag, "height"));
  if (w && h) return Vec2{*w, *h};
  // For "0 0 24 16" the loop fills v with 0, 0, 24, 16 and the result is 24 by 16; a missing
  // viewBox fails at the first number.
  std::string box(Attribute(tag, "viewBox"));
  float v[4];
  const char* p = box.c_str();
  for (float& f : v) {
    char* next = nullptr;
    f = std::strtof(p, &next);
    if (next == p) return std::nullopt;
    p = next;
    while (*p == ',' || *p == ' ') ++p;
  }
  if (v[2] <= 0 || v[3] <= 0) return std::nullopt;
  return Vec2{v[2], v[3]};
}

}  // namespace engine
