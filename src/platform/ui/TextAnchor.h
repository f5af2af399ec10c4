#pragma once
// Where text sits inside its rect, with Unity's names.
#include <optional>
#include <string_view>

namespace engine {

/// Text alignment: vertical position, then horizontal.
enum class TextAnchor {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight
};

/// The anchor named name ("MiddleCenter"), or nullopt.
std::optional<TextAnchor> ParseTextAnchor(std::string_view name);
/// 0 for left, 0.5 for centre, 1 for right.
float HorizontalFraction(TextAnchor a);
/// 0 for upper, 0.5 for middle, 1 for lower.
float VerticalFraction(TextAnchor a);

}  // namespace engine
