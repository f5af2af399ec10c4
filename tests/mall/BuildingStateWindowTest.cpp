/*
 * Drives a countdown window frame by frame against a fake building and checks its label, the saved
 * unlock count, the completion callback and the removal of its parent node. The fixture registers
 * the fake site as the current construction site, builds the window's node tree by hand, and
 * advances the world in steps of a sixtieth of a second. A test calls setUp on the window, lets
 * time pass, then reads the results from the label, the preference store and the site's record.
 * Unlocking and body placement are checked through tables of cases, the latter on a static
 * function that needs no window.
 */
#include "mall/BuildingStateWindow.h"

#include "game/ConstructionSite.h"
#include "mall/MallFixture.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "support/ParamNames.h"

namespace malltest {
namespace {

// A building of `plots` plots that records every unlock.
class FakeSite : public engine::Component, public ConstructionSite {
 public:
  int plots = 9;
  // One entry per call, so tests can check both the values passed and how often the window
  // unlocked.
  std::vector<int> unlockedTo;
  int SurplusTimes() const override { return 0; }
  void SetSurplusTimes(int) override {}
  int BuildTimes() const override { return 0; }
  void SetBuildTimes(int) override {}
  int AreaCount() const override { return plots; }
  void SetAreaUnlock(int unlocked) override { unlockedTo.push_back(unlocked); }
};

class BuildingStateWindowTest : public MoneyTest {
 protected:
  void SetUp() override {
    MoneyTest::SetUp();
    // Cleared for each test so that an error count of exactly 1 can be asserted later.
    engine::Log::ResetCounts();
    site = engine::Node::Create("Building")->AddComponent<FakeSite>();
    ConstructionSite::SetCurrent(site, site);
  }
  void TearDown() override {
    // The current site outlives the fixture object, so it is cleared before the base class tears
    // down and no later test finds this one.
    ConstructionSite::SetCurrent(nullptr, nullptr);
    MoneyTest::TearDown();
  }
  // The window under a parent, with a body and a label, as its template builds it.
  BuildingStateWindow* MakeWindow() {
    // A separate parent is needed because the finished window removes its parent, not just its own
    // node.
    parent = engine::Node::Create("WindowParent");
    engine::Node* n = engine::Node::Create("BuildingStateWindow");
    n->SetParent(parent);
    engine::Node* body = engine::Node::Create("ContentBg");
    body->SetParent(n);
    body->AddComponent<engine::RectTransform>();
    auto* bg = body->AddComponent<engine::Image>();
    engine::Node* labelNode = engine::Node::Create("timesText");
    labelNode->SetParent(body);
    label = labelNode->AddComponent<engine::Text>();
    auto* w = n->AddComponent<BuildingStateWindow>();
    // The window's references are filled in by hand here and must be set before setUp, which
    // writes the label at once.
    w->ContentBg = bg->Self<engine::Image>();
    w->timesText = label->Self<engine::Text>();
    return w;
  }
  static void Frames(int n) {
    for (int i = 0; i < n; ++i) engine::World::Get().Step(1 / 60.f);
  }
  // Rounds to whole frames: 1.01 s gives 61, one more than a second's 60, so a tick due at one
  // second has surely fired despite float rounding.
  static void Seconds(double s) { Frames(static_cast<int>(s * 60 + 0.5)); }

