/*
 * Keeps one grid entry's data, label and drawn size in step with the level the view passes in. A
 * tap only hands the entry's index to the view, which then redraws the selection.
 */
#include "mall/FurnitureItem.h"

#include "mall/FurnitureViewMgr.h"
#include "platform/core/Node.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

void FurnitureItem::Init(const Furniture& level, const std::string& shopKey, int levelNum, int itemIndex,
                         const std::string& id) {
  furn = level;
  imagePath = shopKey;
  curItemNum = levelNum;
  index = itemIndex;
  furnitureID = id;
  // A shopKey "A" and icon "b" give "images/A/b".
  furnitureUIName = "images/" + shopKey + "/" + level.FurnitureUI;
  if (auto* label = GetNode()->GetComponentInChildren<engine::Text>()) label->text = std::to_string(levelNum);
  GetNode()->SetActive(true);
}

void FurnitureItem::InitImage(bool isSelect) {
  selected = isSelect;
  if (auto* rect = GetNode()->GetComponent<engine::RectTransform>()) {
    const float side = isSelect ? 330.f : 307.f;
    rect->sizeDelta = {side, side};
  }
}

void FurnitureItem::OnClickFurnitureItem() {
  // Without an open view the tap does nothing.
  if (FurnitureViewMgr* view = FurnitureViewMgr::Instance()) view->Select(index);
}
