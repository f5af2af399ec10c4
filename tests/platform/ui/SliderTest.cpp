/*
 * These tests drive a slider both through its setters and through simulated pointer input, then
 * check the value, the fill and handle geometry, and the change notifications. The fixture wires a
 * fill and a handle, each inside its own 400 unit wide area, to a slider whose track starts at
 * canvas x 100, so a fraction f lies at x = 100 + 400 * f when running left to right. A listener
 * installed in SetUp appends each notified value to one shared vector, which lets a test check
 * both what was reported and what stayed silent.
 */
#include "platform/ui/Slider.h"

#include <cmath>

#include <gtest/gtest.h>

#include "platform/ui/UiTestScene.h"

namespace engine {
namespace {

// A slider across 100..500 (canvas x) at y 100..140, with a fill area holding the fill and a handle area.
class SliderTest : public test::UiTestScene {
 protected:
  // The fill has zero size and the handle zero height, so their extent along those axes comes from
  // the anchors the slider sets.
  void SetUp() override {
    UiTestScene::SetUp();
    node = Box(canvasNode, "Slider", {100, 100, 400, 40});
    Node* fillArea = Box(node, "FillArea", {0, 0, 400, 40}, false);
    fill = Box(fillArea, "Fill", {0, 0, 0, 0});
    Node* handleArea = Box(node, "HandleArea", {0, 0, 400, 40}, false);
    handle = Box(handleArea, "Handle", {0, 0, 20, 0});
    // With a centred pivot, the middle of the handle marks the value, not its left edge.
    handle->GetComponent<RectTransform>()->pivot = {0.5f, 0.5f};
    slider = node->AddComponent<Slider>();
    slider->fillRect = fill->Self();
    slider->handleRect = handle->Self();
    slider->onValueChanged.AddListener([this](float v) { heard.push_back(v); });
  }
  RectTransform* FillRt() const { return fill->GetComponent<RectTransform>(); }
  Node* node = nullptr;
  Node* fill = nullptr;
  Node* handle = nullptr;
  Slider* slider = nullptr;
  std::vector<float> heard;
};

// The fraction is (x - 100) / 400, mapped into the range. At x 200 in 10..50 it is 0.25, giving 10
// + 0.25 * 40 = 20. At x 262 with whole numbers in 0..10 it is 0.405, so 4.05 rounds to 4. Right
// to left uses 1 - 0.25 = 0.75.
TEST_F(SliderTest, PressAndDragPutTheValueUnderThePointer) {
  struct Case {
    const char* name;
    float minValue, maxValue;
    bool whole;
    Slider::Direction dir;
    float pointerX;
    float expected;
  };
  using D = Slider::Direction;
  for (Case c : {Case{"middle", 0, 1, false, D::LeftToRight, 300, 0.5f},
                 Case{"quarter of a range", 10, 50, false, D::LeftToRight, 200, 20},
                 Case{"past the end", 0, 1, false, D::LeftToRight, 700, 1},
                 Case{"before the start", 0, 1, false, D::LeftToRight, 20, 0},
                 Case{"whole numbers round", 0, 10, true, D::LeftToRight, 262, 4},
                 Case{"right to left", 0, 1, false, D::RightToLeft, 200, 0.75f}}) {
    SCOPED_TRACE(c.name);
    slider->minValue = c.minValue;
    slider->maxValue = c.maxValue;
    slider->wholeNumbers = c.whole;
    slider->direction = c.dir;
    // The starting value keeps the 20 wide handle away from the press at x 120: left to right, 0.1
    // centres it at 140 and the minimum at 100. A press on the handle would keep its grab offset,
    // and the value would no longer match the pointer.
    slider->SetValueWithoutNotify(c.minValue == 0 && c.maxValue == 1 ? 0.1f : c.minValue);
    // Press at the left end, then drag to the point: the value follows the whole way.
    Down({120, 120});
    Move({c.pointerX, 125});
    EXPECT_NEAR(slider->Value(), c.expected, 1e-4f);
    Up({c.pointerX, 125});
    EXPECT_NEAR(slider->Value(), c.expected, 1e-4f);
  }
}

TEST_F(SliderTest, FillStretchesToTheValueAndTheHandleSitsOnIt) {
  slider->SetValue(0.25f);
  EXPECT_EQ(FillRt()->anchorMin, Vec2(0, 0));
  EXPECT_EQ(FillRt()->anchorMax, Vec2(0.25f, 1));
  Rect f = FillRt()->CanvasRect();
  EXPECT_FLOAT_EQ(f.x, 100);
  EXPECT_FLOAT_EQ(f.w, 100);
  Rect h = handle->GetComponent<RectTransform>()->CanvasRect();
  // A quarter of the 400 unit track past x 100 is 200, which is also where the 100 wide fill ends.
  EXPECT_FLOAT_EQ(h.x + h.w / 2, 200);
  ASSERT_EQ(heard, std::vector<float>{0.25f});
}

// An image with a fill method is cropped by its fill amount, so its rect has to span the whole
// area. Box anchors the fill at (0, 0), so the (1, 1) seen here was set by the slider.
TEST_F(SliderTest, FilledImageGetsItsFillAmountInstead) {
  auto* image = fill->GetComponent<Image>();
  image->fillMethod = FillMethod::Horizontal;
  slider->SetValue(0.4f);
  EXPECT_FLOAT_EQ(image->fillAmount, 0.4f);
  EXPECT_EQ(FillRt()->anchorMax, Vec2(1, 1));
}

TEST_F(SliderTest, ListenersHearOnlyChanges) {
  slider->SetValue(0.5f);
  slider->SetValue(0.5f);
  slider->SetValue(7);  // clamped to 1
  slider->SetValueWithoutNotify(0.2f);
  // The repeated 0.5 is silent, the 7 is reported as the clamped 1, and the last call changes the
  // value without adding an entry.
  EXPECT_EQ(heard, (std::vector<float>{0.5f, 1}));
  EXPECT_FLOAT_EQ(slider->Value(), 0.2f);
}

TEST_F(SliderTest, PressOnTheHandleDoesNotMakeItJump) {
  slider->SetValue(0.5f);  // handle centre at x 300, 20 wide
  Down({306, 120});
  EXPECT_FLOAT_EQ(slider->Value(), 0.5f);
  // The press was 6 units right of the handle's centre and that offset is kept: the centre moves
  // to 340, and (340 - 100) / 400 = 0.6.
  Move({346, 120});  // 40 units = a tenth of the track
  EXPECT_NEAR(slider->Value(), 0.6f, 1e-4f);
  Up({346, 120});
}

TEST_F(SliderTest, NotInteractableIgnoresThePointer) {
  slider->interactable = false;
  Drag({120, 120}, {400, 120});
  EXPECT_FLOAT_EQ(slider->Value(), 0);
  EXPECT_TRUE(heard.empty());
}

// A minimum above the maximum runs the range backwards: the value stays between the two, NormalizedValue is 0 at
// the minimum and 1 at the maximum, and nothing turns into NaN. Each case sets the range, then the value.
TEST_F(SliderTest, RangeEdgesAndAMinimumAboveTheMaximum) {
  struct Case {
    const char* name;
    float min, max;
    bool whole;
    float set;  // SetValue, or SetNormalizedValue when normalized
    bool normalized;
    float value, norm;
  };
  const float nan = std::nanf("");
  // The fraction is (value - min) / (max - min), so 2.5 in 10..0 gives -7.5 / -10 = 0.75. Going
  // the other way, a quarter gives 10 + 0.25 * -10 = 7.5. The empty range would divide by zero and
  // is defined as 0.
  const Case cases[] = {
      {"plain range", 0, 10, false, 2.5f, false, 2.5f, 0.25f},
      {"plain range, below", 0, 10, false, -4, false, 0, 0},
      {"plain range, above", 0, 10, false, 14, false, 10, 1},
      {"backwards: inside", 10, 0, false, 2.5f, false, 2.5f, 0.75f},
      {"backwards: below both", 10, 0, false, -4, false, 0, 1},
      {"backwards: above both", 10, 0, false, 14, false, 10, 0},
      {"backwards: a quarter of the way", 10, 0, false, 0.25f, true, 7.5f, 0.25f},
      {"backwards: whole numbers round", 10, 0, true, 3.6f, false, 4, 0.6f},
      {"empty range", 3, 3, false, 7, false, 3, 0},
      {"empty range, normalized", 3, 3, false, 0.5f, true, 3, 0},
      {"NaN keeps the value", 0, 10, false, nan, false, 5, 0.5f},
      {"NaN fraction keeps the value", 0, 10, false, nan, true, 5, 0.5f},
      {"infinite value clamps", 0, 10, false, INFINITY, false, 10, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    slider->minValue = c.min;
    slider->maxValue = c.max;
    slider->wholeNumbers = c.whole;
    // Each case starts from a known value. The NaN cases depend on it, as they expect this 5 to
    // survive; in the empty range it is clamped to 3 at once.
    slider->SetValue(5);
    if (c.normalized)
      slider->SetNormalizedValue(c.set);
    else
      slider->SetValue(c.set);
    EXPECT_FLOAT_EQ(slider->Value(), c.value);
    EXPECT_FLOAT_EQ(slider->NormalizedValue(), c.norm);
  }
}

}  // namespace
}  // namespace engine
