#pragma once
// The document size of an SVG, read from the root element's width and height
// (numbers, "px" allowed) or, without them, from its viewBox. Knowing it
// without rasterising lets a picture be rasterised once, at the size it is drawn.
#include <optional>
#include <string_view>

#include "platform/core/Math.h"

namespace engine {

/// Reads the size of an SVG document.
class SvgSize {
 public:
  /// The size in user units, or nullopt when the text has no usable <svg> size.
  static std::optional<Vec2> Parse(std::string_view svgText);
};

}  // namespace engine
