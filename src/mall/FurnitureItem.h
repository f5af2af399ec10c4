#pragma once
// One entry of the shop view's furniture grid: the item's icon at its level and
// the level label; tapping it selects the item in the view.
#include <string>

#include "content/Furniture.h"
#include "platform/core/Component.h"

/// One furniture grid entry.
class FurnitureItem : public engine::Component {
 public:
  /// Position in the view's item list.
  int index = 0;
  /// The level entry shown.
  Furniture furn;
  /// The item's furniture id.
  std::string furnitureID;
  /// The shop key (picture folder).
  std::string imagePath;
  /// The icon name of the shown level.
  std::string furnitureUIName;
  /// The level shown on the label.
  int curItemNum = 0;
  /// Whether the entry is drawn selected (330 x 330) or not (307 x 307).
  bool selected = false;

  /// Fills the entry with the level entry and its level.
  void Init(const Furniture& level, const std::string& shopKey, int levelNum, int itemIndex, const std::string& id);
  /// Draws the entry selected or not.
  void InitImage(bool isSelect);
  /// Selects this entry in the open shop view.
  void OnClickFurnitureItem();
};
