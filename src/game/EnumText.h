#pragma once
// Names of the game's enumerations. The names are used verbatim inside
// preference keys, text ids and analytics properties, so every enumeration
// keeps its names in one table indexed by value (values run from 0 without gaps).
// An enumeration that specialises EnumNames gets ToString and ParseEnum from here.
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

/// The name of e from its table; a value outside the table is written as its number.
template <class E, size_t N>
std::string EnumText(E e, const std::array<std::string_view, N>& names) {
  auto value = static_cast<long long>(static_cast<std::underlying_type_t<E>>(e));
  if (value >= 0 && static_cast<size_t>(value) < N) return std::string(names[static_cast<size_t>(value)]);
  return std::to_string(value);
}

/// The enumerator whose name is exactly text (case matters); nullopt for any other text.
template <class E, size_t N>
std::optional<E> EnumParse(std::string_view text, const std::array<std::string_view, N>& names) {
  for (size_t i = 0; i < N; ++i)
    if (names[i] == text) return static_cast<E>(i);
  return std::nullopt;
}

/// The name table of an enumeration: specialised next to the enumeration with a
/// `static constexpr std::array<std::string_view, N> names`, indexed by value.
template <class E>
struct EnumNames {};

/// An enumeration with a name table.
template <class E>
concept NamedEnum = std::is_enum_v<E> && requires {
  EnumNames<E>::names;
};

/// The name of e (a value outside the table is written as its number).
template <NamedEnum E>
std::string ToString(E e) {
  return EnumText(e, EnumNames<E>::names);
}

/// The enumerator of E named exactly text (case matters), or nullopt.
template <NamedEnum E>
std::optional<E> ParseEnum(std::string_view text) {
  return EnumParse<E>(text, EnumNames<E>::names);
}
