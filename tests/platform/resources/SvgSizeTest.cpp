/*
 * Checks how a picture's size is read from the opening svg tag, using a table of inputs.
 */
#include "platform/resources/SvgSize.h"

#include <gtest/gtest.h>

#include <optional>

namespace engine::test {
namespace {

struct SvgCase {
  const char* text;
  // Empty when Parse must find no size.
  std::optional<Vec2> size;
};

TEST(SvgSizeTest, ReadsWidthAndHeightOrTheViewBox) {
  // A percentage falls back to the viewBox, while mm without one gives nothing. "stroke-width"
  // must not be taken for "width", and a tag that is never closed is refused.
  const SvgCase cases[] = {
      {R"(<?xml version="1.0"?><svg xmlns="http://www.w3.org/2000/svg" width="96" height="48">)", Vec2{96, 48}},
      {R"(<svg width="540px" height='960px' viewBox="0 0 54 96">)", Vec2{540, 960}},
      {R"(<svg viewBox="0 0 1440 2560" xmlns="http://www.w3.org/2000/svg">)", Vec2{1440, 2560}},
      {R"(<svg viewBox="10,20,30,40">)", Vec2{30, 40}},
      {R"(<svg stroke-width="4" viewBox="0 0 20 10">)", Vec2{20, 10}},
      {R"(<svg width="100%" height="100%" viewBox="0 0 64 32">)", Vec2{64, 32}},
      {R"(<svg width="10mm" height="5mm">)", std::nullopt},
      {R"(<svg xmlns="http://www.w3.org/2000/svg">)", std::nullopt},
      {R"(<svg viewBox="0 0 0 10">)", std::nullopt},
      {"not a picture", std::nullopt},
      {"<svg width=\"5\" height=\"5\"", std::nullopt},
  };
  for (const auto& c : cases) {
    auto got = SvgSize::Parse(c.text);
    // Stops on a mismatch, so c.size is read below only when it holds a value.
    ASSERT_EQ(got.has_value(), c.size.has_value()) << c.text;
    if (got) {
      EXPECT_EQ(*got, *c.size) << c.text;
    }
  }
}

}  // namespace
}  // namespace engine::test
