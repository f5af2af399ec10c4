#pragma once
// Included first in every file of the browser build: what Emscripten 3.1.6's C++ library lacks of C++20
// and the game uses, taken from the compiler's own built-ins.
#ifdef __cplusplus
#include <bit>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <system_error>
#include <type_traits>
#ifndef __cpp_lib_bit_cast
namespace std {
template <class To, class From>
requires(sizeof(To) == sizeof(From) && is_trivially_copyable_v<To> && is_trivially_copyable_v<From>) constexpr To
    bit_cast(const From& from) noexcept {
  return __builtin_bit_cast(To, from);
}
}  // namespace std
#endif

#ifndef __cpp_lib_to_chars
// Floating-point <charconv>: the shortest text that reads back to the same value, chosen between plain
// and exponent notation as the standard's to_chars does, and its reader (no leading '+' or space).
namespace mt_web_charconv {
template <class F>
inline F Read(const char* s, char** end) {
  if constexpr (sizeof(F) == sizeof(float))
    return std::strtof(s, end);
  else
    return std::strtod(s, end);
}

template <class F>
std::to_chars_result ToChars(char* first, char* last, F value) {
  char buf[64];
  int n = 0;
  if (std::isnan(value)) {
    n = std::snprintf(buf, sizeof buf, "%s", std::signbit(value) ? "-nan" : "nan");
  } else if (std::isinf(value)) {
    n = std::snprintf(buf, sizeof buf, "%s", value < 0 ? "-inf" : "inf");
  } else if (value == 0) {
    n = std::snprintf(buf, sizeof buf, "%s", std::signbit(value) ? "-0" : "0");
  } else {
    // The fewest significant digits that read back exactly.
    char sci[64];
    for (int precision = 0; precision < 17; ++precision) {
      std::snprintf(sci, sizeof sci, "%.*e", precision, static_cast<double>(value));
      if (Read<F>(sci, nullptr) == value) break;
    }
    // sci is "-d.ddde+XX": split it into its digits and exponent.
    const char* p = sci;
    bool negative = *p == '-';
    if (negative) ++p;
    std::string digits;
    while (*p && *p != 'e') {
      if (*p != '.') digits += *p;
      ++p;
    }
    int exponent = std::atoi(p + 1);
    while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
    std::string scientific = digits.substr(0, 1);
    if (digits.size() > 1) scientific += "." + digits.substr(1);
    char e[16];
    std::snprintf(e, sizeof e, "e%c%02d", exponent < 0 ? '-' : '+', exponent < 0 ? -exponent : exponent);
    scientific += e;
    std::string plain;
    int point = exponent + 1;  // digits before the decimal point
    if (point <= 0) {
      plain = "0." + std::string(static_cast<size_t>(-point), '0') + digits;
    } else if (static_cast<size_t>(point) >= digits.size()) {
      plain = digits + std::string(static_cast<size_t>(point) - digits.size(), '0');
    } else {
      plain = digits.substr(0, static_cast<size_t>(point)) + "." + digits.substr(static_cast<size_t>(point));
    }
    const std::string& best = plain.size() <= scientific.size() ? plain : scientific;
    n = std::snprintf(buf, sizeof buf, "%s%s", negative ? "-" : "", best.c_str());
  }
  if (n < 0 || n > last - first) return {last, std::errc::value_too_large};
  std::memcpy(first, buf, static_cast<size_t>(n));
  return {first + n, std::errc()};
}

// The length of the longest prefix that is a number as from_chars reads it; 0 when none.
inline size_t Match(const char* s, const char* end) {
  const char* p = s;
  if (p < end && *p == '-') ++p;
  auto word = [&](const char* w) {
    size_t n = std::strlen(w);
    if (static_cast<size_t>(end - p) < n) return false;
    for (size_t i = 0; i < n; ++i)
      if ((p[i] | 0x20) != w[i]) return false;
    return true;
  };
  if (word("infinity")) return static_cast<size_t>(p + 8 - s);
  if (word("inf") || word("nan")) return static_cast<size_t>(p + 3 - s);
  const char* digitsStart = p;
  while (p < end && *p >= '0' && *p <= '9') ++p;
  bool any = p > digitsStart;
  if (p < end && *p == '.') {
    const char* fraction = ++p;
    while (p < end && *p >= '0' && *p <= '9') ++p;
    any = any || p > fraction;
    if (!any) return 0;
  }
  if (!any) return 0;
  if (p < end && (*p == 'e' || *p == 'E')) {
    const char* q = p + 1;
    if (q < end && (*q == '+' || *q == '-')) ++q;
    const char* expDigits = q;
    while (q < end && *q >= '0' && *q <= '9') ++q;
    if (q > expDigits) p = q;
  }
  return static_cast<size_t>(p - s);
}

template <class F>
std::from_chars_result FromChars(const char* first, const char* last, F& value) {
  size_t n = Match(first, last);
  if (n == 0) return {first, std::errc::invalid_argument};
  std::string text(first, n);
  errno = 0;
  F read = Read<F>(text.c_str(), nullptr);
  if (errno == ERANGE && (std::isinf(read) || read == 0)) return {first + n, std::errc::result_out_of_range};
  value = read;
  return {first + n, std::errc()};
}
}  // namespace mt_web_charconv

namespace std {
inline to_chars_result to_chars(char* first, char* last, double value) {
  return mt_web_charconv::ToChars(first, last, value);
}
inline to_chars_result to_chars(char* first, char* last, float value) {
  return mt_web_charconv::ToChars(first, last, value);
}
inline from_chars_result from_chars(const char* first, const char* last, double& value,
                                    chars_format = chars_format::general) {
  return mt_web_charconv::FromChars(first, last, value);
}
inline from_chars_result from_chars(const char* first, const char* last, float& value,
                                    chars_format = chars_format::general) {
  return mt_web_charconv::FromChars(first, last, value);
}
}  // namespace std
#endif
#endif
