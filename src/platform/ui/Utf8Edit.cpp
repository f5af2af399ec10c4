#include "platform/ui/Utf8Edit.h"

namespace engine {

namespace {
// Length of the sequence a lead byte starts, 0 for a byte that cannot lead.
int SequenceLength(unsigned char b) {
  if (b < 0x80) return 1;
  if (b >= 0xC2 && b <= 0xDF) return 2;
  if (b >= 0xE0 && b <= 0xEF) return 3;
  if (b >= 0xF0 && b <= 0xF4) return 4;
  return 0;
}
bool IsContinuation(unsigned char b) {
  return (b & 0xC0) == 0x80;
}

// Length of the valid sequence at s[i], 0 when it is not one.
int ValidAt(std::string_view s, size_t i) {
  auto b0 = static_cast<unsigned char>(s[i]);
  int n = SequenceLength(b0);
  if (n == 0 || i + static_cast<size_t>(n) > s.size()) return 0;
  for (int k = 1; k < n; ++k)
    if (!IsContinuation(static_cast<unsigned char>(s[i + static_cast<size_t>(k)]))) return 0;
  if (n >= 3) {
    auto b1 = static_cast<unsigned char>(s[i + 1]);
    if (b0 == 0xE0 && b1 < 0xA0) return 0;   // overlong
    if (b0 == 0xED && b1 >= 0xA0) return 0;  // surrogates
    if (b0 == 0xF0 && b1 < 0x90) return 0;   // overlong
    if (b0 == 0xF4 && b1 >= 0x90) return 0;  // beyond U+10FFFF
  }
  return n;
}

// Bytes of the code point (or stray byte) at i.
size_t StepAt(std::string_view s, size_t i) {
  int n = ValidAt(s, i);
  return n > 0 ? static_cast<size_t>(n) : 1;
}
}  // namespace

int Utf8Length(std::string_view s) {
  int count = 0;
  for (size_t i = 0; i < s.size(); i += StepAt(s, i)) ++count;
  return count;
}

bool Utf8PopBack(std::string& s) {
  if (s.empty()) return false;
  size_t start = s.size() - 1;
  while (start > 0 && s.size() - start < 4 && IsContinuation(static_cast<unsigned char>(s[start]))) --start;
  // Only a well-formed last character goes whole; otherwise just the stray byte.
  if (static_cast<size_t>(ValidAt(s, start)) == s.size() - start)
    s.erase(start);
  else
    s.pop_back();
  return true;
}

std::string_view Utf8Prefix(std::string_view s, int n) {
  size_t i = 0;
  for (int k = 0; k < n && i < s.size(); ++k) i += StepAt(s, i);
  return s.substr(0, i);
}

std::string Utf8CleanLine(std::string_view s) {
  std::string out;
  out.reserve(s.size());
  for (size_t i = 0; i < s.size();) {
    int n = ValidAt(s, i);
    if (n == 0) {
      ++i;
      continue;
    }
    auto b = static_cast<unsigned char>(s[i]);
    bool control = n == 1 && (b < 0x20 || b == 0x7F);
    if (!control) out.append(s.substr(i, static_cast<size_t>(n)));
    i += static_cast<size_t>(n);
  }
  return out;
}

}  // namespace engine
