/*
 * Asks the static queries of CanvasGroup about nodes in a three-level chain, root over mid over
 * leaf, while groups are added and changed above the leaf. A query climbs from the given node
 * through its ancestors and combines the enabled groups it meets. The flags must allow it in each
 * group, and the alphas are multiplied.
 */
#include "platform/ui/CanvasGroup.h"

#include <gtest/gtest.h>

#include "platform/core/Node.h"
#include "platform/core/World.h"

namespace engine {
namespace {

class CanvasGroupTest : public ::testing::Test {
 protected:
  void SetUp() override {
    World::Get().Reset();
    root = Node::Create("root");
    mid = Node::Create("mid");
    mid->SetParent(root);
    leaf = Node::Create("leaf");
    leaf->SetParent(mid);
  }
  void TearDown() override { World::Get().Reset(); }
  Node* root = nullptr;
  Node* mid = nullptr;
  Node* leaf = nullptr;
};

TEST_F(CanvasGroupTest, NoGroupsLetEverythingThrough) {
  EXPECT_TRUE(CanvasGroup::RaycastsReach(leaf));
  EXPECT_TRUE(CanvasGroup::InteractableAt(leaf));
  EXPECT_TRUE(CanvasGroup::PointerEventsReach(leaf));
  EXPECT_FLOAT_EQ(CanvasGroup::AlphaAt(leaf), 1);
}

TEST_F(CanvasGroupTest, AGroupAboveDecidesForTheWholeSubtree) {
  auto* g = root->AddComponent<CanvasGroup>();
  g->blocksRaycasts = false;
  EXPECT_FALSE(CanvasGroup::RaycastsReach(leaf));
  EXPECT_TRUE(CanvasGroup::InteractableAt(leaf));
  // Pointer events need both flags: here raycasts are blocked, and further down interactable is
  // off. Either one stops them.
  EXPECT_FALSE(CanvasGroup::PointerEventsReach(leaf));
  g->blocksRaycasts = true;
  g->interactable = false;
  EXPECT_TRUE(CanvasGroup::RaycastsReach(leaf));
  EXPECT_FALSE(CanvasGroup::PointerEventsReach(leaf));
  g->SetEnabled(false);  // a switched-off group has no say
  EXPECT_TRUE(CanvasGroup::PointerEventsReach(leaf));
}

TEST_F(CanvasGroupTest, IgnoreParentGroupsStopsTheWalk) {
  root->AddComponent<CanvasGroup>()->interactable = false;
  root->GetComponent<CanvasGroup>()->alpha = 0.5f;
  auto* own = mid->AddComponent<CanvasGroup>();
  own->alpha = 0.5f;
  EXPECT_FALSE(CanvasGroup::InteractableAt(leaf));
  // Both groups count: 0.5 x 0.5.
  EXPECT_FLOAT_EQ(CanvasGroup::AlphaAt(leaf), 0.25f);
  // The group that stops the walk still counts itself, so alpha is its own 0.5, and root is no
  // longer asked.
  own->ignoreParentGroups = true;
  EXPECT_TRUE(CanvasGroup::InteractableAt(leaf));
  EXPECT_FLOAT_EQ(CanvasGroup::AlphaAt(leaf), 0.5f);
  EXPECT_FALSE(CanvasGroup::InteractableAt(root));
}

}  // namespace
}  // namespace engine
