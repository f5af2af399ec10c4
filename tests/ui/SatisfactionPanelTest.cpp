// The comment panel in a running game: the share texts and the slider, the
// rows of a ledger file after a restart, the filter bar, and what opening and
// closing do to the camera and the panel's node.
#include <fstream>
#include <string>
#include <vector>

#include "HudFixture.h"
#include "mall/CameraMove.h"
#include "people/SatisfactionSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RecyclingListView.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "shell/UIManager.h"
#include "ui/satisfaction/SatisfactionMgr.h"

namespace {

constexpr const char* kPanel = "Canvas/SatisfactionPanel";
constexpr const char* kBody = "Canvas/SatisfactionPanel/SatisfactionParent/BG";
// Ends with a slash, so a list's name is appended directly.
constexpr const char* kLists = "Canvas/SatisfactionPanel/SatisfactionParent/BG/BottomView/Lists/";

class SatisfactionPanelTest : public HudFixture {
 protected:
  void SetUp() override { Boot(); }
  // Replaces the records directly, without going through GoodOrBadSatis. Good comments come first,
  // then bad ones. Customer names run from 1 to 11 and start over: record 10 is Customer11, record
  // 11 is Customer1.
  static void Fill(int good, int bad) {
    auto& ledger = SatisfactionSystem::Instance()->allSatisfactionDatas;
    ledger.clear();
    for (int i = 0; i < good + bad; ++i)
      ledger.emplace_back("Customer" + std::to_string(i % 11 + 1), "line " + std::to_string(i),
                          i < good ? SatisfactionEnum::GoodComment : SatisfactionEnum::BadComment);
  }
  bool Open() {
    UIManager::Instance().PushPanel(UIPanelType::Satisfaction);
    // Half a second covers the opening animation; the body has reached full scale by then.
    game.Run(0.5);
    return game.Find(kPanel) != nullptr;
  }
  // ASSERT_TRUE needs a function returning void, and a failed tap ends Close itself, not the test
  // that called it.
  void Close() {
    ASSERT_TRUE(game.Tap(std::string(kBody) + "/TopView/CloseBtn"));
    game.Run(0.5);
  }
  std::string TextAt(const std::string& path) const {
    engine::Node* n = game.Find(path);
    auto* t = n ? n->GetComponent<engine::Text>() : nullptr;
    // An existing but blank text gives "", which stays distinct from a missing one.
    return t ? t->text : "<none>";
  }
  engine::RecyclingListView* List(const std::string& name) const {
    engine::Node* n = game.Find(kLists + name);
    return n ? n->GetComponent<engine::RecyclingListView>() : nullptr;
  }
  std::string RowText(engine::RecyclingListView* list, int index) const {
    engine::Node* row = list ? list->ItemNode(index) : nullptr;
    engine::Node* say = row && row->ActiveSelf() ? row->Find("saySomething") : nullptr;
    return say ? say->GetComponent<engine::Text>()->text : "<none>";
  }
};

TEST_F(SatisfactionPanelTest, SharesAreWholePercentagesAndTheSliderCountsTheGoodComments) {
  struct Case {
    int good, bad;
    const char* goodText;
    const char* badText;
    float normalized;
  };
  // The two shares are rounded separately, halves upwards, so they need not add up to 100: 1 good
  // of 8 is 12.5, shown as 13, and 7 bad of 8 is 87.5, shown as 88. Without comments both are 0
  // rather than a division by zero.
  for (Case c : {Case{10, 0, "100 %", "0 %", 1},
                 {3, 1, "75 %", "25 %", 0.75f},
                 {0, 0, "0 %", "0 %", 0},
                 {30, 0, "100 %", "0 %", 1},
                 {1, 2, "33 %", "67 %", 1 / 3.f},
                 {1, 7, "13 %", "88 %", 0.125f}}) {
    SCOPED_TRACE(std::to_string(c.good) + " good, " + std::to_string(c.bad) + " bad");
    Fill(c.good, c.bad);
    ASSERT_TRUE(Open());
    EXPECT_EQ(TextAt(std::string(kBody) + "/TopView/Slider/Good/GoodCommetText"), c.goodText);
    EXPECT_EQ(TextAt(std::string(kBody) + "/TopView/Slider/Bad/BadCommetText"), c.badText);
    auto* slider = game.Find(std::string(kBody) + "/TopView/Slider")->GetComponent<engine::Slider>();
    // The slider runs up to the number of comments and stands at the good ones: 3 good and 1 bad
    // give a maximum of 4, a value of 3 and 0.75 normalized. With no comments the maximum is 0,
    // and the normalized value must still be 0.
    EXPECT_FLOAT_EQ(slider->maxValue, static_cast<float>(c.good + c.bad));
    EXPECT_FLOAT_EQ(slider->Value(), static_cast<float>(c.good));
    EXPECT_NEAR(slider->NormalizedValue(), c.normalized, 1e-5);
    Close();
    // The old panel must be gone before the next case, or its texts could be read in place of the
    // new ones.
    ASSERT_EQ(game.Find(kPanel), nullptr);
  }
}

TEST_F(SatisfactionPanelTest, OpeningTakesTheCameraAndClosingGivesItBackAndDestroysThePanel) {
  // Opens by the HUD's own button instead of Open, so the button's link to the panel is tested
  // too.
  ASSERT_TRUE(Tap("IconPanel/RightViewPanel/RightViewBG/SatisfactionButton"));
  game.Run(0.5);
  EXPECT_EQ(game.Panels(), (std::vector<std::string>{"MainMenu", "Satisfaction"}));
  EXPECT_FALSE(CameraMove::IsMove());
  EXPECT_FALSE(CameraMove::UserPanning());
  EXPECT_NEAR(game.Find(kBody)->LocalScale().x, 1, 1e-4);
  // The filter bar starts folded away.
  EXPECT_FALSE(game.Find(std::string(kBody) + "/BottomView/SatisfactionList")->ActiveSelf());
  Close();
  EXPECT_EQ(game.Panels(), std::vector<std::string>{"MainMenu"});
  EXPECT_EQ(game.Find(kPanel), nullptr);
  EXPECT_TRUE(CameraMove::IsMove());
  EXPECT_TRUE(CameraMove::UserPanning());
  // A second opening builds a fresh panel.
  ASSERT_TRUE(Open());
  Close();
  EXPECT_EQ(game.Find(kPanel), nullptr);
}

TEST_F(SatisfactionPanelTest, ATwelveRecordFileShowsTwelveRowsOldestFirstAfterARestart) {
  // Written by hand, so this pins the field names and numbers of the saved format: 1 is a good
  // comment, 2 a bad one. Record 5 alone is bad, which gives 11 good and 1 bad.
  std::string text = "[";
  for (int i = 0; i < 12; ++i)
    text += std::string(i ? "," : "") + "{\"CustomerName\":\"Customer" + std::to_string(i % 11 + 1) +
            "\",\"NpcSaySomething\":\"line " + std::to_string(i) + "\",\"curCommentEnum\":" + (i == 5 ? "2" : "1") +
            "}";
  // The stream is a temporary and closes at the end of this statement, so the file is complete
  // before the restart reads it.
  std::ofstream(game.DataDir() / SatisfactionSystem::kFileName) << text + "]";
  ASSERT_TRUE(ToHud());
  // The counts are right before the panel has opened: loading the file does not depend on it.
  EXPECT_EQ(game.Dump()["comments"], (nlohmann::json{{"count", 12}, {"good", 11}, {"bad", 1}}));
  ASSERT_TRUE(Open());
  engine::RecyclingListView* all = List("AllList");
  ASSERT_NE(all, nullptr);
  EXPECT_TRUE(all->GetNode()->ActiveSelf());
  EXPECT_FALSE(List("GoodList")->GetNode()->ActiveSelf());
  EXPECT_EQ(all->Count(), 12);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(RowText(all, i), "line " + std::to_string(i));
  // The last row is brought into view first, and a frame lets the list place it.
  all->ScrollToIndex(11);
  game.Frames(1);
  EXPECT_EQ(RowText(all, 11), "line 11");
  engine::Node* row = all->ItemNode(11);
  ASSERT_NE(row, nullptr);
  EXPECT_TRUE(row->Find("goodState")->ActiveSelf());
  EXPECT_FALSE(row->Find("badState")->ActiveSelf());
  // Record 11 has customer 11 % 11 + 1 = 1, and the picture follows that name.
  EXPECT_EQ(row->Find("customerImg")->GetComponent<engine::Image>()->sprite, "images/CustomerImg/Customer1");

  // The filter bar: the good list skips the bad comment, the bad list holds only it.
  ASSERT_TRUE(game.Tap(std::string(kBody) + "/BottomView/SatisfactionState"));
  game.Frames(1);
  ASSERT_TRUE(game.Find(std::string(kBody) + "/BottomView/SatisfactionList")->ActiveSelf());
  ASSERT_TRUE(game.Tap(std::string(kBody) + "/BottomView/SatisfactionList/GoodBtn"));
  game.Frames(1);
  EXPECT_FALSE(all->GetNode()->ActiveSelf());
  engine::RecyclingListView* good = List("GoodList");
  EXPECT_TRUE(good->GetNode()->ActiveSelf());
  EXPECT_EQ(good->Count(), 11);
  EXPECT_EQ(RowText(good, 4), "line 4");
  good->ScrollToIndex(5);
  game.Frames(1);
  EXPECT_EQ(RowText(good, 5), "line 6");
  ASSERT_TRUE(game.Tap(std::string(kBody) + "/BottomView/SatisfactionList/BadBtn"));
  game.Frames(1);
  engine::RecyclingListView* bad = List("BadList");
  EXPECT_TRUE(bad->GetNode()->ActiveSelf());
  EXPECT_EQ(RowText(bad, 0), "line 5");
  EXPECT_TRUE(bad->ItemNode(0)->Find("badState")->ActiveSelf());
  // The button that unfolded the bar folds it again. Picking a filter left it open, as the tap on
  // BadBtn right after GoodBtn shows.
  ASSERT_TRUE(game.Tap(std::string(kBody) + "/BottomView/SatisfactionState"));
  game.Frames(1);
  EXPECT_FALSE(game.Find(std::string(kBody) + "/BottomView/SatisfactionList")->ActiveSelf());
}

TEST_F(SatisfactionPanelTest, ACommentIsKeptAcrossARestart) {
  SatisfactionSystem::Instance()->GoodOrBadSatis(SatisfactionEnum::GoodComment, "好吃", "Customer4");
  ASSERT_TRUE(ToHud());
  ASSERT_NE(SatisfactionSystem::Instance(), nullptr);
  ASSERT_EQ(SatisfactionSystem::Instance()->allSatisfactionDatas.size(), 1u);
  // Mind the argument order: GoodOrBadSatis takes the text before the customer, SatisfactionData
  // the customer before the text. Both are strings, so a swap would compile.
  EXPECT_EQ(SatisfactionSystem::Instance()->allSatisfactionDatas.front(),
            SatisfactionData("Customer4", "好吃", SatisfactionEnum::GoodComment));
}

TEST_F(SatisfactionPanelTest, CommentsStillWaitingForTheirWriteAreKeptByAQuit) {
  SatisfactionSystem* ledger = SatisfactionSystem::Instance();
  ledger->allSatisfactionDatas.clear();
  ledger->GoodOrBadSatis(SatisfactionEnum::GoodComment, "好吃", "Customer4");
  // The frames set the first comment apart from the two that follow, which are added with no frame
  // between them and the quit.
  game.Frames(2);
  ledger->GoodOrBadSatis(SatisfactionEnum::BadComment, "太挤了", "Customer5");
  ledger->GoodOrBadSatis(SatisfactionEnum::GoodComment, "下次还来", "Customer6");
  // Guards the test's point: had everything been written already, the quit would have nothing to
  // save.
  ASSERT_TRUE(ledger->Unsaved());
  // A copy, not a reference, because the ledger is loaded anew by the restart. The old pointer is
  // not used after that either.
  const std::vector<SatisfactionData> before = ledger->allSatisfactionDatas;
  ASSERT_TRUE(ToHud());
  ASSERT_NE(SatisfactionSystem::Instance(), nullptr);
  EXPECT_EQ(SatisfactionSystem::Instance()->allSatisfactionDatas, before);
}

}  // namespace

