#pragma once
// A slider: a value between minValue and maxValue, shown by a fill rect that
// stretches from the start to the value and an optional handle at the value.
// A minValue above maxValue runs the range backwards: the value still stays
// between the two, and the normalized value is 0 at minValue and 1 at
// maxValue; an empty range (equal ends) holds the value there with a
// normalized value of 0. A NaN value is refused with a log line.
// A press or a drag puts the value where the pointer is. When the fill's
// Image has a fill method the slider sets its fillAmount instead of the
// fill rect's anchors.
#include <optional>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "platform/ui/Selectable.h"
#include "platform/ui/UiEvent.h"

namespace engine {

class RectTransform;

/// A draggable value control.
class Slider : public Selectable, public IDragHandler, public IInitializePotentialDragHandler {
 public:
  /// Which way the value grows.
  enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };
  float minValue = 0;
  float maxValue = 1;
  /// Rounds the value to whole numbers.
  bool wholeNumbers = false;
  Direction direction = Direction::LeftToRight;
  /// The node stretched from the start to the value.
  Handle<Node> fillRect;
  /// The node placed at the value (optional).
  Handle<Node> handleRect;
  /// Called with the new value whenever it changes through SetValue or the pointer.
  UiEvent<float> onValueChanged;

  /// The current value.
  float Value() const { return value; }
  /// Sets the value (clamped, rounded when wholeNumbers; NaN is logged and ignored); listeners hear a change.
  void SetValue(float v) { Set(v, true); }
  /// Sets the value without telling the listeners.
  void SetValueWithoutNotify(float v) { Set(v, false); }
  /// The value as a fraction of the range, 0..1.
  float NormalizedValue() const;
  /// Sets the value from a fraction of the range; listeners hear a change.
  void SetNormalizedValue(float n);
  /// Moves the fill and the handle to the value.
  void UpdateVisuals();
  /// The direction named name ("LeftToRight", "RightToLeft", "BottomToTop", "TopToBottom"), or nullopt.
  static std::optional<Direction> ParseDirection(std::string_view name);

  /// Drags the value along with the pointer.
  void OnDrag(PointerEventData& e) override;
  /// A slider follows the pointer from the first pixel.
  void OnInitializePotentialDrag(PointerEventData& e) override;

  /// Reads minValue, maxValue, wholeNumbers, value, direction, fillRect, handleRect and the Selectable fields.
  void Read(const nlohmann::json& fields, ReadContext& ctx) override;

 protected:
  void OnPress(PointerEventData& e) override;
  void OnEnable() override { UpdateVisuals(); }

 private:
  void Set(float v, bool notify);
  float Clamped(float v) const;
  void FollowPointer(const PointerEventData& e);
  RectTransform* TrackRect() const;
  int Axis() const { return direction == Direction::LeftToRight || direction == Direction::RightToLeft ? 0 : 1; }
  bool Reversed() const { return direction == Direction::RightToLeft || direction == Direction::TopToBottom; }

  float value = 0;
  float grabOffset = 0;  // canvas units between the pointer and the handle's centre when the press hit the handle
};

}  // namespace engine
