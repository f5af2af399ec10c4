/*
 * Builds a node tree from JSON prefab text and checks what each UI component holds afterwards. The
 * fixture registers the component types, then its helper parses the text and instantiates it under
 * the scene's canvas, passing one error string through both steps. The first test loads a single
 * panel that holds several controls and reads their fields back, including values that loading
 * adjusts. The second feeds in one malformed field at a time and expects no node and an error that
 * names both file and field.
 */
#include "platform/ui/InteractiveUiComponents.h"

#include <gtest/gtest.h>

#include "platform/core/Template.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/DrawingUiComponents.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RecyclingListView.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiTestScene.h"
#include "platform/ui/VerticalLayoutGroup.h"

namespace engine {
namespace {

class InteractiveUiComponentsTest : public test::UiTestScene {
 protected:
  // Templates name component types by string, so both registrations have to run before a test
  // instantiates any JSON.
  void SetUp() override {
    UiTestScene::SetUp();
    RegisterDrawingUiComponents();
    RegisterInteractiveUiComponents();
  }
  // Returns null whether parsing or instantiation fails, and error then holds the message of the
  // step that failed. The path is only a label passed along with the text; the bad-field test
  // looks for it in the message.
  Node* Make(const std::string& json, std::string* error) {
    auto t = Template::FromText(json, "Prefabs/Test.json", error);
    return t ? t->Instantiate(canvasNode, error) : nullptr;
  }
};

TEST_F(InteractiveUiComponentsTest, TemplatesCreateTheControlsWithTheirFields) {
  std::string error;
  // References such as "OK/Icon" are written from the Panel root, not from the node that carries
  // the component: the Button sits on OK and still names OK in its path.
  Node* root = Make(R"({"name": "Panel", "components": [{"type": "RectTransform"},
      {"type": "CanvasGroup", "alpha": 0.5, "blocksRaycasts": false}],
    "children": [
      {"name": "OK", "components": [{"type": "RectTransform"}, {"type": "Image"},
        {"type": "Button", "interactable": false, "targetGraphic": "OK/Icon", "pressedColor": "#808080"}],
       "children": [{"name": "Icon", "components": [{"type": "RectTransform"}, {"type": "Image"}]}]},
      {"name": "Bar", "components": [{"type": "RectTransform"},
        {"type": "Slider", "minValue": 10, "maxValue": 20, "value": 99, "wholeNumbers": true,
         "direction": "BottomToTop", "fillRect": "Bar/Fill"}],
       "children": [{"name": "Fill", "components": [{"type": "RectTransform"}, {"type": "Image"}]}]},
      {"name": "Code", "components": [{"type": "RectTransform"},
        {"type": "InputField", "text": "abcdef", "characterLimit": 4, "textComponent": "Code/Text"}],
       "children": [{"name": "Text", "components": [{"type": "RectTransform"}, {"type": "Text"}]}]},
      {"name": "Scroll", "components": [{"type": "RectTransform"},
        {"type": "ScrollRect", "content": "Scroll/Content", "horizontal": false, "scrollSensitivity": 25},
        {"type": "RecyclingListView", "itemTemplate": "Prefabs/Row", "itemHeight": 120, "spacing": 4}],
       "children": [{"name": "Content", "components": [{"type": "RectTransform"},
        {"type": "VerticalLayoutGroup", "padding": [1, 2, 3, 4], "spacing": 8, "childAlignment": "MiddleCenter"}]}]},
      {"name": "Grid", "components": [{"type": "RectTransform"},
        {"type": "GridLayoutGroup", "cellSize": [90, 60], "constraint": "FixedColumnCount", "constraintCount": 3,
         "startCorner": "LowerRight", "padding": 5}]}
    ]})",
                    &error);
  ASSERT_NE(root, nullptr) << error;
  auto* group = root->GetComponent<CanvasGroup>();
  ASSERT_NE(group, nullptr);
  EXPECT_FLOAT_EQ(group->alpha, 0.5f);
  EXPECT_FALSE(group->blocksRaycasts);

  auto* button = root->Find("OK")->GetComponent<Button>();
  ASSERT_NE(button, nullptr);
  EXPECT_FALSE(button->interactable);
  EXPECT_EQ(button->targetGraphic.Get(), root->Find("OK/Icon"));
  // "#808080" has 0x80 = 128 in each channel, which becomes 128 / 255, about 0.502.
  EXPECT_NEAR(button->pressedColor.r, 128.0f / 255, 1e-4f);

  auto* slider = root->Find("Bar")->GetComponent<Slider>();
  ASSERT_NE(slider, nullptr);
  EXPECT_FLOAT_EQ(slider->Value(), 20);  // clamped to the range
  EXPECT_EQ(slider->direction, Slider::Direction::BottomToTop);
  EXPECT_EQ(slider->fillRect.Get(), root->Find("Bar/Fill"));
  // The clamped value 20 is the full range, (20 - 10) / (20 - 10) = 1, so the fill's upper anchor
  // reaches the top. This has to hold straight after loading, as no frame has run yet.
  EXPECT_EQ(root->Find("Bar/Fill")->GetComponent<RectTransform>()->anchorMax, Vec2(1, 1));

  auto* field = root->Find("Code")->GetComponent<InputField>();
  ASSERT_NE(field, nullptr);
  // The limit of 4 also applies to text that comes from the template, so "abcdef" is cut to
  // "abcd".
  EXPECT_EQ(field->GetText(), "abcd");
  // The field's own text is checked before this frame, the label it drives only after it.
  Frame();
  EXPECT_EQ(root->Find("Code/Text")->GetComponent<Text>()->text, "abcd");

  auto* scroll = root->Find("Scroll")->GetComponent<ScrollRect>();
  ASSERT_NE(scroll, nullptr);
  EXPECT_FALSE(scroll->horizontal);
  // The template doesn't mention vertical, so this checks the default and that turning horizontal
  // off leaves it alone.
  EXPECT_TRUE(scroll->vertical);
  EXPECT_FLOAT_EQ(scroll->scrollSensitivity, 25);
  EXPECT_EQ(scroll->content.Get(), root->Find("Scroll/Content"));
  auto* list = root->Find("Scroll")->GetComponent<RecyclingListView>();
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->itemTemplate, "Prefabs/Row");
  EXPECT_FLOAT_EQ(list->itemHeight, 120);

  auto* column = root->Find("Scroll/Content")->GetComponent<VerticalLayoutGroup>();
  ASSERT_NE(column, nullptr);
  // The four-number padding starts with left and ends with bottom: [1, 2, 3, 4] gives left 1 and
  // bottom 4.
  EXPECT_FLOAT_EQ(column->padding.left, 1);
  EXPECT_FLOAT_EQ(column->padding.bottom, 4);
  EXPECT_FLOAT_EQ(column->spacing, 8);
  EXPECT_EQ(column->childAlignment, TextAnchor::MiddleCenter);

  auto* grid = root->Find("Grid")->GetComponent<GridLayoutGroup>();
  ASSERT_NE(grid, nullptr);
  EXPECT_EQ(grid->cellSize, Vec2(90, 60));
  EXPECT_EQ(grid->constraint, GridLayoutGroup::Constraint::FixedColumnCount);
  EXPECT_EQ(grid->constraintCount, 3);
  EXPECT_EQ(grid->startCorner, GridLayoutGroup::Corner::LowerRight);
  // Padding may also be a single number; 5 has to reach the top side without a list being given.
  EXPECT_FLOAT_EQ(grid->padding.top, 5);
}

