#pragma once
// A picture in a UI rect, tinted by its colour. With no sprite it fills the
// rect with its colour, which serves for backgrounds and dimming panels. A fill
// shows only part of the picture: from the left (Horizontal) or from the
// bottom (Vertical), for progress bars and timers.
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "platform/core/Math.h"
#include "platform/ui/Graphic.h"

namespace engine {

/// How fillAmount cuts the picture.
enum class FillMethod { None, Horizontal, Vertical };

/// A UI picture or flat rectangle.
class Image : public Graphic {
 public:
  /// Picture resource path ("images/splash/background"); empty draws a flat rectangle.
  std::string sprite;
  /// Part of the picture shown, 0..1, when fillMethod is not None.
  float fillAmount = 1;
  FillMethod fillMethod = FillMethod::None;
  /// Fits the picture inside the rect without stretching it, centred.
  bool preserveAspect = false;

  /// Destination (canvas) and source (uv, lower-left origin) of a filled picture.
  struct Quad {
    Rect dst;
    Rect uv;
  };
  /// The part of dst a fill shows, and the matching part of the picture; fillAmount is clamped to 0..1.
  static Quad FillQuad(Rect dst, float fillAmount, FillMethod method);
  /// The largest rect of the picture's proportions inside dst, centred.
  static Rect FitAspect(Rect dst, Vec2 pictureSize);
  /// The fill method named name ("Horizontal", "Vertical", "None"), or nullopt.
  static std::optional<FillMethod> ParseFillMethod(std::string_view name);

  /// Draws the picture (or the flat rectangle) into the node's rect.
  void Draw(RenderContext& rc) override;
  /// Reads sprite, color, fillAmount, fillMethod, preserveAspect and raycastTarget.
  void Read(const nlohmann::json& fields, ReadContext& ctx) override;
  /// Writes the sprite and fill for the developer dump.
  void Describe(nlohmann::json& out) const override;
};

}  // namespace engine
