#include "platform/ui/RecyclingListView.h"

#include <map>

#include <gtest/gtest.h>

#include "platform/log/Log.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/UiTestScene.h"

namespace engine {
namespace {

// A 600 tall view at canvas y 100..700 over a list of 100 tall items: 6 in view, 7 when one is cut.
class RecyclingListViewTest : public test::UiTestScene {
 protected:
  void SetUp() override {
    UiTestScene::SetUp();
    view = Box(canvasNode, "List", {100, 100, 400, 600});
    Node* content = Box(view, "Content", {0, 0, 0, 0}, false);
    crt = content->GetComponent<RectTransform>();
    crt->anchorMin = {0, 1};
    crt->anchorMax = {1, 1};
    crt->pivot = {0.5f, 1};
    crt->sizeDelta = {0, 0};
    scroll = view->AddComponent<ScrollRect>();
    scroll->content = content->Self();
    scroll->horizontal = false;
    scroll->inertia = false;
    list = view->AddComponent<RecyclingListView>();
    list->itemHeight = 100;
    list->SetFactory([this](Node* parent) {
      ++made;
      Node* n = Node::Create("item");
      n->SetParent(parent);
      auto* rt = n->AddComponent<RectTransform>();
      rt->anchorMin = {0, 1};
      rt->anchorMax = {1, 1};
      rt->sizeDelta = {0, 100};
      n->AddComponent<Image>();
      return n;
    });
    list->SetBinder([this](Node* n, int i) {
      bound[n] = i;
      ++binds;
    });
  }
  // Every visible item node shows its index at its own place.
  void ExpectConsistent(int first, int last) {
    for (int i = first; i <= last; ++i) {
      Node* n = list->ItemNode(i);
      ASSERT_NE(n, nullptr) << "item " << i;
      EXPECT_EQ(bound[n], i);
      Rect r = n->GetComponent<RectTransform>()->CanvasRect();
      float contentTop = crt->CanvasRect().y + crt->CanvasRect().h;
      EXPECT_NEAR(contentTop - (r.y + r.h), 100.0f * static_cast<float>(i), 0.01f) << "item " << i;
    }
    EXPECT_EQ(list->ItemNode(first - 1), nullptr);
    EXPECT_EQ(list->ItemNode(last + 1), nullptr);
  }
  Node* view = nullptr;
  RectTransform* crt = nullptr;
  ScrollRect* scroll = nullptr;
  RecyclingListView* list = nullptr;
  std::map<Node*, int> bound;
  int made = 0;
  int binds = 0;
};

TEST_F(RecyclingListViewTest, ThousandItemsKeepOnlyTheVisibleNodes) {
  list->SetCount(1000);
  EXPECT_FLOAT_EQ(crt->RectSize().y, 100000);
  EXPECT_EQ(made, 6);
  ExpectConsistent(0, 5);
  // Scroll through the whole list in uneven steps: never more than visible + 1 nodes.
  for (float y = 0; y < 99400; y += 137) {
    crt->anchoredPosition.y = y;
    Frame();
    ASSERT_LE(list->ItemNodeCount(), 7);
  }
  EXPECT_LE(made, 7);
}

TEST_F(RecyclingListViewTest, AViewScaledToNothingMakesNoItemsUntilItGrows) {
  // A window growing in from scale 0 sets its list up while it has no size.
  view->SetLocalScale({0, 0, 1});
  list->SetCount(1000);
  Frame();
  EXPECT_EQ(made, 0);
  EXPECT_EQ(binds, 0);
  view->SetLocalScale({0.5f, 0.5f, 1});
  Frame();
  view->SetLocalScale({1, 1, 1});
  Frame();
  EXPECT_LE(list->ItemNodeCount(), 7);
  ExpectConsistent(0, 5);
  // A count changed while it has no size is bound anew once it is back.
  view->SetLocalScale({0, 0, 1});
  Frame();
  bound.clear();
  list->SetCount(3);
  view->SetLocalScale({1, 1, 1});
  Frame();
  ExpectConsistent(0, 2);
}

TEST_F(RecyclingListViewTest, DraggingBindsTheItemsComingIntoView) {
  list->SetCount(1000);
  Down({300, 300});
  Move({300, 330});
  Move({300, 580});  // 250 units past the start of the drag
  Up({300, 580});
  EXPECT_NEAR(crt->anchoredPosition.y, 250, 0.01f);
  ExpectConsistent(2, 8);
}

TEST_F(RecyclingListViewTest, ScrollToIndexPutsTheItemAtTheTop) {
  list->SetCount(1000);
  list->ScrollToIndex(500);
  ExpectConsistent(500, 505);
  Rect top = list->ItemNode(500)->GetComponent<RectTransform>()->CanvasRect();
  EXPECT_NEAR(top.y + top.h, 700, 0.01f);
  list->ScrollToIndex(999);  // as far as the content goes: the last item at the bottom
  ExpectConsistent(994, 999);
  Rect last = list->ItemNode(999)->GetComponent<RectTransform>()->CanvasRect();
  EXPECT_NEAR(last.y, 100, 0.01f);
  EXPECT_LE(made, 7);
}

TEST_F(RecyclingListViewTest, ShrinkingTheCountReusesNodes) {
  list->SetCount(1000);
  list->ScrollToIndex(300);
  list->SetCount(3);
  EXPECT_NEAR(crt->anchoredPosition.y, 0, 0.01f);  // the short list is pulled back into view
  ExpectConsistent(0, 2);
  int active = 0;
  for (auto& [n, i] : bound) active += n->ActiveSelf() ? 1 : 0;
  EXPECT_EQ(active, 3);
  EXPECT_LE(made, 7);
  list->SetCount(0);
  EXPECT_EQ(list->ItemNode(0), nullptr);
}

TEST_F(RecyclingListViewTest, RefreshBindsTheVisibleItemsAgain) {
  list->SetCount(10);
  binds = 0;
  list->Refresh();
  EXPECT_EQ(binds, 6);
  binds = 0;
  Frame();
  EXPECT_EQ(binds, 0);  // nothing moved: nothing to bind
}

TEST_F(RecyclingListViewTest, ItemHeightComesFromTheItemWhenNotGiven) {
  list->itemHeight = 0;
  list->spacing = 50;
  list->SetCount(100);
  EXPECT_FLOAT_EQ(list->itemHeight, 100);
  EXPECT_FLOAT_EQ(crt->RectSize().y, 100 * 150 - 50);
  EXPECT_EQ(list->ItemNodeCount(), 4);  // 600 / 150
}

TEST_F(RecyclingListViewTest, MissingTemplateIsReportedOnce) {
  LogCapture log;
  list->SetFactory(nullptr);
  list->itemTemplate = "Prefabs/NoSuchItem";
  list->SetCount(50);
  list->Refresh();
  EXPECT_EQ(log.Errors(), 1);
  EXPECT_TRUE(log.Contains("NoSuchItem"));
  EXPECT_EQ(list->ItemNodeCount(), 0);
}

}  // namespace
}  // namespace engine