namespace {

// A filter without a comment says so instead of showing an empty list.
TEST_F(SatisfactionPanelTest, AnEmptyFilterSaysThereIsNothingToShow) {
  struct Case {
    const char* name;
    int good, bad;
    bool allEmpty, goodEmpty, badEmpty;
  };
  const Case cases[] = {{"NoComments", 0, 0, true, true, true},
                        {"OnlyGood", 3, 0, false, false, true},
                        {"OnlyBad", 0, 2, false, true, false},
                        {"Both", 2, 2, false, false, false}};
  // The three filters share this one note, so it has to be switched with each change of filter.
  const std::string note = std::string(kLists) + "Empty";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Fill(c.good, c.bad);
    ASSERT_TRUE(Open());
    // The panel opens on the full list, so the note first depends on whether there are any
    // comments.
    EXPECT_EQ(game.Find(note)->ActiveSelf(), c.allEmpty);
    EXPECT_EQ(game.Find(note)->GetComponent<engine::Text>()->text, "暂无评价");
    ASSERT_TRUE(game.Tap(std::string(kBody) + "/BottomView/SatisfactionState"));
    game.Frames(1);
    // AllBtn comes last, so a note shown for an empty filter must also go away again: with good
    // comments alone it is off, on, off.
    for (auto [button, empty] : {std::pair{"GoodBtn", c.goodEmpty}, {"BadBtn", c.badEmpty}, {"AllBtn", c.allEmpty}}) {
      ASSERT_TRUE(game.Tap(std::string(kBody) + "/BottomView/SatisfactionList/" + button));
      game.Run(0.3);
      EXPECT_EQ(game.Find(note)->ActiveSelf(), empty) << button;
    }
    // The next case refills the ledger and needs a freshly built panel to show it.
    Close();
  }
}

}  // namespace
