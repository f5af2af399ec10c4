#pragma once
// The floating money text: it rises 390 canvas units over one second while its
// image fades to opaque white, then removes itself. Several can be on screen at
// once; GameRoot keeps them apart.
#include "platform/core/Component.h"

/// Component of the "Prefabs/AddMoney" template.
class AddMoney : public engine::Component {
 public:
  /// Starts the rise from startY (canvas units) and the fade, and schedules the removal after 1 s.
  void Init(float startY);
  /// Starts the rise from the template's own place.
  void Init();
  /// Destroys the popup's node.
  void DestroyObj();
  /// Shows amount on the popup's label.
  void SetAmount(int amount);
  /// The amount shown.
  int Amount() const { return amount; }
  /// Engine seconds since Init.
  double Age() const;

  /// How far the text rises, in canvas units.
  static constexpr float kRise = 390;
  /// How long the text lives, in seconds.
  static constexpr float kLifetime = 1;

 private:
  int amount = 0;
  double startedAt = 0;
};
