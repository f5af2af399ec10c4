/*
 * Builds a test name from arbitrary text in one left-to-right pass, collapsing separators into
 * single underscores and dropping any left at the end.
 */
#include "support/ParamNames.h"

#include <cctype>

namespace testnames {

std::string Clean(std::string_view text) {
  std::string out;
  auto isDigit = [&](size_t i) { return i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); };
  auto gap = [&] {
    if (!out.empty() && out.back() != '_') out += '_';
  };
  for (size_t i = 0; i < text.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    if (std::isalnum(c)) {
      out += static_cast<char>(c);
    } else if (c == '"' || c == '\'') {
      continue;
    } else if ((c == '-' || c == '+') && !(i > 0 && std::isalnum(static_cast<unsigned char>(text[i - 1])))) {
      // A sign, not a hyphen.
      gap();
      // "-1.5" gives "minus1p5", while "3-4" gives "3_4" because the dash follows a digit.
      out += c == '-' ? "minus" : "plus";
    } else if (c == '.' && i > 0 && isDigit(i - 1) && isDigit(i + 1)) {
      out += 'p';
    } else {
      gap();
    }
  }
  while (!out.empty() && out.back() == '_') out.pop_back();
  // GoogleTest rejects an empty name, which text such as "..." would otherwise give.
  return out.empty() ? "empty" : out;
}

}  // namespace testnames
