#pragma once
// The floating money text: it rises 390 canvas units over one second while its
// image fades to opaque white, then removes itself. Several can be on screen at once.
#include "platform/core/Component.h"

/// Component of the "Prefabs/AddMoney" template.
class AddMoney : public engine::Component {
 public:
  /// Starts the rise and the fade and schedules the removal after 1 s.
  void Init();
  /// Destroys the popup's node.
  void DestroyObj();

  /// How far the text rises, in canvas units.
  static constexpr float kRise = 390;
  /// How long the text lives, in seconds.
  static constexpr float kLifetime = 1;
};
