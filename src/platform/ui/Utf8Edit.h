#pragma once
// UTF-8 helpers for editing typed text character by character: a character
// is one code point, whatever its number of bytes.
#include <string>
#include <string_view>

namespace engine {

/// Number of code points in valid UTF-8 (a stray byte counts as one).
int Utf8Length(std::string_view s);
/// Removes the last code point (a stray last byte alone); false when s was empty.
bool Utf8PopBack(std::string& s);
/// The first n code points of s.
std::string_view Utf8Prefix(std::string_view s, int n);
/// s with invalid sequences and control characters (tabs and line breaks included) removed.
std::string Utf8CleanLine(std::string_view s);

}  // namespace engine
