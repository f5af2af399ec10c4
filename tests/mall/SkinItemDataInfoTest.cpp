/*
 * Checks what a piece of a shop's skin does with its layout item: InitData sets the picture,
 * place, drawing order and, for a frame, a tap area, and SetFurniture changes the picture and
 * stores the choice. Each test builds pieces through Item and Piece and reads the components on
 * the node.
 */
#include "mall/SkinItemDataInfo.h"

#include "content/MarketMgr.h"
#include "mall/MallFixture.h"
#include "platform/core/Node.h"
#include "platform/physics/PolygonArea.h"
#include "platform/render/SpriteRenderer.h"

namespace malltest {
namespace {

class SkinItem : public MoneyTest {
 protected:
  // The picture path is imagePath followed by skinName, so "Table" shows
  // "images/HotPotShop/Table".
  static std::shared_ptr<SkinsItem> Item(const std::string& name, int order, float x = 0) {
    auto item = std::make_shared<SkinsItem>();
    item->skinName = name;
    item->imagePath = "images/HotPotShop/";
    item->orderLayer = order;
    item->width = 200;
    item->height = 100;
    item->localPostion = {x, 2, 0};
    return item;
  }
  // The renderer is added before InitData, which sets its order and picture.
  static SkinItemDataInfo* Piece(const std::shared_ptr<SkinsItem>& item) {
    engine::Node* n = engine::Node::Create(item->skinName);
    n->AddComponent<engine::SpriteRenderer>()->size = {2, 1};
    auto* piece = n->AddComponent<SkinItemDataInfo>();
    piece->InitData(item);
    return piece;
  }
};

TEST_F(SkinItem, EachPieceKeepsTheDrawingOrderOfItsKind) {
  // Two names have a fixed order whatever the layout says (3 becomes 8, 9 becomes 5), while the
  // others keep the layout's. itemLayerID still holds the layout's number.
  struct Case {
    const char* name;
    int layout;
    int drawn;
  } cases[] = {{"HotPotShop_beijingban", 3, 8}, {"HotPotShop_kuangjia", 9, 5}, {"Table", 6, 6}, {"Lamp", 0, 0}};
  for (const Case& c : cases) {
    auto* piece = Piece(Item(c.name, c.layout));
    EXPECT_EQ(piece->GetNode()->GetComponent<engine::SpriteRenderer>()->sortingOrder, c.drawn) << c.name;
    EXPECT_EQ(piece->itemLayerID, c.layout) << c.name;
  }
}

TEST_F(SkinItem, AFrameGetsATapAreaOverItsPicture) {
  auto item = Item("HotPotShop_kuangjia", 9, 4);
  auto* piece = Piece(item);
  auto* area = piece->GetNode()->GetComponent<engine::PolygonArea>();
  ASSERT_NE(area, nullptr);
  // A 2 by 1 picture has half extents 1 and 0.5, so the first point lies just inside and the
  // second outside.
  EXPECT_TRUE(area->ContainsLocal({0.9f, 0.4f}));
  EXPECT_FALSE(area->ContainsLocal({1.2f, 0}));
  // The item is shared with the piece, which writes the replaced order back into it.
  EXPECT_EQ(item->orderLayer, 5);
  EXPECT_EQ(piece->GetNode()->LocalPosition().x, 4);
  EXPECT_EQ(Piece(Item("Table", 1))->GetNode()->GetComponent<engine::PolygonArea>(), nullptr);
}

TEST_F(SkinItem, AChosenPictureIsShownAgainAfterARestart) {
  auto* piece = Piece(Item("Table", 2));
  EXPECT_EQ(piece->GetNode()->GetComponent<engine::SpriteRenderer>()->sprite, "images/HotPotShop/Table");
  piece->SetFurniture("Table_gold");
  EXPECT_EQ(piece->GetNode()->GetComponent<engine::SpriteRenderer>()->sprite, "images/HotPotShop/Table_gold");
  EXPECT_TRUE(piece->isUnlock);
  Restart();
  // Built from the plain "Table" item: the stored choice wins over the item's own name.
  auto* again = Piece(Item("Table", 2));
  EXPECT_EQ(again->currentItemName, "Table_gold");
  EXPECT_EQ(again->GetNode()->GetComponent<engine::SpriteRenderer>()->sprite, "images/HotPotShop/Table_gold");
}

}  // namespace
}  // namespace malltest
