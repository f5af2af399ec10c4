// What the bot reads of the running game itself (GameTaps) is what the state dump shows: through a
// game the bot plays (intro, recruit panel, shop panel, videos, gratitude panel) and with a tip
// open, every node's "takes a tap" answer, every name's matches in order and the open tips agree
// with the dump's "clickable" and "tips" fields.
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "app/GameTaps.h"
#include "mall/CreateHomeScene.h"
#include "platform/core/Node.h"
#include "platform/core/World.h"
#include "support/GameHarness.h"

namespace {

void EveryNode(engine::Node* n, const std::function<void(engine::Node*)>& f) {
  f(n);
  for (auto& c : n->Children()) EveryNode(c.get(), f);
}

// Compares the live answers with the dump at this moment; the number of clickable paths seen.
size_t ExpectSameAsTheDump(const GameHarness& game) {
  const nlohmann::json dump = game.Dump();
  std::vector<std::string> listed;
  for (const auto& p : dump["clickable"]) listed.push_back(p.get<std::string>());
  const std::set<std::string> clickable(listed.begin(), listed.end());
  GameTaps taps;
  std::set<std::string> names;
  for (auto& root : engine::World::Get().Roots())
    EveryNode(root.get(), [&](engine::Node* n) {
      names.insert(n->name);
      const std::string path = n->Path();
      EXPECT_EQ(taps.Has(path), clickable.count(path) > 0) << path;
    });
  EXPECT_FALSE(taps.Has(""));
  EXPECT_FALSE(taps.Has("Canvas/NoSuchNode"));
  for (const std::string& name : names) {
    std::vector<std::string> want;
    for (const auto& p : listed)
      if (p == name ||
          (p.size() > name.size() && p.compare(p.size() - name.size() - 1, name.size() + 1, "/" + name) == 0))
        want.push_back(p);
    EXPECT_EQ(taps.Matching("", "/" + name), want) << name;
  }
  // A head, and a tail that ends a name.
  for (const auto& [head, tail] : {std::pair<std::string, std::string>{"Canvas/CurShopPanel", "closeCurShopBtn"},
                                   {"Canvas/StoreRecruitPanel", "/closeBtn"},
                                   {"Canvas/StoreRecruitPanel/StoreRecruitBG/ScrollView/Content/", "/BuyButton"},
                                   {"CreateHomeScene", "_Left"}}) {
    std::vector<std::string> want;
    for (const auto& p : listed)
      if (p.compare(0, head.size(), head) == 0 && p.size() >= tail.size() &&
          p.compare(p.size() - tail.size(), tail.size(), tail) == 0)
        want.push_back(p);
    EXPECT_EQ(taps.Matching(head, tail), want) << head << " ... " << tail;
  }
  EXPECT_EQ(GameTaps::Tips(), dump["tips"]);
  return listed.size();
}

TEST(GameTapsTest, AnswersAsTheDumpShowsThroughAPlayedGameAndWithATipOpen) {
  GameHarness game;
  ASSERT_TRUE(game.Start({"--autoplay", "--ads", "instant", "--seed", "3"})) << game.BootError();
  std::set<std::string> panelsSeen;
  size_t mostClickable = 0;
  // A look between each two of the bot's decisions, so the panels it opens and closes at once are seen.
  for (int look = 0; look < 400; ++look) {
    game.Run(0.25);
    for (const auto& p : game.Panels()) panelsSeen.insert(p);
    mostClickable = std::max(mostClickable, ExpectSameAsTheDump(game));
    if (::testing::Test::HasFailure()) break;
  }
  // The looks saw the panels the bot works through, and lists with something in them.
  for (const char* p : {"Action", "MainMenu", "StoreRecruit", "CurShop"})
    EXPECT_TRUE(panelsSeen.count(p)) << p << " in " << ::testing::PrintToString(panelsSeen);
  EXPECT_GT(mostClickable, 10u);

  ASSERT_NE(CreateHomeScene::Instance(), nullptr);
  // Looked at before a frame runs: the bot closes a tip at its next decision.
  CreateHomeScene::Instance()->ShowTip(3);
  EXPECT_EQ(game.Dump()["tips"].size(), 1u);
  ExpectSameAsTheDump(game);
}

}  // namespace
