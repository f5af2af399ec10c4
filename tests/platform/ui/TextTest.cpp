/*
 * Draws Text components through CanvasRenderer into a recording backend and checks the recorded
 * pictures: place, size, tint, wrapping, best fit and template loading. A test builds labels on
 * the fixture's canvas, then either draws them and reads the calls or asks a label for its ink
 * rect directly. Expected values switch between canvas units with y up and output pixels with y
 * down, at 0.375 pixels per unit. Tests that loop over cases reset the world and run SetUp again,
 * so that one case's label is not drawn in the next.
 */
#include "platform/ui/Text.h"

#include <algorithm>
#include <string>

#include "UiFixture.h"
#include "platform/core/Template.h"
#include "platform/render/RenderContext.h"
#include "platform/resources/FontCache.h"
#include "platform/ui/CanvasRenderer.h"
#include "support/RecordingBackend.h"

namespace engine::test {
namespace {

class TextTest : public UiFixture {
 protected:
  // Glyph sizes are measured below, so a font with the Chinese characters must be present; when it
  // is not, this fatal failure keeps gtest from running the test body.
  void SetUp() override {
    UiFixture::SetUp();
    ASSERT_FALSE(FontCache::Shared().FontFile().empty()) << "the CJK font (fonts-wqy-microhei) is not installed";
  }
  // With anchors and pivot at zero, r is the label's lower-left corner and size in canvas units.
  // Callers may still change fields on the returned component, since layout waits for a draw or an
  // InkRect call.
  Text* Label(Rect r, const std::string& s, TextAnchor a) {
    auto* rt = Child(canvasNode, "Label", {0, 0}, {0, 0}, {0, 0}, {r.x, r.y}, {r.w, r.h});
    auto* t = rt->GetNode()->AddComponent<Text>();
    t->text = s;
    t->fontSize = 64;
    t->alignment = a;
    return t;
  }
  // Clearing first leaves just this pass in the list. The calls also stay in backend.calls, which
  // some tests read instead of the returned copy.
  std::vector<RecordingBackend::Call> Draw() {
    backend.calls.clear();
    RenderContext rc(backend, nullptr);
    CanvasRenderer::DrawAll(rc);
    return backend.calls;
  }
  // At this size the labels' default 64 units come out as 24 pixel text.
  RecordingBackend backend{540, 960};
};

TEST_F(TextTest, DrawsChineseAndEnglishAlignedInItsRect) {
  // The rect is 800 x 400 canvas units from (320, 1080): pixels 120..420 across, 405..555 down.
  const Rect r{320, 1080, 800, 400};
  struct Case {
    TextAnchor anchor;
    float hx, vy;  // where the drawn text should sit: 0 left/top, 0.5 centre, 1 right/bottom
  };
  const Case cases[] = {{TextAnchor::UpperLeft, 0, 0},
                        {TextAnchor::MiddleCenter, 0.5f, 0.5f},
                        {TextAnchor::LowerRight, 1, 1},
                        {TextAnchor::UpperRight, 1, 0},
                        {TextAnchor::LowerLeft, 0, 1}};
  for (const auto& c : cases) {
    // A label left from the previous case would be drawn too and break the count of one call
    // below.
    World::Get().Reset();
    SetUp();
    Label(r, "商场 Mall", c.anchor);
    auto calls = Draw();
    // One line in one colour is one picture, even with Chinese and Latin letters mixed.
    ASSERT_EQ(calls.size(), 1u);
    const Rect d = calls[0].dst;
    EXPECT_TRUE(calls[0].texture);
    EXPECT_GT(d.w, 40);  // two CJK glyphs and four letters at 24 px
    // The space the text leaves free is shared out by hx and vy: a text 100 pixels wide leaves
    // 200, so centred it starts at 120 + 100 = 220.
    float left = 120 + (300 - d.w) * c.hx;
    float top = 405 + (150 - d.h) * c.vy;
    EXPECT_NEAR(d.x, left, 1.5f) << static_cast<int>(c.anchor);
    EXPECT_NEAR(d.y, top, 1.5f) << static_cast<int>(c.anchor);
  }
}

TEST_F(TextTest, ColourSpansTintTheirRunsAndTheTextFadesThemAll) {
  Text* t = Label({0, 0, 1440, 400}, "金币 <color=#FF0000>100</color>", TextAnchor::UpperLeft);
  t->color = {1, 1, 1, 0.5f};
  auto calls = Draw();
  ASSERT_EQ(calls.size(), 2u);
  // The span replaces the white with red but keeps the text's own alpha of 0.5.
  EXPECT_EQ(calls[0].color, (Color{1, 1, 1, 0.5f}));
  EXPECT_EQ(calls[1].color, (Color{1, 0, 0, 0.5f}));
  EXPECT_GT(calls[1].dst.x, calls[0].dst.x + calls[0].dst.w - 1);
}

TEST_F(TextTest, WrapsInsideTheRectWidth) {
  Text* t = Label({0, 0, 400, 2000}, "欢迎来到商场，请随意参观每一层楼", TextAnchor::UpperLeft);
  Draw();
  const auto& lines = t->LastLines();
  ASSERT_GT(lines.size(), 2u);
  // Line widths are in pixels: 400 units are 150 pixels, plus one for rounding. Sixteen glyphs of
  // about 24 pixels need some 384, hence at least three lines.
  for (auto& l : lines) EXPECT_LE(l.width, 400 * 0.375f + 1) << l.Text();
  // Lines go down the screen one under the other.
  auto calls = backend.calls;
  // The strict order holds because each line has a single colour and so a single call; two runs on
  // one line would share their y.
  for (size_t i = 1; i < calls.size(); ++i) EXPECT_GT(calls[i].dst.y, calls[i - 1].dst.y);
}

TEST_F(TextTest, LaysOutAgainOnlyWhenSomethingChanges) {
  Text* t = Label({0, 0, 1440, 400}, "one", TextAnchor::UpperLeft);
  Draw();
  // The texture's width stands in for the layout: equal after an unchanged draw, larger once the
  // text has grown.
  int firstWidth = backend.calls.at(0).textureWidth;
  Draw();
  EXPECT_EQ(backend.calls.at(0).textureWidth, firstWidth);
  t->text = "one two three";
  Draw();
  EXPECT_GT(backend.calls.at(0).textureWidth, firstWidth);
}

// The ink rect is where Draw puts the glyphs, also when the text sticks out of its rect (too many lines).
TEST_F(TextTest, TheInkRectIsWhereTheLinesAreDrawn) {
  struct Case {
    const char* name;
    Rect r;
    const char* text;
    TextAnchor anchor;
  };
  const Case cases[] = {
      {"OneLineCentred", {320, 1080, 800, 400}, "商场 Mall", TextAnchor::MiddleCenter},
      {"WrappedLeft", {0, 0, 400, 2000}, "欢迎来到商场，请随意参观每一层楼", TextAnchor::UpperLeft},
      {"OverflowingBottomRight", {100, 900, 300, 60}, "一二三四五六七八九十", TextAnchor::LowerRight}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    World::Get().Reset();
    SetUp();
    Text* t = Label(c.r, c.text, c.anchor);
    auto calls = Draw();
    ASSERT_FALSE(calls.empty());
    // The bounds start inside out so that the first call sets all four; the check above rules out
    // an empty list, which would leave them so.
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (const auto& call : calls) {
      x0 = std::min(x0, call.dst.x);
      y0 = std::min(y0, call.dst.y);
      x1 = std::max(x1, call.dst.x + call.dst.w);
      y1 = std::max(y1, call.dst.y + call.dst.h);
    }
    const float s = canvas->ScaleFactor();
    Rect ink = t->InkRect(s);
    // The ink's top edge is y + h on the canvas, where y runs up, and becomes the smallest y on
    // the screen.
    Vec2 topLeft = canvas->CanvasToScreen({ink.x, ink.y + ink.h});
    // Drawing snaps each line's origin to a whole pixel; glyph pictures may be a pixel wider than measured.
    EXPECT_NEAR(topLeft.x, x0, 1.5f);
    EXPECT_NEAR(topLeft.y, y0, 1.5f);
    EXPECT_NEAR(topLeft.x + ink.w * s, x1, 2.5f);
    EXPECT_NEAR(topLeft.y + ink.h * s, y1, 1.5f);
  }
  // Too many lines for its 60 units: the ink is taller than the rect.
  EXPECT_GT(Label({100, 900, 300, 60}, "一二三四五六七八九十", TextAnchor::LowerRight)->InkRect(0.375f).h, 60);
  // Neither of these two labels was ever drawn: InkRect lays the text out by itself.
  EXPECT_EQ(Label({0, 0, 100, 100}, "", TextAnchor::UpperLeft)->InkRect(0.375f).w, 0);
}

TEST_F(TextTest, BestFitShrinksALongTextUntilItFitsItsRectAndNoFurther) {
  const float s = canvas->ScaleFactor();
  const Rect box{100, 900, 470, 76};
  // The slack is given in pixels and divided by the scale: half a pixel is about 1.3 units of
  // height, one and a half are 4 units of width.
  auto fits = [&](Text* t) {
    Rect ink = t->InkRect(s);
    return ink.h <= box.h + 0.5f / s && ink.w <= box.w + 1.5f / s;
  };
  Text* plain = Label(box, "Hot Pot Restaurant", TextAnchor::MiddleLeft);
  plain->fontSize = 60;
  EXPECT_FALSE(fits(plain));  // two lines at 60 need more than 76 units

  Text* fitted = Label(box, "Hot Pot Restaurant", TextAnchor::MiddleLeft);
  fitted->fontSize = 60;
  fitted->resizeTextForBestFit = true;
  fitted->resizeTextMinSize = 30;
  EXPECT_TRUE(fits(fitted));
  auto calls = Draw();
  ASSERT_FALSE(calls.empty());
  // A text that fits at its own size keeps it.
  Text* shortOne = Label(box, "Toys", TextAnchor::MiddleLeft);
  shortOne->fontSize = 60;
  shortOne->resizeTextForBestFit = true;
  const float before = plain->InkRect(s).h;
  // One line of the short text, doubled, must come near the two lines of the plain one at the same
  // size of 60. Shrunk to below about 45, it would miss the 25% margin.
  EXPECT_NEAR(shortOne->InkRect(s).h * 2, before, before * 0.25f);
  // The floor holds: at no more than 50 units it still overflows, and says so.
  Text* floor = Label(box, "A very long shop name that cannot fit in this box at all", TextAnchor::MiddleLeft);
  floor->fontSize = 60;
  floor->resizeTextForBestFit = true;
  floor->resizeTextMinSize = 50;
  EXPECT_FALSE(fits(floor));
  // Changing the text fits it again.
  fitted->text = "Toys";
  // The fitted label had shrunk for its long text; with the short one it must return to full size,
  // matching the label that has the same text, box and font size.
  EXPECT_NEAR(fitted->InkRect(s).h, shortOne->InkRect(s).h, 0.5f);
}

TEST_F(TextTest, ReadsItsFieldsFromATemplate) {
  std::string error;
  auto tpl = Template::FromText(R"({"name": "Title", "components": [{"type": "RectTransform"},
      {"type": "Text", "text": "你好", "fontSize": 48, "color": "#336699", "alignment": "MiddleCenter",
       "bold": true, "lineSpacing": 1.2}]})",
                                "Prefabs/Title.json", &error);
  ASSERT_TRUE(tpl) << error;
  Node* n = tpl->Instantiate(canvasNode, &error);
  ASSERT_TRUE(n) << error;
  auto* t = n->GetComponent<Text>();
  ASSERT_TRUE(t);
  EXPECT_EQ(t->text, "你好");
  EXPECT_FLOAT_EQ(t->fontSize, 48);
  // The last colour pair is blue: 0x99 is 153, and 153 / 255 = 0.6.
  EXPECT_NEAR(t->color.b, 0x99 / 255.0f, 1e-4);
  EXPECT_EQ(t->alignment, TextAnchor::MiddleCenter);
  EXPECT_TRUE(t->bold);
  EXPECT_FLOAT_EQ(t->lineSpacing, 1.2f);

  auto bad = Template::FromText(R"({"name": "T", "components": [{"type": "Text", "alignment": "Centre"}]})",
                                "Prefabs/T.json", &error);
  // An unknown alignment may be refused at parsing or at instantiation; the && keeps a null
  // template from being used. Either way the error must quote the wrong value.
  EXPECT_FALSE(bad && bad->Instantiate(canvasNode, &error));
  EXPECT_NE(error.find("Centre"), std::string::npos) << error;
}

}  // namespace
}  // namespace engine::test
