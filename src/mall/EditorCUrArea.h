#pragma once
// A plot that lays its shop out from loose furniture pieces (the market layout
// filed under the shop's name) instead of a shop template.
#include <map>
#include <string>
#include <vector>

#include "game/FloorInfoType.h"
#include "game/FloorPosType.h"
#include "game/ShopsTypeEnum.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Node.h"
#include "platform/ui/EventHandlers.h"

/// A plot laid out from the market layout's pieces.
class EditorCUrArea : public engine::Component, public engine::IPointerDownHandler, public engine::IPointerUpHandler {
 public:
  /// Purchase handler: lays the shop out when f and p are this plot's own place.
  void SelectCurArea(FloorInfoType f, FloorPosType p, ShopsTypeEnum kind);
  /// Lays out every piece of the kind's layout under itemParent (nothing for None).
  void InitializeHome(ShopsTypeEnum kind);
  /// Publishes the plot as the selection and opens the recruit or shop panel.
  void OnClickFloorPos();
  void OnPointDown() { isDown = true; }
  void OnPointUp() { isDown = false; }
  void OnPointClick() {}

  /// Template path of one piece.
  std::string itemChild;
  /// Parent of the pieces.
  engine::Handle<engine::Node> itemParent;
  /// Piece name to its node.
  std::map<std::string, engine::Handle<engine::Node>> marketObjectDic;
  /// Every piece laid out.
  std::vector<engine::Handle<engine::Node>> marketGO;
  FloorInfoType floorInfo = FloorInfoType::None;
  FloorPosType floorPos = FloorPosType::None;
  ShopsTypeEnum curShopName = ShopsTypeEnum::None;
  bool isDown = false;
  bool loadFinished = false;

  /// Reads itemChild, itemParent, floorInfo and floorPos (names).
  void Read(const nlohmann::json& fields, engine::ReadContext& ctx) override;

  void OnPointerDown(engine::PointerEventData&) override { OnPointDown(); }
  void OnPointerUp(engine::PointerEventData&) override {
    OnPointUp();
    OnClickFloorPos();
  }

 protected:
  void Start() override;

 private:
  int selectToken = -1;
};
