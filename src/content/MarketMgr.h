#pragma once
// The market layouts and the player's current selection in the building.
//
// On its first frame the manager closes the start-up gate: it waits, checking
// once per frame, until the shop tables have read the furniture index, files
// each shop's layout under the shop's name (so a plot can lay its shop out from
// marketDic), and then opens the gate (homeLoadFinished). A layout that fails to
// read is logged and left out; the other shops still open.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "content/SkinsItem.h"
#include "game/FloorInfoType.h"
#include "game/FloorPosType.h"
#include "game/ShopsTypeEnum.h"
#include "game/YaSingleMono.h"
#include "platform/core/Handle.h"
#include "platform/core/Node.h"

class CreateCurArea;

/// Market layouts, the start-up gate and the current plot selection (first instance wins).
class MarketMgr : public YaSingleMono<MarketMgr, SingleRule::FirstWinsCopyLeaves> {
 public:
  /// Sets up a laid-out picture node from its item; the furniture piece component installs it.
  using InitDataHook = std::function<void(engine::Node* node, const std::shared_ptr<SkinsItem>& item)>;
  /// The furniture piece's InitData, called for every node the one-argument reader lays out; empty
  /// until that component registers itself, and then the nodes are only placed and named.
  static inline InitDataHook SkinItemDataInfoInitData;

  /// Template path of one laid-out picture (also a plot's placeholder when its shop is removed).
  std::string itemChild;
  /// Parent of laid-out pictures.
  engine::Handle<engine::Node> itemParent;
  /// Every item read from any layout, in reading order.
  std::vector<std::shared_ptr<SkinsItem>> skinsItemList;
  /// The items of one layout under the layout's name.
  std::map<std::string, std::vector<std::shared_ptr<SkinsItem>>> marketDic;
  /// Picture folder of the last layout read; empty at start.
  std::string imagePath;
  /// True once the layouts have been loaded at start.
  bool homeLoadFinished = false;
  /// Shop on the selected plot (None for an empty plot).
  ShopsTypeEnum curShopName = ShopsTypeEnum::None;
  /// Floor of the selected plot.
  FloorInfoType floorInfo = FloorInfoType::None;
  /// Side of the selected plot.
  FloorPosType floorPos = FloorPosType::None;
  /// The selected plot.
  engine::Handle<CreateCurArea> curCreateCurArea;

  /// Reads a layout and files its items under furniturePostion; false (logged) when it fails or the name is taken.
  bool LoadJsonConfig(const std::string& jsonTxt, const std::string& furniturePostion);
  /// Reads a layout and lays its items out as nodes under itemParent; false (logged) when it fails.
  bool LoadJsonConfig(const std::string& jsonTxt);
  /// Lays out the shipped background layout with the one-argument reader.
  void test();
  /// The last item of skinsItemList named _furnitureName, or nullptr.
  std::shared_ptr<SkinsItem> GetFurnitureByName(const std::string& _furnitureName) const;

  /// Reads itemChild (template path) and itemParent (node path).
  void Read(const nlohmann::json& fields, engine::ReadContext& ctx) override;

 protected:
  void Start() override;

 private:
  engine::Task<> WaitForFurnitureTables();
  // Parses a layout, converts every position to world and appends the items; false (logged) on failure.
  bool ReadLayout(const std::string& jsonTxt, const std::string& name, std::vector<std::shared_ptr<SkinsItem>>& items);
};
