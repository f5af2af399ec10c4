// Tips over the running game: texts by kind, stacking, and closing one at a time.
#include "shell/PuzzleNetworkErrorPanel.h"

#include <gtest/gtest.h>

#include "mall/CreateHomeScene.h"
#include "platform/core/Node.h"
#include "platform/core/World.h"
#include "platform/input/EventSystem.h"
#include "support/GameHarness.h"

namespace {

std::vector<engine::Node*> Tips() {
  std::vector<engine::Node*> out;
  if (engine::Node* canvas = engine::World::Get().FindPath("Canvas"))
    for (auto& ch : canvas->Children())
      if (ch->GetComponent<PuzzleNetworkErrorPanel>()) out.push_back(ch.get());
  return out;
}

class TipTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(game.Start()) << game.BootError();
    game.Frames(1);
  }
  GameHarness game;
};

TEST_F(TipTest, EachKindShowsItsTextAndOthersKeepTheTemplates) {
  struct Case {
    int kind;
    const char* text;
  };
  const Case cases[] = {
      {0, "网络连接失败，请检查网络!"}, {1, "广告请求失败，请稍后重试!"}, {2, "金币不足"}, {99, "提示"}};
  for (const auto& c : cases) {
    CreateHomeScene::Instance()->ShowTip(c.kind);
    auto tips = Tips();
    ASSERT_FALSE(tips.empty());
    auto* tip = tips.back()->GetComponent<PuzzleNetworkErrorPanel>();
    EXPECT_EQ(tip->Err_Text->text, c.text) << c.kind;
    EXPECT_TRUE(tip->BG->ActiveSelf());
  }
  auto dump = game.Dump();
  EXPECT_EQ(dump["tips"].size(), 4u);
}

TEST_F(TipTest, TwoTipsStackAndEachOkClosesOnlyItsOwn) {
  CreateHomeScene::Instance()->ShowTip(2);
  CreateHomeScene::Instance()->ShowTip(2);
  auto tips = Tips();
  ASSERT_EQ(tips.size(), 2u);
  PuzzleNetworkErrorPanel* first = PuzzleNetworkErrorPanel::instance();
  ASSERT_EQ(first, tips[0]->GetComponent<PuzzleNetworkErrorPanel>());
  game.Run(0.5);  // let the pop-in finish
  // Both tips have the same path, so the second one's button is tapped directly.
  engine::Node* secondOk = tips[1]->Find("NetworkUi/OK");
  ASSERT_TRUE(engine::EventSystem::Interactable(secondOk));
  ASSERT_TRUE(engine::EventSystem::Tap(secondOk));
  game.Frames(1);
  auto left = Tips();
  ASSERT_EQ(left.size(), 1u);
  EXPECT_EQ(left[0], tips[0]);
  EXPECT_EQ(PuzzleNetworkErrorPanel::instance(), first);
  // Closing the first tip empties the slot; the later tip never takes it.
  ASSERT_TRUE(game.Tap(tips[0]->Path() + "/NetworkUi/OK"));
  game.Frames(1);
  EXPECT_TRUE(Tips().empty());
  CreateHomeScene::Instance()->ShowTip(2);
  EXPECT_EQ(PuzzleNetworkErrorPanel::instance(), nullptr);
  bool sent = false;
  auto dump = game.Dump();
  for (auto& e : dump["events"]) sent |= e["event"] == "netWrok_error" && e["properties"] == "null";
  EXPECT_TRUE(sent);
}

int OkEvents(const nlohmann::json& dump) {
  int n = 0;
  for (auto& e : dump["events"]) n += e["event"] == "netWrok_error";
  return n;
}

// OK queues the tip for destruction; a second tap in the same frame must not close it (and report it) again.
TEST_F(TipTest, TwoTapsOnOkInOneFrameCloseTheTipOnce) {
  CreateHomeScene::Instance()->ShowTip(2);
  game.Run(0.5);
  engine::Node* ok = Tips().back()->Find("NetworkUi/OK");
  ASSERT_TRUE(engine::EventSystem::Tap(ok));
  EXPECT_FALSE(engine::EventSystem::Interactable(ok));
  EXPECT_FALSE(engine::EventSystem::Tap(ok));
  game.Frames(1);
  EXPECT_TRUE(Tips().empty());
  EXPECT_EQ(OkEvents(game.Dump()), 1);

  CreateHomeScene::Instance()->ShowTip(2);
  game.Run(0.5);
  game.ClicksInOneFrame(Tips().back()->Find("NetworkUi/OK"), 2);
  game.Frames(1);
  EXPECT_TRUE(Tips().empty());
  EXPECT_EQ(OkEvents(game.Dump()), 2);
}

TEST_F(TipTest, TipScalesInToFullSize) {
  CreateHomeScene::Instance()->ShowTip(2);
  engine::Node* box = Tips().back()->Find("NetworkUi");
  EXPECT_LT(box->LocalScale().x, 1.0f);
  game.Run(0.4);
  EXPECT_NEAR(box->LocalScale().x, 1.0f, 1e-4);
  EXPECT_NEAR(box->LocalScale().y, 1.0f, 1e-4);
}

}  // namespace
