#pragma once
// The root of a UI tree. The canvas is laid out on a fixed reference size
// (1440 x 2560 portrait) and scaled uniformly to fit the output, centred, with
// bars on the sides that do not fit. Canvas units have their origin at the
// lower-left and y up; screen pixels are SDL's, top-left and y down.
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace engine {

class Graphic;

/// A UI root: maps canvas units to screen pixels and lists what it draws.
class Canvas : public Component {
 public:
  ~Canvas() override;
  Vec2 referenceSize{1440, 2560};
  /// Canvases draw in increasing sortingOrder, then in the order they were created.
  int sortingOrder = 0;

  /// The first live, active canvas that is not inside another canvas; nullptr when there is none.
  static Canvas* Main();
  /// Every live canvas that is not inside another, active or not, in creation order.
  static std::vector<Canvas*> RootCanvases();

  /// Screen pixels per canvas unit: the largest uniform scale at which the canvas fits the output.
  float ScaleFactor() const;
  /// The part of the screen the canvas covers, in pixels (x, y = top-left corner).
  Rect ScreenArea() const;
  /// A screen pixel position (top-left origin) as a canvas point (lower-left origin).
  Vec2 ScreenToCanvas(Vec2 screenPx) const;
  /// A canvas point as a screen pixel position.
  Vec2 CanvasToScreen(Vec2 canvasPt) const;
  /// Active, enabled graphics of the canvas in draw order, back to front (children over parents,
  /// later siblings over earlier ones). Inactive nodes are skipped with everything below them.
  void CollectGraphics(std::vector<Graphic*>& out) const;
  /// Whether another canvas sits above this one.
  bool IsNested() const;

  /// Reads referenceSize and sortingOrder.
  void Read(const nlohmann::json& fields, ReadContext& ctx) override;

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  void Unlist();
  bool registered = false;
};

}  // namespace engine
