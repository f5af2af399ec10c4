/*
 * Builds small canvases of labels and checks which of them VisibleScreenTexts and ScreenDumpField
 * report as readable by a player, and where. Canvas units count up from the bottom left of a 1440
 * x 2560 canvas, while results are pixels counted down from the top left of a 540 x 960 screen, a
 * scale of 0.375. Tests that only ask whether a label shows compare node paths; the others compare
 * rectangles. The table-driven tests reset the world and call SetUp again per case, so no node
 * outlives its case.
 */
#include "app/ScreenDumpField.h"

#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/core/Node.h"
#include "platform/resources/FontCache.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiFixture.h"

namespace engine::test {
namespace {

class ScreenDumpFieldTest : public UiFixture {
 protected:
  // Also called by hand inside the case loops, after the world is reset, to put a fresh canvas in
  // place.
  void SetUp() override {
    UiFixture::SetUp();
    ASSERT_FALSE(FontCache::Shared().FontFile().empty()) << "the CJK font (fonts-wqy-microhei) is not installed";
  }
  // A full-canvas panel node, and a label inside it at a canvas rect.
  Node* Panel(const char* name) {
    // Anchors at opposite corners with a zero size stretch the panel over its parent, so label
    // positions inside it equal canvas positions.
    return Child(canvasNode, name, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0})->GetNode();
  }
  // Anchors and pivot sit at the bottom left, so r.x and r.y give the lower left corner of the
  // label.
  Text* Label(Node* parent, const char* name, Rect r, const std::string& s) {
    auto* rt = Child(parent, name, {0, 0}, {0, 0}, {0, 0}, {r.x, r.y}, {r.w, r.h});
    auto* t = rt->GetNode()->AddComponent<Text>();
    t->text = s;
    t->fontSize = 64;
    t->alignment = TextAnchor::MiddleCenter;
    return t;
  }
  std::vector<std::string> Shown() {
    std::vector<std::string> paths;
    for (const auto& t : VisibleScreenTexts()) paths.push_back(t.path);
    return paths;
  }
};

TEST_F(ScreenDumpFieldTest, ListsTheTextAPlayerCanSeeWithItsScreenRect) {
  Label(Panel("Hud"), "Gold", {320, 1080, 800, 400}, "金币 <color=#FF0000>100</color>");
  nlohmann::json field = ScreenDumpField();
  ASSERT_EQ(field.size(), 1u) << field.dump();
  // The colour tags are markup, so the field holds only the characters drawn.
  EXPECT_EQ(field[0]["text"], "金币 100");
  EXPECT_EQ(field[0]["path"], "Canvas/Hud/Gold");
  // The box is 800 x 400 canvas units from (320, 1080): pixels 120..420 across, 405..555 down at 540 x 960.
  EXPECT_EQ(field[0]["box"], (nlohmann::json{120, 405, 300, 150}));
  // The lines sit centred inside it, one line high.
  const auto& r = field[0]["rect"];
  EXPECT_GT(r[0].get<float>(), 120);
  EXPECT_LT(r[0].get<float>() + r[2].get<float>(), 420);
  EXPECT_NEAR(r[1].get<float>() + r[3].get<float>() / 2, 480, 2);
  // A 64 unit font is about 24 pixels high, so these bounds admit one line but not two.
  EXPECT_GT(r[3].get<float>(), 15);
  EXPECT_LT(r[3].get<float>(), 40);
}

// Each case hides the label in another way; a second label beside it always shows.
TEST_F(ScreenDumpFieldTest, LeavesOutWhatThePlayerCannotSee) {
  struct Case {
    const char* name;
    std::function<void(Node* panel, Text* label)> hide;
  };
  // The lambdas reach canvasNode through this when they run, so they use the canvas rebuilt for
  // their case.
  const Case cases[] = {
      {"InactiveNode", [](Node*, Text* t) { t->GetNode()->SetActive(false); }},
      {"InactiveParent", [](Node* p, Text*) { p->SetActive(false); }},
      {"DisabledText", [](Node*, Text* t) { t->SetEnabled(false); }},
      {"EmptyText", [](Node*, Text* t) { t->text.clear(); }},
      {"TransparentColour", [](Node*, Text* t) { t->color.a = 0; }},
      {"FadedGroup", [](Node* p, Text*) { p->AddComponent<CanvasGroup>()->alpha = 0; }},
      {"OffScreen",
       [](Node*, Text* t) {
         t->GetRectTransform()->anchoredPosition = {3000, 1080};
       }},
      {"ClippedByAScrollView",
       [this](Node* p, Text*) {
         // The mask's viewport is the top of the screen; the label lies below it.
         auto* view = Child(canvasNode, "View", {0, 0}, {0, 0}, {0, 0}, {0, 2000}, {1440, 500});
         view->GetNode()->AddComponent<RectMask>();
         p->SetParent(view->GetNode());
       }},
      {"CoveredByAnOpaquePanel",
       [this](Node*, Text*) {
         // Added last, it draws over the label at 1080 to 1480 but ends at 1800, below the
         // "Always" label at 2300.
         auto* cover = Child(canvasNode, "Cover", {0, 0}, {0, 0}, {0, 0}, {0, 0}, {1440, 1800});
         cover->GetNode()->AddComponent<Image>();
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    World::Get().Reset();
    SetUp();
    Node* panel = Panel("Panel");
    Text* label = Label(panel, "Label", {320, 1080, 800, 400}, "Label");
    Label(Panel("Top"), "Always", {0, 2300, 1440, 200}, "Always");
    // Both labels must show first, or the check after hiding would prove nothing.
    ASSERT_EQ(Shown(), (std::vector<std::string>{"Canvas/Panel/Label", "Canvas/Top/Always"}));
    c.hide(panel, label);
    EXPECT_EQ(Shown(), std::vector<std::string>{"Canvas/Top/Always"});
  }
}

TEST_F(ScreenDumpFieldTest, KeepsWhatShowsThroughOrPastACover) {
  struct Case {
    const char* name;
    std::function<void()> cover;
  };
  auto cover = [this](Rect r, float alpha, bool behind) {
    auto* rt = Child(canvasNode, "Cover", {0, 0}, {0, 0}, {0, 0}, {r.x, r.y}, {r.w, r.h});
    rt->GetNode()->AddComponent<Image>()->color.a = alpha;
    // The first sibling is drawn first, so the cover ends up beneath the panel.
    if (behind) rt->GetNode()->SetSiblingIndex(0);
  };
  const Case cases[] = {
      {"DimmingOverlay",
       [&] {
         cover({0, 0, 1440, 2560}, 0.6f, false);
       }},
      {"CoverDrawnBeforeIt",
       [&] {
         cover({0, 0, 1440, 2560}, 1, true);
       }},
      {"CoverOverHalfOfIt",
       [&] {
         // The cover's top edge, 1280, is the middle of the label's box, so the upper half of a
         // centred line stays visible.
         cover({0, 0, 1440, 1280}, 1, false);
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    World::Get().Reset();
    SetUp();
    Label(Panel("Panel"), "Label", {320, 1080, 800, 400}, "Label long enough to cross the middle");
    c.cover();
    EXPECT_EQ(Shown(), std::vector<std::string>{"Canvas/Panel/Label"});
  }
}

TEST_F(ScreenDumpFieldTest, ATextHalfUnderAPanelKeepsTheBandThatShows) {
  // The label spans pixels 120..420 across; a panel covers the screen left of pixel 300 (canvas x 800).
  Label(Panel("Hud"), "Label", {320, 1080, 800, 400}, "一二三四五六七八九十");
  auto* panel = Child(canvasNode, "Panel", {0, 0}, {0, 0}, {0, 0}, {0, 0}, {800, 2560});
  panel->GetNode()->AddComponent<Image>();
  auto texts = VisibleScreenTexts();
  ASSERT_EQ(texts.size(), 1u);
  // Ten glyphs of about 64 units, centred in the box, span roughly pixels 150 to 390, so the
  // cover's edge at 300 cuts through them.
  EXPECT_NEAR(texts[0].rect.x, 300, 0.6f);
  EXPECT_NEAR(texts[0].rect.x + texts[0].rect.w, texts[0].ink.x + texts[0].ink.w, 0.6f);
  // A second panel covers the rest: nothing shows.
  auto* right = Child(canvasNode, "Right", {0, 0}, {0, 0}, {0, 0}, {780, 0}, {660, 2560});
  right->GetNode()->AddComponent<Image>();
  // The panels overlap between canvas x 780 and 800, so together they hide the text though neither
  // does alone.
  EXPECT_TRUE(VisibleScreenTexts().empty());
}

TEST_F(ScreenDumpFieldTest, APartlyClippedTextKeepsOnlyItsVisiblePart) {
  auto* view = Child(canvasNode, "View", {0, 0}, {0, 0}, {0, 0}, {0, 1200}, {1440, 1360});
  view->GetNode()->AddComponent<RectMask>();
  Label(view->GetNode(), "Row", {0, -50, 1440, 100}, "Row");  // canvas y 1150..1250
  auto texts = VisibleScreenTexts();
  ASSERT_EQ(texts.size(), 1u);
  // The mask ends at canvas y 1200, screen y 510: the rect stops there, the ink goes on below it.
  EXPECT_NEAR(texts[0].rect.y + texts[0].rect.h, 510, 0.6f);
  // The line is centred on the mask's edge, so about half its height falls below 510.
  EXPECT_GT(texts[0].ink.y + texts[0].ink.h, 511);
}

}  // namespace
}  // namespace engine::test
