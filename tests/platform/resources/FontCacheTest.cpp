/*
 * Checks font lookup, measuring and rendering against a font installed on the machine, so the
 * results depend on the host having one whose path contains "wqy".
 */
#include "platform/resources/FontCache.h"

#include <gtest/gtest.h>

#include "platform/render/Texture.h"

namespace engine::test {
namespace {

TEST(FontCacheTest, FindsAFontThatCoversChinese) {
  auto [file, index] = FontCache::FindCjkFont();
  ASSERT_FALSE(file.empty());
  EXPECT_GE(index, 0);
  EXPECT_NE(file.find("wqy"), std::string::npos) << file;
}

TEST(FontCacheTest, MeasuresAndRendersChineseAndEnglish) {
  FontCache& fonts = FontCache::Shared();
  ASSERT_TRUE(fonts.Get(32, false));
  // Asking again with the same size and flag must give the same font back.
  EXPECT_EQ(fonts.Get(32, false), fonts.Get(32, false));
  EXPECT_NE(fonts.Get(32, true), fonts.Get(32, false));
  float two = fonts.Measure("商场", 32, false);
  float one = fonts.Measure("商", 32, false);
  EXPECT_NEAR(two, 2 * one, 1);
  // Twice the size should be about twice as wide; 1.8 leaves room for rounding.
  EXPECT_GT(fonts.Measure("Mall", 64, false), fonts.Measure("Mall", 32, false) * 1.8f);
  EXPECT_GE(fonts.LineSkip(32, false), 32);
  auto run = fonts.RenderRun("金币 100", 32, false);
  ASSERT_TRUE(run);
  EXPECT_NEAR(run->Width(), fonts.Measure("金币 100", 32, false), 1);
  EXPECT_EQ(run->Height(), fonts.Height(32, false));
  EXPECT_EQ(fonts.RenderRun("", 32, false), nullptr);
}

}  // namespace
}  // namespace engine::test
