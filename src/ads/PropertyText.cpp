/*
 * Builds JSON by appending to a single string: Write walks the properties, AppendString writes
 * each key and AppendValue each value, going back to AppendString for texts and enumeration names.
 * Strings are decoded from UTF-8 one character at a time and written again in printable ASCII.
 */
#include "ads/PropertyText.h"

#include <charconv>
#include <cmath>
#include <cstdint>

namespace {

constexpr char kHex[] = "0123456789abcdef";

void AppendUnit(std::string& out, uint32_t unit) {
  out += "\\u";
  for (int shift = 12; shift >= 0; shift -= 4) out += kHex[(unit >> shift) & 0xF];
}

// Decodes one UTF-8 character at text[i], advancing i; U+FFFD for a malformed sequence (one byte skipped).
uint32_t NextCodePoint(std::string_view text, size_t& i) {
  auto byte = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
  unsigned char b0 = byte(i);
  if (b0 < 0x80) {
    ++i;
    return b0;
  }
  int length = b0 >= 0xF0 && b0 <= 0xF4 ? 4 : b0 >= 0xE0 ? 3 : b0 >= 0xC2 && b0 <= 0xDF ? 2 : 0;
  // Checked before the loop below reads the following bytes, so a character cut off at the end of
  // the text never reads past it.
  if (length == 0 || i + length > text.size()) {
    ++i;
    return 0xFFFD;
  }
  // The shifted mask keeps the lead byte's own bits: 0x1F for length 2, 0x0F for 3, 0x07 for 4.
  // For 0xC3 0xA9 that is 0x03, then (0x03 << 6) | 0x29 = 0xE9.
  uint32_t cp = b0 & (0x7F >> length);
  for (int k = 1; k < length; ++k) {
    unsigned char b = byte(i + k);
    if ((b & 0xC0) != 0x80) {
      // Only the lead byte is skipped, so a good character right after a broken start is still
      // decoded.
      ++i;
      return 0xFFFD;
    }
    cp = (cp << 6) | (b & 0x3F);
  }
  bool overlong = (length == 3 && cp < 0x800) || (length == 4 && cp < 0x10000);
  if (overlong || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
    ++i;
    return 0xFFFD;
  }
  i += length;
  return cp;
}

}  // namespace

void PropertyText::AppendString(std::string& out, std::string_view utf8) {
  out += '"';
  for (size_t i = 0; i < utf8.size();) {
    uint32_t cp = NextCodePoint(utf8, i);
    switch (cp) {
      case '"':
        out += "\\\"";
        // Leaves the switch and goes on with the loop's next character, past the plain output
        // below.
        continue;
      case '\\':
        out += "\\\\";
        continue;
      case '\b':
        out += "\\b";
        continue;
      case '\f':
        out += "\\f";
        continue;
      case '\n':
        out += "\\n";
        continue;
      case '\r':
        out += "\\r";
        continue;
      case '\t':
        out += "\\t";
        continue;
      default:
        break;
    }
    if (cp >= 32 && cp <= 126) {
      out += static_cast<char>(cp);
    } else if (cp >= 0x10000) {
      cp -= 0x10000;
      AppendUnit(out, 0xD800 + (cp >> 10));
      AppendUnit(out, 0xDC00 + (cp & 0x3FF));
    } else {
      AppendUnit(out, cp);
    }
  }
  out += '"';
}

void PropertyText::AppendValue(std::string& out, const PropValue& value) {
  const auto& v = value.Value();
  if (auto* s = std::get_if<std::string>(&v)) {
    AppendString(out, *s);
  } else if (auto* b = std::get_if<bool>(&v)) {
    out += *b ? "true" : "false";
  } else if (auto* i = std::get_if<long long>(&v)) {
    out += std::to_string(*i);
  } else if (auto* d = std::get_if<double>(&v)) {
    if (!std::isfinite(*d)) {
      out += "null";
      return;
    }
    char buf[32];
    // Gives the shortest digits that read back as the same double, whatever the locale; it writes
    // no terminating zero, hence the append up to res.ptr.
    auto res = std::to_chars(buf, buf + sizeof(buf), *d);
    out.append(buf, res.ptr);
  } else if (auto* e = std::get_if<EnumName>(&v)) {
    AppendString(out, e->name);
  }
}

std::string PropertyText::Write(const std::optional<EventProps>& props) {
  // Only absent properties give null; a list that is present but empty gives {}.
  if (!props) return "null";
  std::string out = "{";
  bool first = true;
  for (const auto& [key, value] : *props) {
    if (!first) out += ',';
    first = false;
    AppendString(out, key);
    out += ':';
    AppendValue(out, value);
  }
  out += '}';
  return out;
}
