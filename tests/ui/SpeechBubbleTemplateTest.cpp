// The shipped speech bubble template over a figure in the running game: it
// loads with every field, types its line over the speaker and tells it when it
// closes. MALLTOWER_SHOTS=DIR also keeps a picture of it there.
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "HudFixture.h"
#include "app/AppWindow.h"
#include "people/ISpeaker.h"
#include "people/RoleDialogueWindow.h"
#include "platform/core/Template.h"
#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace {

struct Speaker : engine::Component, ISpeaker {
  std::vector<bool> said;
  void NpcSay(bool state) override { said.push_back(state); }
};

class SpeechBubbleTemplateTest : public HudFixture {
 protected:
  void SetUp() override { Boot(); }
};

TEST_F(SpeechBubbleTemplateTest, TheShippedBubbleTypesOverItsSpeakerAndTellsItWhenItCloses) {
  // A speaker standing in the lobby, in view of the start-up camera.
  engine::Node* person = engine::Node::Create("Customer3");
  engine::Camera* cam = engine::Camera::Main();
  ASSERT_NE(cam, nullptr);
  engine::Vec3 c = cam->GetNode()->WorldPosition();
  person->SetLocalPosition({c.x - 8, c.y - 20, 0});
  auto* speaker = person->AddComponent<Speaker>();
  std::string error;
  auto tmpl = engine::Template::Load("Prefabs/People/RoleDialogueWindow", &error);
  ASSERT_TRUE(tmpl) << error;
  engine::Node* node = tmpl->Instantiate(person, &error);
  ASSERT_NE(node, nullptr) << error;
  EXPECT_EQ(node->name, "RoleDialogue");
  EXPECT_FALSE(node->ActiveSelf());
  auto* bubble = node->GetComponent<RoleDialogueWindow>();
  ASSERT_NE(bubble, nullptr);
  ASSERT_TRUE(bubble->contentLbl);
  ASSERT_TRUE(bubble->ContentBg);

  const std::string line = "汤底太香了，下次还来！";
  bubble->setUp(line, person);
  game.Run(1);
  EXPECT_EQ(bubble->contentLbl->text, line);
  const char* keep = std::getenv("MALLTOWER_SHOTS");
  std::filesystem::path out = keep ? std::filesystem::path(keep) / "screenshot-speech-bubble.png"
                                   : game.DataDir() / "screenshot-speech-bubble.png";
  ASSERT_TRUE(AppWindow::SaveHeadlessScreenshot(out.string(), 540, 960));
  game.Run(5);
  EXPECT_FALSE(node->ActiveSelf());
  EXPECT_EQ(speaker->said, std::vector<bool>{true});
}

}  // namespace

namespace {

// A customer by the right-hand wall speaks: the bubble stands left of the HUD's column, which would hide it.
TEST_F(SpeechBubbleTemplateTest, ABubbleByTheRightHandColumnMovesClearOfIt) {
  engine::Node* column = Node("IconPanel/RightViewPanel/RightViewBG");
  ASSERT_TRUE(Hud()->isRightViewMove);
  const engine::Rect c = column->GetComponent<engine::RectTransform>()->CanvasRect();
  engine::Canvas* main = engine::Canvas::Main();
  const engine::Vec2 columnTopLeft = main->CanvasToScreen({c.x, c.y + c.h});
  // A speaker whose bubble would sit over the column's left edge, halfway down it.
  engine::Camera* cam = engine::Camera::Main();
  const float s = main->ScaleFactor();
  engine::Vec3 world = cam->ScreenToWorldPoint({columnTopLeft.x + 10, columnTopLeft.y + c.h * s / 2, 0});
  engine::Node* person = engine::Node::Create("Customer5");
  person->SetLocalPosition({world.x, world.y, 0});
  std::string error;
  auto tmpl = engine::Template::Load("Prefabs/People/RoleDialogueWindow", &error);
  ASSERT_TRUE(tmpl) << error;
  engine::Node* node = tmpl->Instantiate(person, &error);
  ASSERT_NE(node, nullptr) << error;
  auto* bubble = node->GetComponent<RoleDialogueWindow>();
  bubble->setUp("汤底太香了，下次还来！", person);
  game.Run(1);
  const engine::Rect b = bubble->ContentBg->GetRectTransform()->CanvasRect();
  EXPECT_LE(b.x + b.w, c.x);
}

}  // namespace
