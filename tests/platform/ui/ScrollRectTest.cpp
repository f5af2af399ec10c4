#include "platform/ui/ScrollRect.h"

#include <gtest/gtest.h>

#include "platform/ui/Button.h"
#include "platform/ui/UiTestScene.h"

namespace engine {
namespace {

// A 400 x 600 view at (100, 100) on the canvas, scrolling a 2000 tall content anchored to its top.
class ScrollRectTest : public test::UiTestScene {
 protected:
  void SetUp() override {
    UiTestScene::SetUp();
    view = Box(canvasNode, "Scroll", {100, 100, 400, 600});
    content = Box(view, "Content", {0, 0, 0, 0}, false);
    crt = content->GetComponent<RectTransform>();
    crt->anchorMin = {0, 1};
    crt->anchorMax = {1, 1};
    crt->pivot = {0.5f, 1};
    crt->sizeDelta = {0, 2000};
    scroll = view->AddComponent<ScrollRect>();
    scroll->content = content->Self();
    scroll->horizontal = false;
    scroll->inertia = false;
  }
  float Y() const { return crt->anchoredPosition.y; }
  // The content follows the pointer from where the drag began (past the threshold), as in Unity:
  // start the drag with a first step, then move by `by`.
  void DragBy(Vec2 from, Vec2 by, int steps = 10) {
    Down(from);
    Vec2 begun = from + Vec2{0, 30};
    Move(begun);
    for (int i = 1; i <= steps; ++i) Move(begun + by * (static_cast<float>(i) / static_cast<float>(steps)));
    Up(begun + by);
  }
  Node* view = nullptr;
  Node* content = nullptr;
  RectTransform* crt = nullptr;
  ScrollRect* scroll = nullptr;
};

TEST_F(ScrollRectTest, DragMovesTheContentAndStopsAtItsEnds) {
  struct Case {
    const char* name;
    float startY;
    float dragBy;  // canvas units, up is positive
    float expected;
  };
  for (Case c : {Case{"up a little", 0, 300, 300}, Case{"far past the bottom end", 0, 5000, 1400},
                 Case{"down from the top", 0, -200, 0}, Case{"back down", 1000, -400, 600},
                 Case{"down past the top", 1000, -3000, 0}}) {
    SCOPED_TRACE(c.name);
    crt->anchoredPosition.y = c.startY;
    DragBy({300, 300}, {0, c.dragBy});
    EXPECT_NEAR(Y(), c.expected, 0.01f);
  }
}

TEST_F(ScrollRectTest, DisabledAxisDoesNotMove) {
  Drag({300, 300}, {450, 300});
  EXPECT_FLOAT_EQ(crt->anchoredPosition.x, 0);
}

TEST_F(ScrollRectTest, ContentSmallerThanTheViewStaysAtItsPivot) {
  crt->sizeDelta.y = 300;
  Drag({300, 300}, {300, 500});
  EXPECT_NEAR(Y(), 0, 0.01f);
  crt->anchoredPosition.y = -150;  // put out of place by code: pulled back at the end of the frame
  Frame();
  EXPECT_NEAR(Y(), 0, 0.01f);
}

// Where code may put the content: the view is 600 tall and the content hangs from its top, so a content
// taller than the view moves between 0 (its top at the view's top) and its height - 600; a smaller one is held
// where its pivot puts it inside the view. The content is clamped, never elastic.
TEST_F(ScrollRectTest, ContentPositionIsClampedToTheView) {
  struct Case {
    const char* name;
    float height, pivotY, request, expected;
  };
  const Case cases[] = {
      {"taller: inside the range", 2000, 1, 700, 700},
      {"taller: past the top", 2000, 1, -50, 0},
      {"taller: exactly the bottom end", 2000, 1, 1400, 1400},
      {"taller: just past the bottom end", 2000, 1, 1400.5f, 1400},
      {"taller: far past the bottom end", 2000, 1, 50000, 1400},
      {"one unit taller", 601, 1, 5, 1},
      {"as tall as the view", 600, 1, 100, 0},
      {"as tall as the view, pulled down", 600, 1, -100, 0},
      {"smaller, pivot at its top", 300, 1, 100, 0},
      {"smaller, pivot at its top, pulled down", 300, 1, -150, 0},
      {"smaller, pivot at its centre: centred in the view", 300, 0.5f, 200, -300},
      {"smaller, pivot at its bottom: at the view's bottom", 300, 0, 0, -600},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    crt->sizeDelta.y = c.height;
    crt->pivot.y = c.pivotY;
    scroll->SetContentPosition({0, c.request});
    EXPECT_NEAR(Y(), c.expected, 0.01f);
  }
}

TEST_F(ScrollRectTest, WheelDownShowsWhatIsBelow) {
  Input::InjectPointerMove(Px({300, 300}));
  Input::InjectWheel({0, -2});
  Frame();
  EXPECT_NEAR(Y(), 2 * scroll->scrollSensitivity, 0.01f);
  Input::InjectWheel({0, 10});
  Frame();
  EXPECT_NEAR(Y(), 0, 0.01f);
}

TEST_F(ScrollRectTest, NormalizedPositionRunsFromTopToBottom) {
  EXPECT_FLOAT_EQ(scroll->VerticalNormalizedPosition(), 1);
  scroll->SetVerticalNormalizedPosition(0);
  EXPECT_NEAR(Y(), 1400, 0.01f);
  scroll->SetVerticalNormalizedPosition(0.5f);
  EXPECT_NEAR(Y(), 700, 0.01f);
  EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 0.5f, 1e-4f);
}

TEST_F(ScrollRectTest, FlickGlidesSlowsDownAndStaysInBounds) {
  scroll->inertia = true;
  Down({300, 200});
  for (int i = 1; i <= 4; ++i) Move({300, 200 + 60.0f * static_cast<float>(i)});
  Up({300, 440});
  float released = Y();
  EXPECT_GT(scroll->Velocity().y, 0);
  Frame();
  float after1 = Y() - released;
  Frame();
  float after2 = Y() - released - after1;
  EXPECT_GT(after1, 0);
  EXPECT_LT(after2, after1);  // slowing down
  for (int i = 0; i < 600; ++i) Frame();
  EXPECT_FLOAT_EQ(scroll->Velocity().y, 0);
  EXPECT_LE(Y(), 1400.01f);
}

TEST_F(ScrollRectTest, ContentOutsideTheViewCannotBeHit) {
  Node* item = Box(content, "Item", {0, 0, 400, 100});
  auto* irt = item->GetComponent<RectTransform>();
  irt->anchorMin = irt->anchorMax = {0, 1};
  irt->pivot = {0, 1};
  irt->anchoredPosition = {0, 0};  // the first 100 units of the content
  auto* button = item->AddComponent<Button>();
  int clicks = 0;
  button->AddListener([&] { ++clicks; });
  Click({300, 650});
  EXPECT_EQ(clicks, 1);
  crt->anchoredPosition.y = 80;  // the item now reaches 80 units above the view
  Click({300, 710});
  EXPECT_EQ(clicks, 1);
  Click({300, 690});
  EXPECT_EQ(clicks, 2);
}

// A window that grows in from nothing holds its scroll view at scale 0 for a frame: nothing is in
// bounds then, and the content keeps a real position to scroll from once the window has grown.
TEST_F(ScrollRectTest, AWindowScaledToNothingLeavesTheContentWhereItWas) {
  crt->anchoredPosition.y = 250;
  for (Vec3 scale : {Vec3{0, 0, 1}, Vec3{0, 1, 1}, Vec3{1, 0, 1}}) {
    view->SetLocalScale(scale);
    Frame();
    scroll->SetVerticalNormalizedPosition(0.5f);
    EXPECT_EQ(Y(), 250) << scale.x << " " << scale.y;
  }
  view->SetLocalScale({1, 1, 1});
  Frame();
  DragBy({300, 300}, {0, 100});
  EXPECT_NEAR(Y(), 350, 0.01f);
}

}  // namespace
}  // namespace engine
