#pragma once
// Event and user properties as the game hands them to analytics: keys in the
// order they were added, values that are strings, booleans, integers, doubles
// or enumeration values (which travel as their names).
#include <concepts>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

/// An enumeration value carried by its name, e.g. EnumName{"fupo"}.
struct EnumName {
  /// The enumerator's name.
  std::string name;
};

/// One property value.
class PropValue {
 public:
  /// What the value holds.
  using Variant = std::variant<std::string, bool, long long, double, EnumName>;

  /// A string.
  PropValue(std::string s) : value(std::move(s)) {}
  /// A string from a literal (never a boolean).
  PropValue(const char* s) : value(std::string(s ? s : "")) {}
  /// A string from a view.
  PropValue(std::string_view s) : value(std::string(s)) {}
  /// A boolean.
  PropValue(bool b) : value(b) {}
  /// An integer of any width.
  template <std::integral I>
  requires(!std::same_as<I, bool>) PropValue(I i) : value(static_cast<long long>(i)) {}
  /// A double (floats widen).
  PropValue(double d) : value(d) {}
  /// An enumeration value by name.
  PropValue(EnumName e) : value(std::move(e)) {}
  /// An enumeration value of a game enumeration that has a ToString.
  template <class E>
  requires std::is_enum_v<E> && requires(E e) {
    { ToString(e) } -> std::convertible_to<std::string>;
  }
  PropValue(E e) : value(EnumName{ToString(e)}) {}

  /// The held value.
  const Variant& Value() const { return value; }

 private:
  Variant value;
};

/// Properties in insertion order.
using EventProps = std::vector<std::pair<std::string, PropValue>>;