TEST_F(InteractiveUiComponentsTest, BadFieldsFailNamingTheFile) {
  struct Case {
    const char* component;
    // The field name that the error message has to contain.
    const char* mention;
  };
  // Two kinds of mistake: enum names that don't exist, and values of the wrong JSON type. "Middle"
  // and "Fixed" are beginnings of the valid names MiddleCenter and FixedColumnCount, so a partial
  // match must not be accepted. The number 1 must not pass for true either.
  for (Case c : {Case{R"({"type": "Slider", "direction": "Sideways"})", "direction"},
                 Case{R"({"type": "VerticalLayoutGroup", "padding": "wide"})", "padding"},
                 Case{R"({"type": "VerticalLayoutGroup", "childAlignment": "Middle"})", "childAlignment"},
                 Case{R"({"type": "GridLayoutGroup", "constraint": "Fixed"})", "constraint"},
                 Case{R"({"type": "InputField", "characterLimit": "ten"})", "characterLimit"},
                 Case{R"({"type": "Button", "interactable": 1})", "interactable"}}) {
    SCOPED_TRACE(c.component);
    std::string error;
    // The RectTransform in front is valid, which leaves the component under test as the only cause
    // of failure.
    Node* n =
        Make(std::string(R"({"name": "X", "components": [{"type": "RectTransform"}, )") + c.component + "]}", &error);
    EXPECT_EQ(n, nullptr);
    EXPECT_NE(error.find("Prefabs/Test.json"), std::string::npos) << error;
    EXPECT_NE(error.find(c.mention), std::string::npos) << error;
  }
}

}  // namespace
}  // namespace engine
