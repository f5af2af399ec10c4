#pragma once
// One placed picture of a market layout.
#include <string>

#include "platform/core/Math.h"

/// One placed picture of a market layout.
struct SkinsItem {
  /// Name of the slot the picture belongs to; several items may share it.
  std::string skinName;
  /// The layout's picture folder.
  std::string imagePath;
  /// Position in the layout file.
  float pos_x = 0;
  /// Position in the layout file.
  float pos_y = 0;
  /// Size in the layout file.
  float width = 0;
  /// Size in the layout file.
  float height = 0;
  /// Whether the picture reacts to taps; false when the layout does not say.
  bool canClick = false;
  /// Drawing order, higher in front.
  int orderLayer = 0;
  /// (pos_x, pos_y) converted from screen to world by the main camera, with z = 0.
  engine::Vec3 localPostion;
  /// True when the attachment gives a "canClick" key at all.
  bool isDefault = false;
};
