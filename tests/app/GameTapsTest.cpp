// What the bot reads of the running game itself is what the state dump shows: through a game the
// bot plays (intro, recruit panel, shop panel, videos, gratitude panel) and with a tip open, every
// node's "takes a tap" answer (GameTaps), every name's matches in order and the open tips agree with
// the dump's "clickable" and "tips" fields; the small view (BotView) holds each part it has as the
// dump shows it; and the bot decides the same from the view as from the whole dump.
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "app/BotBrain.h"
#include "app/BotView.h"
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

// Every part of the view is in the dump with the same value.
void ExpectPartOf(const nlohmann::json& view, const nlohmann::json& dump, const std::string& where) {
  if (view.is_object()) {
    ASSERT_TRUE(dump.is_object()) << where;
    for (const auto& [k, v] : view.items()) {
      ASSERT_TRUE(dump.contains(k)) << where << "/" << k;
      ExpectPartOf(v, dump[k], where + "/" + k);
    }
  } else if (view.is_array()) {
    ASSERT_TRUE(dump.is_array()) << where;
    ASSERT_EQ(view.size(), dump.size()) << where;
    for (size_t i = 0; i < view.size(); ++i) ExpectPartOf(view[i], dump[i], where + "/" + std::to_string(i));
  } else {
    EXPECT_EQ(view, dump) << where;
  }
}

// The same decision from the view and the live answers as from the whole dump, for a bot that holds
// fast-forward and for one that does not.
void ExpectSameDecision(const nlohmann::json& view, nlohmann::json dump) {
  dump["furniture"] = BotBrain::FurnitureTable();
  for (bool holding : {false, true}) {
    BotMemory fromDump, fromView;
    fromDump.holding = fromView.holding = holding;
    fromDump.heldPath = fromView.heldPath = holding ? "Canvas/MainMenuPanel/IconPanel/ClickSpeedUp" : "";
    const BotAction a = BotBrain::Decide(dump, fromDump);
    const BotAction b = BotBrain::Decide(view, GameTaps(), fromView);
    EXPECT_EQ(static_cast<int>(a.kind), static_cast<int>(b.kind)) << a.why << " / " << b.why;
    EXPECT_EQ(a.path, b.path);
    EXPECT_EQ(a.why, b.why);
    EXPECT_EQ(fromDump.holding, fromView.holding);
    EXPECT_EQ(fromDump.recruitWaitGold, fromView.recruitWaitGold);
  }
}

// Compares the live answers with the dump at this moment; the number of clickable paths seen.
size_t ExpectSameAsTheDump(const GameHarness& game, BotView& look) {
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
  nlohmann::json view = look.Look();
  for (const auto& [field, part] : view.items()) ExpectPartOf(part, dump[field], field);
  // The bot lends the view its furniture table, as it does the dump below.
  view["furniture"] = BotBrain::FurnitureTable();
  ExpectSameDecision(view, dump);
  return listed.size();
}

TEST(GameTapsTest, AnswersAsTheDumpShowsThroughAPlayedGameAndWithATipOpen) {
  GameHarness game;
  ASSERT_TRUE(game.Start({"--autoplay", "--ads", "instant", "--seed", "3"})) << game.BootError();
  std::set<std::string> panelsSeen;
  size_t mostClickable = 0;
  BotView look;
  // A look between each two of the bot's decisions, so the panels it opens and closes at once are seen.
  for (int i = 0; i < 400; ++i) {
    game.Run(0.25);
    for (const auto& p : game.Panels()) panelsSeen.insert(p);
    mostClickable = std::max(mostClickable, ExpectSameAsTheDump(game, look));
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
  ExpectSameAsTheDump(game, look);
}

}  // namespace
