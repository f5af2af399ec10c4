/*
 * Drives SAUtil's window tweens, colour fades and curve flights frame by frame, and checks its
 * time, text, shuffle, screen and date functions by direct calls. The tween tests make bare nodes,
 * call a helper, step frames of 1/60 s and compare values along the way and at the end with the
 * easing curve. Tweens live in one shared manager and advance when the world is stepped, so a
 * value read before the first frame is what the helper set at once. The fixture clears the world,
 * tweens, device clock and shuffle seed around each test, but not the screen size.
 */
#include "people/SAUtil.h"

#include <algorithm>
#include <numeric>

#include <gtest/gtest.h>

#include "people/SAUtilFixture.h"
#include "platform/core/Node.h"
#include "platform/tween/Ease.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

using engine::Color;
using engine::Ease;
using engine::EaseValue;
using engine::Node;
using engine::RectTransform;
using engine::Vec2;
using engine::Vec3;

namespace sautiltest {
namespace {

class SAUtilTest : public SAUtilFixture {};

// ---- Window tweens --------------------------------------------------------------

struct SlideCase {
  const char* name;
  // Wraps one helper with its arguments, so the loop can run helpers with different parameters
  // alike.
  std::function<void(RectTransform*, SAUtil::Action)> run;
  Vec2 before;  // anchoredPosition before the call
  // Expected right after the call, before any frame; a coordinate the helper does not set keeps
  // its earlier value.
  Vec2 start;   // where the slide starts
  Vec2 end;
  Ease ease;
};

TEST_F(SAUtilTest, SlidesStartEndAndEaseAsSpecified) {
  const SlideCase cases[] = {
      {"MoveX",
       [](RectTransform* r, SAUtil::Action a) { SAUtil::MoveX(r, 886, 555, 0.5f, a); },
       {7, 40},
       {886, 40},
       {555, 40},
       Ease::Linear},
      {"MoveY",
       [](RectTransform* r, SAUtil::Action a) { SAUtil::MoveY(r, 550, 800, 0.5f, a); },
       {7, 40},
       {7, 550},
       {7, 800},
       Ease::Linear},
      {"HideWindowMoveY",
       [](RectTransform* r, SAUtil::Action a) { SAUtil::HideWindowMoveY(r, -900, 0.5f, a); },
       {7, 40},
       {7, 40},
       {7, -900},
       Ease::InBack},
      {"MovePos",
       [](RectTransform* r, SAUtil::Action a) {
         SAUtil::MovePos(r, {22, 1}, {300, 5}, 0.5f, a);
       },
       {7, 40},
       {22, 1},
       {300, 5},
       Ease::OutBack},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Node* n = Node::Create("panel");
    auto* rect = n->AddComponent<RectTransform>();
    rect->anchoredPosition = c.before;
    int done = 0;
    c.run(rect, [&] { ++done; });
    EXPECT_EQ(rect->anchoredPosition, c.start);
    // Fifteen frames are half of the 0.5 s. MoveX is then at 886 + (555 - 886) * 0.5 = 720.5.
    Frames(15);
    // The two back easings leave the range 0 to 1 at this point, so the share is used unclamped.
    float share = static_cast<float>(EaseValue(c.ease, 0.5));
    EXPECT_NEAR(rect->anchoredPosition.x, c.start.x + (c.end.x - c.start.x) * share, 0.05);
    EXPECT_NEAR(rect->anchoredPosition.y, c.start.y + (c.end.y - c.start.y) * share, 0.05);
    Frames(15);
    EXPECT_EQ(rect->anchoredPosition, c.end);
    EXPECT_EQ(done, 1);
    // Steps well past the end to show that the completion is not repeated.
    Frames(30);
    EXPECT_EQ(done, 1);
    engine::DestroyImmediate(n);
  }
}

TEST_F(SAUtilTest, AddMoneyRisesBy390InOneSecondWhileItsTintFades) {
  Node* popup = Node::Create("AddMoney");
  auto* rect = popup->AddComponent<RectTransform>();
  auto* image = popup->AddComponent<engine::Image>();
  rect->anchoredPosition = {0, 1200};
  image->color = {1, 1, 1, 0.2f};
  int done = 0;
  float y = rect->anchoredPosition.y;
  // The order matters: MoveY stops tweens already running on its target, so the tint starts after
  // it and must itself leave the rise running.
  SAUtil::MoveY(rect, y, y + 390, 1, [&] { ++done; });
  SAUtil::ColorCLearAlpha(image, Color::White(), 1);
  Frames(30);
  EXPECT_NEAR(rect->anchoredPosition.y, 1395, 0.05);  // linear: halfway
  EXPECT_GT(image->color.a, 0.2f);                    // the fade did not stop the rise, nor the rise the fade
  // Frame 59 is still short of the full second; the completion comes with frame 60, at 1200 + 390
  // = 1590.
  Frames(29);
  EXPECT_EQ(done, 0);
  Frames(1);
  EXPECT_EQ(rect->anchoredPosition.y, 1590);
  EXPECT_EQ(image->color, Color::White());
  EXPECT_EQ(done, 1);
  Frames(60);
  EXPECT_EQ(done, 1);
}

// The show replaces a hide that has 5 of its 30 frames left. The replaced hide must neither finish
// shrinking the node nor report its completion.
TEST_F(SAUtilTest, WindowScaleShowOnAPoppingOutNodeStartsAgainFromZero) {
  Node* n = Node::Create("bubble");
  int hidden = 0, shown = 0;
  SAUtil::HideWindowScale(n, 0.5f, [&] { ++hidden; });
  Frames(25);
  EXPECT_LT(n->LocalScale().x, 0.7f);
  SAUtil::WindowScaleShow(n, 0.5f, [&] { ++shown; });
  EXPECT_EQ(n->LocalScale(), (Vec3{0, 0, 0}));
  Frames(15);
  // OutQuart at one half is 1 - 0.5^4 = 0.9375.
  EXPECT_NEAR(n->LocalScale().x, EaseValue(Ease::OutQuart, 0.5), 1e-3);
  Frames(15);
  EXPECT_EQ(n->LocalScale(), (Vec3{1, 1, 1}));
  Frames(30);
  EXPECT_EQ(shown, 1);
  EXPECT_EQ(hidden, 0);
}

TEST_F(SAUtilTest, HideWindowScaleShrinksFromWhereItIsWithInBack) {
  Node* n = Node::Create("panel");
  n->SetLocalScale({0.8f, 0.8f, 0.8f});
  SAUtil::HideWindowScale(n, 0.35f, nullptr);
  // 0.35 s are 21 frames: three for the swelling and 18 for the rest.
  Frames(3);
  EXPECT_GT(n->LocalScale().x, 0.8f);  // InBack first swells a little
  Frames(18);
  EXPECT_EQ(n->LocalScale(), (Vec3{0, 0, 0}));
}

// Three tweens share one node, each on its own property, and run side by side.
TEST_F(SAUtilTest, DoScaleAndDoRotateLeaveRunningTweensAlone) {
  Node* n = Node::Create("n");
  engine::Tweens::MoveLocal(n, {100, 0, 0}, 1.0f)->SetEase(Ease::Linear);
  int scaled = 0;
  SAUtil::DoScale(n, {2, 3, 1}, 0.5f, [&] { ++scaled; });
  SAUtil::DoRotate(n, 720, 1.0f);
  Frames(30);
  EXPECT_NEAR(n->LocalPosition().x, 50, 1e-2);
  EXPECT_EQ(n->LocalScale(), (Vec3{2, 3, 1}));
  EXPECT_EQ(scaled, 1);
  // OutQuad at one half is 0.75, so the angle is 540 degrees; it is kept as it is and not wrapped
  // into one turn.
  EXPECT_NEAR(n->LocalRotation().z, 720 * EaseValue(Ease::OutQuad, 0.5), 0.05);  // default ease, past 360
  Frames(30);
  EXPECT_EQ(n->LocalRotation(), (Vec3{0, 0, 720}));
  EXPECT_EQ(n->LocalPosition().x, 100);
}

TEST_F(SAUtilTest, DoScaleWithAnEase) {
  Node* n = Node::Create("n");
  n->SetLocalScale({0, 0, 0});
  SAUtil::DoScale(n, {1, 1, 1}, 1.0f, nullptr, Ease::OutQuart);
  Frames(30);
  EXPECT_NEAR(n->LocalScale().x, 0.9375, 1e-3);
}

// MoveX stops the earlier move before its first frame. A stopped tween does not count as
// completed, so its callback stays silent.
TEST_F(SAUtilTest, PanelTweensStopTheTargetsRunningTweens) {
  Node* n = Node::Create("n");
  auto* rect = n->AddComponent<RectTransform>();
  int moved = 0;
  engine::Tweens::MoveLocal(n, {100, 0, 0}, 1.0f)->OnComplete([&] { ++moved; });
  SAUtil::MoveX(rect, 0, 10, 0.5f);
  Frames(60);
  EXPECT_LT(n->LocalPosition().x, 1.0f);
  EXPECT_EQ(moved, 0);
  EXPECT_EQ(rect->anchoredPosition.x, 10);
}

// The node goes after 5 of 21 frames. Its tween is dropped rather than finished, and the manager
// must not keep it.
TEST_F(SAUtilTest, DestroyedTargetSkipsTheCompletion) {
  Node* n = Node::Create("n");
  int done = 0;
  SAUtil::WindowScaleShow(n, 0.35f, [&] { ++done; });
  Frames(5);
  engine::Destroy(n);
  Frames(60);
  EXPECT_EQ(done, 0);
  EXPECT_EQ(engine::TweenManager::Get().ActiveCount(), 0);
}

TEST_F(SAUtilTest, MissingTargetsLogAndDoNothing) {
  engine::LogCapture log;
  SAUtil::MoveY(nullptr, 0, 1, 1, [] { FAIL(); });
  SAUtil::WindowScaleShow(nullptr, 1, [] { FAIL(); });
  SAUtil::ColorCLear(nullptr, 1);
  // Ninety frames exceed the one second asked for, so a completion that was scheduled after all
  // would fail the test.
  Frames(90);
  EXPECT_EQ(log.Errors(), 3);
  EXPECT_TRUE(log.Contains("SAUtil::MoveY"));
}

// ---- Colour fades ---------------------------------------------------------------

TEST_F(SAUtilTest, ImageAndTextFades) {
  Node* n = Node::Create("n");
  auto* image = n->AddComponent<engine::Image>();
  auto* text = Node::Create("t")->AddComponent<engine::Text>();
  const Color gold{1, 0.8f, 0, 1};
  // The fill starts from clear whatever colour the image had, while the text below fades from its
  // own colour.
  SAUtil::ColorFill(image, 1, gold);
  EXPECT_EQ(image->color, Color::Clear());
  SAUtil::TextColorCLear(text, 1);
  Frames(30);
  // OutQuad at one half gives 0.75: the green is at 0.8 * 0.75 = 0.6 and the text's alpha at 0.25.
  float share = static_cast<float>(EaseValue(Ease::OutQuad, 0.5));
  EXPECT_NEAR(image->color.g, 0.8f * share, 1e-3);
  EXPECT_NEAR(text->color.a, 1 - share, 1e-3);
  Frames(30);
  EXPECT_EQ(image->color, gold);
  EXPECT_EQ(text->color, Color::Clear());
  SAUtil::ColorCLear(image, 0.5f);
  Frames(30);
  EXPECT_EQ(image->color, Color::Clear());
}

TEST_F(SAUtilTest, MaterialFadesStopOnlyTheirOwnMaterial) {
  auto inside = std::make_shared<Material>();
  auto outside = std::make_shared<Material>();
  const Color night{0.2f, 0.2f, 0.5f, 1};
  SAUtil::MaterialColor(inside, night, 1);
  SAUtil::MaterialColor(outside, night, 1);
  Frames(30);
  // The new fade takes the 30 frames the outside one still needs, so both end together. Stopping
  // too much would leave the outside colour half way; stopping too little would let the old fade
  // write the inside one.
  SAUtil::MaterialColor(inside, Color::White(), 0.5f);  // restarts the inside fade only
  Frames(30);
  EXPECT_EQ(inside->color, Color::White());
  EXPECT_EQ(outside->color, night);
}

// ---- Curve flights --------------------------------------------------------------

TEST_F(SAUtilTest, Bezier2PathSamplesTheCurveWithoutItsStart) {
  Vec3 a{0, 0, 0}, b{10, 20, 0}, c{20, 0, 6};
  auto pts = SAUtil::Bezier2Path(a, b, c, 4);
  ASSERT_EQ(pts.size(), 4u);
  for (int i = 1; i <= 4; ++i) {
    // Point i lies at t = i / 4, so the list begins at 0.25 and ends on c. At t = 0.5 the formula
    // gives (10, 10, 1.5).
    float t = i / 4.0f, u = 1 - t;
    Vec3 want = a * (u * u) + b * (2 * u * t) + c * (t * t);
    EXPECT_NEAR(pts[i - 1].x, want.x, 1e-4);
    EXPECT_NEAR(pts[i - 1].y, want.y, 1e-4);
    EXPECT_NEAR(pts[i - 1].z, want.z, 1e-4);
  }
  // A single point is the end point, at t = 1.
  auto one = SAUtil::Bezier2Path(a, b, c, 1);
  ASSERT_EQ(one.size(), 1u);
  EXPECT_EQ(one[0], c);
  engine::LogCapture log;
  // No points can be asked for, but it logs an error.
  EXPECT_TRUE(SAUtil::Bezier2Path(a, b, c, 0).empty());
  EXPECT_EQ(log.Errors(), 1);
}

TEST_F(SAUtilTest, ABezierPathAndItsFlightEndExactlyAtTheEndPoint) {
  // Points far apart, where interpolating as a + (b - a) * t misses b at t = 1.
  Vec3 a{1e8f, -3e7f, 0.1f}, ctrl{-7e7f, 0.7f, 3.3f}, c{0.1f, 0.3f, 1e7f};
  for (int count : {1, 3, 20}) {
    auto pts = SAUtil::Bezier2Path(a, ctrl, c, count);
    ASSERT_EQ(pts.size(), static_cast<size_t>(count));
    // Compared exactly: in float 0.1 - 1e8 rounds to -1e8, so a + (b - a) would give x = 0 instead
    // of 0.1.
    EXPECT_EQ(pts.back(), c) << count;
  }
  Node* n = Node::Create("star");
  SAUtil::doBezierMove2(n, a, ctrl, c, 0.5f, 20, Ease::Linear, nullptr, 1);
  // Ten frames more than the flight takes, so the resting place is what is compared.
  Frames(40);
  EXPECT_EQ(n->LocalPosition(), c);
}

// With one path point the control point has no effect and the node flies straight from a to c.
TEST_F(SAUtilTest, DiamondFlightGoesStraightWithOnePointAndScalesAndTurns) {
  Node* n = Node::Create("DiamondParticle");
  n->SetLocalPosition({500, 500, 0});
  int done = 0;
  Vec3 a{100, 200, 0}, ctrl{0, 0, 0}, c{700, 1000, 0};
  SAUtil::doBezierMove(
      n, a, ctrl, c, 3, 1, Ease::OutCubic, [&] { ++done; }, 0.7f);
  // The node jumps from where it stood to the start of the flight before any frame.
  EXPECT_EQ(n->LocalPosition(), a);
  Frames(90);
  // OutCubic at one half is 0.875, so the node is at (625, 900) after 90 of 180 frames.
  float share = static_cast<float>(EaseValue(Ease::OutCubic, 0.5));
  EXPECT_NEAR(n->LocalPosition().x, 100 + 600 * share, 0.05);
  EXPECT_NEAR(n->LocalPosition().y, 200 + 800 * share, 0.05);
  Frames(90);
  EXPECT_EQ(n->LocalPosition(), c);
  EXPECT_EQ(n->LocalScale(), (Vec3{0.7f, 0.7f, 0.7f}));
  EXPECT_EQ(n->LocalRotation(), (Vec3{0, 0, -144}));
  EXPECT_EQ(done, 1);
}

TEST_F(SAUtilTest, FlightWithManyPointsFollowsTheCurve) {
  Node* n = Node::Create("star");
  Vec3 a{0, 0, 0}, ctrl{50, 100, 0}, c{100, 0, 0};
  SAUtil::doBezierMove2(n, a, ctrl, c, 1, 20, Ease::Linear, nullptr, 2);
  Frames(30);
  // Halfway along the length of a symmetric curve is its top, well off the straight line.
  EXPECT_NEAR(n->LocalPosition().x, 50, 0.5);
  // At t = 0.5 the control point adds 2 * 0.5 * 0.5 * 100 = 50, where a straight flight would be
  // at 0.
  EXPECT_NEAR(n->LocalPosition().y, 50, 0.5);
  Frames(30);
  EXPECT_EQ(n->LocalPosition(), c);
  EXPECT_EQ(n->LocalScale(), (Vec3{2, 2, 2}));
  // Unlike doBezierMove, this flight scales the node without turning it.
  EXPECT_EQ(n->LocalRotation(), (Vec3{0, 0, 0}));
}

// The turn ends at -144 degrees in the world. Under a parent turned by 20 the local angle has to
// be -144 - 20 = -164.
TEST_F(SAUtilTest, FlyStarTurnsInTheWorld) {
  Node* parent = Node::Create("parent");
  parent->SetLocalRotation(parent->LocalRotation().WithZ(20));
  Node* n = Node::Create("star");
  n->SetParent(parent);
  int done = 0;
  SAUtil::doBezierMoveFlyStar(n, {0, 0, 0}, {1, 1, 0}, {2, 0, 0}, 0.5f, 3, Ease::Linear, [&] { ++done; });
  Frames(30);
  EXPECT_FLOAT_EQ(n->LocalRotation().z, -164);
  EXPECT_EQ(n->LocalScale(), (Vec3{0.7f, 0.7f, 0.7f}));
  EXPECT_EQ(done, 1);
}

// The second flight begins ten frames into the first and takes over the node; the 70 frames after
// it would be enough for both to end.
TEST_F(SAUtilTest, NewFlightStopsTheOldOne) {
  Node* n = Node::Create("n");
  int first = 0, second = 0;
  SAUtil::doBezierMove2(
      n, {0, 0, 0}, {5, 5, 0}, {10, 0, 0}, 1, 4, Ease::Linear, [&] { ++first; }, 1);
  Frames(10);
  SAUtil::doBezierMove2(
      n, {0, 0, 0}, {5, 5, 0}, {-10, 0, 0}, 1, 4, Ease::Linear, [&] { ++second; }, 1);
  Frames(70);
  EXPECT_EQ(first, 0);
  EXPECT_EQ(second, 1);
  EXPECT_EQ(n->LocalPosition(), (Vec3{-10, 0, 0}));
}

// ---- Time, text, shuffle, screen ------------------------------------------------

TEST_F(SAUtilTest, FormatTime) {
  // Fractions are cut, not rounded: 725.9 counts as 725 = 12 * 60 + 5. Hours have at least two
  // digits and do not wrap at a day, so 360000 / 3600 gives 100.
  const std::pair<float, const char*> cases[] = {
      {725.9f, "00:12:05"},  {59.9f, "00:00:59"}, {360000, "100:00:00"},          {0, "00:00:00"},
      {3599.5f, "00:59:59"}, {3600, "01:00:00"},  {36000 + 600 + 10, "10:10:10"}, {9, "00:00:09"},
  };
  for (const auto& [seconds, text] : cases) EXPECT_EQ(SAUtil::FormatTime(seconds), text) << seconds;
}

TEST_F(SAUtilTest, RemoveBom) {
  // The mark is three bytes at the front, and a text made of nothing else becomes empty.
  const std::pair<std::string, std::string> cases[] = {
      {"\xEF\xBB\xBF{\"a\":1}", "{\"a\":1}"},
      {"\xEF\xBB\xBF", ""},
      {"\xEF\xBB\xBF\xEF\xBB\xBFx", "\xEF\xBB\xBFx"},  // one mark only
      {"ab", "ab"},
      {"\xEF\xBB", "\xEF\xBB"},  // shorter than a mark
      {"", ""},
      {"plain", "plain"},
  };
  for (const auto& [in, out] : cases) EXPECT_EQ(SAUtil::RemoveBom(in), out);
}

TEST_F(SAUtilTest, RandomSortEdgeCases) {
  EXPECT_TRUE(SAUtil::RandomSort(std::vector<int>{}).empty());
  EXPECT_EQ(SAUtil::RandomSort(std::vector<int>{7}), std::vector<int>{7});
  // The first element has to end up last, which leaves one possible order for two elements.
  EXPECT_EQ(SAUtil::RandomSort(std::vector<std::string>{"a", "b"}), (std::vector<std::string>{"b", "a"}));
}

TEST_F(SAUtilTest, RandomSortKeepsTheElementsAndPutsTheFirstLast) {
  std::vector<int> input(9);
  std::iota(input.begin(), input.end(), 0);
  const auto copy = input;
  bool varied = false;
  std::vector<int> previous;
  // Eight elements can move freely, so two rounds in a row may agree by chance; one difference
  // within the 50 rounds is enough.
  for (int round = 0; round < 50; ++round) {
    auto out = SAUtil::RandomSort(input);
    EXPECT_EQ(out.back(), 0);
    EXPECT_TRUE(std::is_permutation(out.begin(), out.end(), input.begin(), input.end()));
    if (!previous.empty() && out != previous) varied = true;
    previous = out;
  }
  // The shuffle works on a copy and leaves the caller's list as it was.
  EXPECT_EQ(input, copy);
  EXPECT_TRUE(varied);
}

// A seed starts a sequence that successive shuffles draw from. Setting it again replays both
// results in the same order, not the first one twice.
TEST_F(SAUtilTest, RandomSortSeedMakesRunsRepeat) {
  std::vector<int> input{1, 2, 3, 4, 5, 6, 7, 8};
  SAUtil::SetRandomSortSeed(42);
  auto a1 = SAUtil::RandomSort(input), a2 = SAUtil::RandomSort(input);
  SAUtil::SetRandomSortSeed(42);
  EXPECT_EQ(SAUtil::RandomSort(input), a1);
  EXPECT_EQ(SAUtil::RandomSort(input), a2);
}

TEST_F(SAUtilTest, ScreenChecks) {
  // The border is a width of 0.7 times the height, and the border counts as wide: 700 x 1000
  // passes and 699 x 1000 does not.
  const std::tuple<int, int, bool> cases[] = {
      {1440, 2560, false}, {700, 1000, true}, {1000, 1400, true}, {699, 1000, false}, {2560, 1440, true}};
  for (const auto& [w, h, wide] : cases) {
    engine::Device::SetScreenSize(w, h);
    EXPECT_EQ(SAUtil::isWidthSreen(), wide) << w << "x" << h;
  }
  EXPECT_TRUE(SAUtil::IsIphoneXAbove());
  // The screen size is shared by all tests and the fixture does not restore it, so it is put back
  // here.
  engine::Device::SetScreenSize(1440, 2560);
}

// Past dates count positive and future ones negative, and the date may use dashes or slashes.
TEST_F(SAUtilTest, DaysToTargetDate) {
  engine::Device::SetClock([] { return std::time_t{1718000000}; });  // June 2024
  // Dates are built from the device's local time rather than written out, so the test holds in any
  // time zone.
  auto localDate = [](int shiftDays, const char* format) {
    std::tm t = engine::Device::LocalNow();
    // The day may leave its month here; mktime brings all fields back into range, and -1 lets it
    // work out summer time for the new date.
    t.tm_mday += shiftDays;
    t.tm_isdst = -1;
    std::mktime(&t);
    char buf[64];
    std::strftime(buf, sizeof buf, format, &t);
    return std::string(buf);
  };
  EXPECT_EQ(SAUtil::DaysToTargetDate(localDate(0, "%Y-%m-%d")), 0);
  EXPECT_EQ(SAUtil::DaysToTargetDate(localDate(-3, "%Y-%m-%d")), 3);
  EXPECT_EQ(SAUtil::DaysToTargetDate(localDate(2, "%Y/%m/%d")), -2);
  // A late time of day does not shorten the count: whole calendar days are compared.
  EXPECT_EQ(SAUtil::DaysToTargetDate(localDate(-400, "%Y-%m-%d 23:59:59")), 400);
  engine::LogCapture log;
  for (const char* bad : {"", "tomorrow", "2024-13-01", "2024-02-30", "2024-06-10x", "2024-06/10"})
    EXPECT_EQ(SAUtil::DaysToTargetDate(bad), 0) << bad;
  // A bad date gives 0 just as today does, so the logged error is what tells them apart, one for
  // each of the six texts.
  EXPECT_EQ(log.Errors(), 6);
}

}  // namespace
}  // namespace sautiltest