  FakeSite* site = nullptr;
  engine::Node* parent = nullptr;
  engine::Text* label = nullptr;
};

TEST_F(BuildingStateWindowTest, TheTimeTextHasTwoDigitMinutesAndSeconds) {
  BuildingStateWindow* w = MakeWindow();
  struct Case {
    int t;
    const char* text;
  };
  // Minutes do not roll over into hours: 6000 s is 100 full minutes and prints three digits.
  for (Case c : {Case{0, "00:00"}, Case{65, "01:05"}, Case{309, "05:09"}, Case{600, "10:00"}, Case{3599, "59:59"},
                 Case{6000, "100:00"}})
    EXPECT_EQ(w->UpdateTime(c.t), c.text) << c.t;
}

TEST_F(BuildingStateWindowTest, CountsDownOnceASecondThenUnlocksCompletesAndRemovesItsParent) {
  BuildingStateWindow* w = MakeWindow();
  // A handle, unlike the raw pointer, can still be asked after the node is destroyed.
  auto parentAlive = parent->Self();
  int completed = 0;
  // A count of 3 shows 2 at once, then 1 and 0 a second apart, and completes a second after 00:00,
  // three seconds in all.
  w->setUp(3, nullptr, [&] { ++completed; });
  EXPECT_EQ(label->text, "00:02");  // the first step shows at once
  EXPECT_EQ(w->times, 2);
  Seconds(1.01);
  EXPECT_EQ(label->text, "00:01");
  Seconds(1);
  EXPECT_EQ(label->text, "00:00");
  EXPECT_EQ(completed, 0);
  Seconds(1);
  EXPECT_EQ(completed, 1);
  EXPECT_EQ(site->unlockedTo, (std::vector<int>{2}));  // a missing "CurAreaUnlock" counts as 1 for the increment
  EXPECT_EQ(engine::PrefStore::Shared().GetInt("CurAreaUnlock", 0), 2);
  EXPECT_TRUE(parentAlive);  // shrinking away for half a second
  Seconds(0.6);
  EXPECT_FALSE(parentAlive);
  EXPECT_EQ(completed, 1);
}

// The next plot unlocks while the count is below the number of plots; at the last plot the count stays.
struct Unlock {
  int stored;  // -1: no key
  int plots;
  int after;
};

// GoogleTest finds this through the namespace of Unlock, so it must stay beside the struct.
void PrintTo(const Unlock& c, std::ostream* os) {
  *os << "stored ";
  if (c.stored < 0)
    *os << "none";
  else
    *os << c.stored;
  *os << " of " << c.plots << " plots then " << c.after;
}

class Unlocks : public BuildingStateWindowTest, public ::testing::WithParamInterface<Unlock> {};

TEST_P(Unlocks, RaisesTheUnlockedCountWhileBelowThePlots) {
  const Unlock& u = GetParam();
  site->plots = u.plots;
  if (u.stored >= 0) engine::PrefStore::Shared().SetInt("CurAreaUnlock", u.stored);
  BuildingStateWindow* w = MakeWindow();
  // A count of 0 completes inside the call, so no frames are stepped before the checks.
  w->setUp(0, nullptr, nullptr);
  // The fallback of -1 matches no expected value, so a count that was never saved fails.
  EXPECT_EQ(engine::PrefStore::Shared().GetInt("CurAreaUnlock", -1), u.after);
  // The site is told even when the count stays: 9 of 9 still records one call with 9.
  EXPECT_EQ(site->unlockedTo, (std::vector<int>{u.after}));
}

// A stored 0 rises to 1, while a missing key counts as 1 and rises to 2.
INSTANTIATE_TEST_SUITE_P(Cases, Unlocks,
                         ::testing::Values(Unlock{-1, 9, 2}, Unlock{0, 9, 1}, Unlock{1, 9, 2}, Unlock{8, 9, 9},
                                           Unlock{9, 9, 9}),
                         testnames::ByPrint());

TEST_F(BuildingStateWindowTest, ASecondSetUpReplacesTheRunningCount) {
  BuildingStateWindow* w = MakeWindow();
  int completed = 0;
  w->setUp(100, nullptr, [&] { completed += 10; });
  Seconds(2);
  // The callbacks add different amounts, so a total of 1 proves that only the second ran, and ran
  // once.
  w->setUp(2, nullptr, [&] { ++completed; });
  Seconds(1.01);
  EXPECT_EQ(label->text, "00:00");
  Seconds(1);
  EXPECT_EQ(completed, 1);
  EXPECT_EQ(site->unlockedTo.size(), 1u);
}

TEST_F(BuildingStateWindowTest, WithoutABuildingTheWindowStillCompletesAndSaysWhy) {
  ConstructionSite::SetCurrent(nullptr, nullptr);
  BuildingStateWindow* w = MakeWindow();
  int completed = 0;
  w->setUp(0, nullptr, [&] { ++completed; });
  EXPECT_EQ(completed, 1);
  EXPECT_EQ(engine::Log::ErrorCount(), 1);
  // With no site the count is left unsaved, not merely unannounced.
  EXPECT_FALSE(engine::PrefStore::Shared().HasKey("CurAreaUnlock"));
}

// The body follows its point 100 px above it while the point stays inside the allowed band of a 540 × 960
// screen (100 px from the bottom and top, 200 px from the sides); outside it the body stays where it was.
struct Place {
  float x, y;  // screen pixels, lower-left origin
  bool moves;
};

void PrintTo(const Place& c, std::ostream* os) {
  *os << "at " << c.x << " " << c.y << (c.moves ? " moves" : " stays");
}

class Follow : public BuildingStateWindowTest, public ::testing::WithParamInterface<Place> {};

TEST_P(Follow, TheBodyStandsAboveItsPointOnlyInsideTheBand) {
  const Place& p = GetParam();
  // Marks the output as untouched, since no accepted point can give a negative coordinate.
  engine::Vec2 out{-1, -1};
  bool moved = BuildingStateWindow::BodyPosition({p.x, p.y}, 540, 960, 0.375f, out);
  EXPECT_EQ(moved, p.moves);
  if (moved) {
    // Screen pixels are divided by the scale: 270, 400 becomes 720, about 1333.3, with the 100 px
    // lift added before dividing.
    EXPECT_FLOAT_EQ(out.x, p.x / 0.375f);
    EXPECT_FLOAT_EQ(out.y, (p.y + 100) / 0.375f);
  } else {
    EXPECT_EQ(out.x, -1);
  }
}

// The limits themselves are refused: x must lie strictly between 200 and 340. The vertical limits
// hold for the lifted height, so y = 1 passes as 101 and y = 759 as 859, while 0 and 760 land on
// 100 and 860 and stay.
INSTANTIATE_TEST_SUITE_P(Points, Follow,
                         ::testing::Values(Place{270, 400, true}, Place{201, 1, true}, Place{200, 400, false},
                                           Place{340, 400, false}, Place{339, 400, true}, Place{270, 0, false},
                                           Place{270, 759, true}, Place{270, 760, false}),
                         testnames::ByPrint());

}  // namespace
}  // namespace malltest
