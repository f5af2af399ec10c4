// A tidy screen at the phone sizes the game is played at: on every panel of the walk, no two visible texts
// overlap and every text fits inside its own box.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <ostream>
#include <sstream>
#include <string>

#include "PanelTour.h"
#include "app/AppWindow.h"
#include "app/ScreenDumpField.h"

namespace {

struct Size {
  int w, h;
};

void PrintTo(const Size& s, std::ostream* os) {
  *os << s.w << "x" << s.h;
}

std::string Name(const ::testing::TestParamInfo<Size>& info) {
  return std::to_string(info.param.w) + "x" + std::to_string(info.param.h);
}

bool Overlap(const engine::Rect& a, const engine::Rect& b) {
  // Glyph boxes carry a little air above and below the letters; a pixel of contact is no overlap.
  constexpr float slack = 1;
  return a.x + a.w > b.x + slack && b.x + b.w > a.x + slack && a.y + a.h > b.y + slack && b.y + b.h > a.y + slack;
}

std::string Describe(const ScreenText& t) {
  std::ostringstream s;
  s << t.path << " \"" << t.text << "\" at [" << t.rect.x << ", " << t.rect.y << ", " << t.rect.w << ", " << t.rect.h
    << "]";
  return s.str();
}

class TidyScreenTest : public ::testing::TestWithParam<Size> {};

TEST_P(TidyScreenTest, NoTextsOverlapAndEachFitsItsBox) {
  const Size size = GetParam();
  // The layout is the same in both languages; English words are the longer ones.
  for (const char* lang : {"en", "zh"}) {
    SCOPED_TRACE(lang);
    GameHarness game;
    int stops = 0;
    const std::string window = std::to_string(size.w) + "x" + std::to_string(size.h);
    auto check = [&](const std::string& stop) {
      ++stops;
      // MALLTOWER_TOUR_SHOTS=DIR keeps a picture of every stop there, to look at.
      if (const char* dir = std::getenv("MALLTOWER_TOUR_SHOTS")) {
        std::string file = std::string(lang) + "-" + window + "-" + std::to_string(stops) + "-" + stop + ".png";
        for (char& c : file)
          if (c == ' ' || c == ':' || c == '\'' || c == '/') c = '_';
        AppWindow::SaveHeadlessScreenshot((std::filesystem::path(dir) / file).string(), size.w, size.h);
      }
      const auto texts = VisibleScreenTexts();
      const float px = static_cast<float>(size.w) / 540;  // one 540-wide pixel at this size
      for (size_t i = 0; i < texts.size(); ++i) {
        const ScreenText& t = texts[i];
        const engine::Rect& in = t.ink;
        const engine::Rect& box = t.box;
        const float tol = 1.5f * px;
        EXPECT_TRUE(in.x >= box.x - tol && in.y >= box.y - tol && in.x + in.w <= box.x + box.w + tol &&
                    in.y + in.h <= box.y + box.h + tol)
            << stop << ": " << Describe(t) << " does not fit its box [" << box.x << ", " << box.y << ", " << box.w
            << ", " << box.h << "]";
        for (size_t j = i + 1; j < texts.size(); ++j)
          EXPECT_FALSE(Overlap(t.rect, texts[j].rect))
              << stop << ": " << Describe(t) << " overlaps " << Describe(texts[j]);
      }
    };
    WalkEveryPanel(game, {"--lang", lang, "--window", window}, check);
    EXPECT_GT(stops, 20) << "the tour ended early";
    GameHarness breakGame;
    WalkSponsorBreak(breakGame, {"--lang", lang, "--window", window}, check);
  }
}

INSTANTIATE_TEST_SUITE_P(PhoneSizes, TidyScreenTest,
                         ::testing::Values(Size{540, 960}, Size{720, 1280}, Size{1080, 1920}), Name);

}  // namespace
