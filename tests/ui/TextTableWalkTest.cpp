// Every text a player meets comes from the text table of the player's language: a walk through
// every panel in English finds no Chinese on the screen, and in Chinese no text that is a raw id.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "PanelTour.h"
#include "app/ScreenDumpField.h"
#include "content/LanaguageManager.h"

namespace {

// Chinese, Japanese and Korean characters and the full-width punctuation that goes with them.
bool HasCjk(const std::string& text) {
  for (size_t i = 0; i < text.size();) {
    unsigned char c = static_cast<unsigned char>(text[i]);
    char32_t cp = c;
    int len = 1;
    if (c >= 0xF0 && i + 3 < text.size()) {
      cp = ((c & 0x07) << 18) | ((text[i + 1] & 0x3F) << 12) | ((text[i + 2] & 0x3F) << 6) | (text[i + 3] & 0x3F);
      len = 4;
    } else if (c >= 0xE0 && i + 2 < text.size()) {
      cp = ((c & 0x0F) << 12) | ((text[i + 1] & 0x3F) << 6) | (text[i + 2] & 0x3F);
      len = 3;
    } else if (c >= 0xC0 && i + 1 < text.size()) {
      cp = ((c & 0x1F) << 6) | (text[i + 1] & 0x3F);
      len = 2;
    }
    if ((cp >= 0x2E80 && cp <= 0x9FFF) || (cp >= 0xF900 && cp <= 0xFAFF) || (cp >= 0xFF00 && cp <= 0xFFEF) ||
        (cp >= 0xAC00 && cp <= 0xD7AF))
      return true;
    i += len;
  }
  return false;
}

TEST(TextTableWalkTest, HasCjkTellsChineseFromEnglish) {
  EXPECT_TRUE(HasCjk("金币不足"));
  EXPECT_TRUE(HasCjk("2/人"));
  EXPECT_TRUE(HasCjk("OK！"));  // a full-width exclamation mark
  EXPECT_FALSE(HasCjk("Open 9:00 – 21:00 … “quoted” 100%"));
  EXPECT_FALSE(HasCjk(""));
}

TEST(TextTableWalkTest, InEnglishNoPanelShowsChinese) {
  GameHarness game;
  std::set<std::string> stops;
  int texts = 0;
  WalkEveryPanel(game, {"--lang", "en"}, [&](const std::string& stop) {
    stops.insert(stop);
    for (const ScreenText& t : VisibleScreenTexts()) {
      ++texts;
      EXPECT_FALSE(HasCjk(t.text)) << stop << ": " << t.path << " shows \"" << t.text << "\"";
    }
  });
  // The tour reached its last stop and read texts on the way.
  EXPECT_TRUE(stops.count("at play 8")) << "the tour ended early";
  EXPECT_GT(texts, 100);
}

TEST(TextTableWalkTest, InEnglishTheSponsorBreakShowsNoChinese) {
  GameHarness game;
  int texts = 0;
  WalkSponsorBreak(game, {"--lang", "en"}, [&](const std::string& stop) {
    for (const ScreenText& t : VisibleScreenTexts()) {
      ++texts;
      EXPECT_FALSE(HasCjk(t.text)) << stop << ": " << t.path << " shows \"" << t.text << "\"";
    }
  });
  EXPECT_GT(texts, 0);
}

TEST(TextTableWalkTest, InChineseNoPanelShowsARawTextId) {
  GameHarness game;
  std::set<std::string> stops;
  WalkEveryPanel(game, {"--lang", "zh"}, [&](const std::string& stop) {
    stops.insert(stop);
    auto* table = LanaguageManager::Instance();
    ASSERT_NE(table, nullptr);
    ASSERT_FALSE(table->localizedText.empty());
    std::set<std::string> ids;
    for (const auto& row : table->localizedText) ids.insert(row.id);
    for (const ScreenText& t : VisibleScreenTexts())
      EXPECT_FALSE(ids.count(t.text)) << stop << ": " << t.path << " shows the id \"" << t.text << "\"";
  });
  EXPECT_TRUE(stops.count("at play 8")) << "the tour ended early";
}

}  // namespace
