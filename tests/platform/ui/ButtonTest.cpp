/*
 * Presses and releases the pointer on a button in a small UI scene, then checks two results: the
 * listeners that ran and the colour of the tinted image. The tint is written into the image's own
 * colour, so the tests compare that colour before, during and after a press. A press can end by
 * release or by deactivation, and both must give the original colour back.
 */
#include "platform/ui/Button.h"

#include <gtest/gtest.h>

#include "platform/ui/UiTestScene.h"

namespace engine {
namespace {

class ButtonTest : public test::UiTestScene {
 protected:
  void SetUp() override {
    UiTestScene::SetUp();
    node = Box(canvasNode, "OK", {0, 0, 200, 100});
    image = node->GetComponent<Image>();
    image->color = {1, 0.5f, 0.25f, 1};
    button = node->AddComponent<Button>();
  }
  Node* node = nullptr;
  Image* image = nullptr;
  Button* button = nullptr;
};

TEST_F(ButtonTest, ClickCallsEveryListenerInOrder) {
  std::vector<int> calls;
  button->AddListener([&] { calls.push_back(1); });
  // Both ways of adding feed one list, which RemoveAllListeners empties.
  button->onClick.AddListener([&] { calls.push_back(2); });
  Click({50, 50});
  EXPECT_EQ(calls, (std::vector<int>{1, 2}));
  button->RemoveAllListeners();
  Click({50, 50});
  EXPECT_EQ(calls.size(), 2u);
}

TEST_F(ButtonTest, PressTintsTheTargetGraphicUntilRelease) {
  Down({50, 50});
  EXPECT_TRUE(button->IsPressed());
  // The tint multiplies the colour by 0.78: 1 becomes 0.78, 0.5 becomes 0.39, and alpha stays at
  // 1.
  EXPECT_FLOAT_EQ(image->color.r, 0.78f);
  EXPECT_FLOAT_EQ(image->color.g, 0.39f);
  EXPECT_FLOAT_EQ(image->color.a, 1);
  // A release far outside the button still ends the press.
  Up({500, 500});
  EXPECT_FALSE(button->IsPressed());
  EXPECT_EQ(image->color, Color(1, 0.5f, 0.25f, 1));
}

TEST_F(ButtonTest, TintGoesToTheNamedTargetGraphic) {
  Node* icon = Box(node, "icon", {0, 0, 50, 50});
  button->targetGraphic = icon->Self();
  // This point misses the 50 x 50 icon, so the tint follows targetGraphic and not the node that
  // was hit.
  Down({100, 80});
  EXPECT_FLOAT_EQ(icon->GetComponent<Image>()->color.r, 0.78f);
  EXPECT_FLOAT_EQ(image->color.r, 1);
  Up({100, 80});
  EXPECT_FLOAT_EQ(icon->GetComponent<Image>()->color.r, 1);
}

TEST_F(ButtonTest, ColourSetDuringThePressIsKept) {
  Down({50, 50});
  image->color = {0, 1, 0, 1};  // game code recolours the button while it is held
  Up({50, 50});
  EXPECT_EQ(image->color, Color(0, 1, 0, 1));
}

TEST_F(ButtonTest, DeactivatedWhileHeldLosesItsTint) {
  Down({50, 50});
  // No release follows, so deactivation itself has to end the press.
  node->SetActive(false);
  EXPECT_FALSE(button->IsPressed());
  EXPECT_EQ(image->color, Color(1, 0.5f, 0.25f, 1));
}

TEST_F(ButtonTest, NotInteractableNeitherTintsNorClicks) {
  int clicks = 0;
  button->AddListener([&] { ++clicks; });
  button->interactable = false;
  Down({50, 50});
  EXPECT_EQ(image->color, Color(1, 0.5f, 0.25f, 1));
  Up({50, 50});
  EXPECT_EQ(clicks, 0);
}

}  // namespace
}  // namespace engine
