#pragma once
// The outcome of a loader operation that can fail. Nothing is thrown across the
// frame loop, so a failed request comes back as a result carrying the error
// text instead of failing the awaiting routine.
#include <optional>
#include <string>

namespace nimbo::Common {

/// Either the loaded value, or the reason it could not be loaded.
template <class T>
struct LoadResult {
  /// The content; empty when the request failed.
  std::optional<T> value;
  /// The request's error text; empty on success.
  std::string error;

  /// Whether the value arrived.
  bool Ok() const { return value.has_value(); }
};

}  // namespace nimbo::Common
