/*
 * Tests the money popup, which rises 390 units while fading in and removes its own node after one
 * second. Make builds the node and calls Init to start it; Frames then steps the world at 60
 * frames a second, about 6.5 units of rise per frame.
 */
#include "shell/AddMoney.h"

#include "mall/MallFixture.h"
#include "platform/core/Node.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace malltest {
namespace {

class AddMoneyTest : public MoneyTest {
 protected:
  struct Popup {
    // Turns empty once the popup has removed itself. The two pointers below do not, so check node
    // before reading them.
    engine::Handle<engine::Node> node;
    engine::RectTransform* rect;
    engine::Image* image;
  };
  // A popup as the template builds it: a rect at y, a clear image and the component.
  static Popup Make(float y) {
    engine::Node* n = engine::Node::Create("AddMoney");
    auto* rect = n->AddComponent<engine::RectTransform>();
    rect->anchoredPosition = {10, y};
    auto* image = n->AddComponent<engine::Image>();
    image->color = engine::Color::Clear();
    n->AddComponent<AddMoney>()->Init();
    return {n->Self(), rect, image};
  }
  static void Frames(int n) {
    for (int i = 0; i < n; ++i) engine::World::Get().Step(1 / 60.f);
  }
};

TEST_F(AddMoneyTest, ThePopupRisesAndFadesInForOneSecondThenRemovesItself) {
  Popup p = Make(100);
  Frames(30);
  ASSERT_TRUE(p.node);
  EXPECT_NEAR(p.rect->anchoredPosition.y, 100 + 390 * 0.5f, 15);
  EXPECT_EQ(p.rect->anchoredPosition.x, 10);
  EXPECT_GT(p.image->color.a, 0.3f);  // half way through the fade
  EXPECT_LT(p.image->color.a, 0.95f);
  Frames(25);
  ASSERT_TRUE(p.node);
  // 55 frames have passed and the popup is still there; 65 are past its second.
  Frames(10);
  EXPECT_FALSE(p.node);
}

TEST_F(AddMoneyTest, SeveralPopupsLiveTheirOwnSecondEach) {
  Popup first = Make(0);
  Frames(30);
  Popup second = Make(500);
  // The first popup is now at 65 frames and the second at 35, near 500 + 390 * 35 / 60 = 727.
  Frames(35);
  EXPECT_FALSE(first.node);
  ASSERT_TRUE(second.node);
  EXPECT_GT(second.rect->anchoredPosition.y, 500 + 390 * 0.5f);
  EXPECT_LT(second.rect->anchoredPosition.y, 890);
  Frames(30);
  EXPECT_FALSE(second.node);
}

TEST_F(AddMoneyTest, AtTheEndThePopupHasRisenThreeHundredNinetyAndIsOpaqueWhite) {
  Popup p = Make(-40);
  Frames(59);  // just before the removal
  ASSERT_TRUE(p.node);
  EXPECT_NEAR(p.rect->anchoredPosition.y, 350, 8);
  EXPECT_NEAR(p.image->color.a, 1, 0.05f);
  EXPECT_NEAR(p.image->color.r, 1, 0.05f);
}

}  // namespace
}  // namespace malltest
