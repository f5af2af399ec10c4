#pragma once
// One laid-out picture of a market layout (background board, frame, fittings):
// it shows the picture the player chose for its slot ("furniture_" + slot name,
// the slot name itself by default), stands where the layout says and draws in
// the layout's order. Frames ("kuangjia") get a tap area fitted to the picture.
//
// Drawing order: pieces whose slot name contains "beijingban" draw at 8, frames
// at 5, every other piece at the layout entry's orderLayer; the order is kept
// (no piece is flattened to 1), so the board stays behind the frame and the
// fittings keep the layering their layout gives them.
#include <memory>
#include <string>

#include "content/SkinsItem.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"

/// A laid-out picture of a market layout.
class SkinItemDataInfo : public engine::Component {
 public:
  /// Drawing order of background boards.
  static constexpr int kBoardOrder = 8;
  /// Drawing order of frames.
  static constexpr int kFrameOrder = 5;
  /// The slot's name.
  std::string defaultItemName;
  /// The preference key of the slot's chosen picture.
  std::string currentItemName;
  /// The drawing order taken from the layout.
  int itemLayerID = 0;
  /// Where the piece stands.
  engine::Vec3 itemPos;
  /// Whether the shown picture differs from the slot's own (a chosen one).
  bool isUnlock = false;
  /// The layout entry in use.
  std::shared_ptr<SkinsItem> skinItem;

  /// Sets the piece up from its layout entry.
  void InitData(const std::shared_ptr<SkinsItem>& item);
  /// Shows another picture (only when one is shown already), remembers the choice and moves to its entry.
  void SetFurniture(const std::string& sprite);
  /// Refreshes isUnlock and currentItemName.
  void RefreshData();
  /// The drawing order for a slot name and its layout order.
  static int OrderFor(const std::string& skinName, int orderLayer);
  /// Makes MarketMgr set up every laid-out node through InitData.
  static void Install();
};
