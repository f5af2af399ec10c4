// The tip that tells the player, at start, that progress cannot be saved.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include "content/LanaguageManager.h"
#include "platform/core/Node.h"
#include "platform/core/World.h"
#include "platform/store/PrefStore.h"
#include "shell/GameRoot.h"
#include "shell/PuzzleNetworkErrorPanel.h"
#include "support/GameHarness.h"

namespace {
namespace fs = std::filesystem;

// Reads in binary mode so that two results can be compared byte for byte. A path that cannot be
// opened gives an empty string, not an error.
std::string Bytes(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

// The tips shown over everything, as their texts.
std::vector<std::string> OverlayTips() {
  // Without an overlay canvas, or with a tip whose text is not set, the result just has fewer
  // entries, so an empty list means that no readable tip is up.
  std::vector<std::string> out;
  engine::Node* overlay = engine::World::Get().FindGlobal("OverlayCanvas");
  if (!overlay) return out;
  for (auto& child : overlay->Children())
    if (auto* tip = child->GetComponent<PuzzleNetworkErrorPanel>())
      if (auto* text = tip->Err_Text.Get()) out.push_back(text->text);
  return out;
}

TEST(SaveTipTest, AStoreThatCannotSaveIsShownReadAndToldOnScreen) {
  struct Case {
    const char* name;
    bool valuesShow;  // whether the old store can still be read
    std::function<void(const fs::path&)> block;
    std::function<void(const fs::path&)> unblock;
  };
  const Case cases[] = {
      {"journal index cannot be made", true, [](const fs::path& d) { fs::create_directory(d / "prefs.db-shm"); },
       [](const fs::path& d) { fs::remove(d / "prefs.db-shm"); }},
      {"a folder where the store should be", false,
       [](const fs::path& d) {
         // The real store is moved aside, not deleted, so that unblock can put the same file back.
         // The rename must come first, because the folder takes over its name.
         fs::rename(d / "prefs.db", d / "kept.db");
         fs::create_directory(d / "prefs.db");
       },
       [](const fs::path& d) {
         fs::remove(d / "prefs.db");
         fs::rename(d / "kept.db", d / "prefs.db");
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameHarness game;
    ASSERT_TRUE(game.Start()) << game.BootError();
    game.Frames(3);
    EXPECT_TRUE(OverlayTips().empty());  // a sound store says nothing
    engine::PrefStore::Shared().SetInt("probeGold", 4321);
    game.Stop();
    const fs::path db = game.DataDir() / "prefs.db";
    // Read after Stop has closed the store, so the bytes are the settled file including probeGold
    // = 4321.
    const std::string before = Bytes(db);

    c.block(game.DataDir());
    ASSERT_TRUE(game.Start()) << game.BootError();
    game.Frames(3);
    EXPECT_FALSE(engine::PrefStore::Shared().CanSave());
    // In the first case the old file can still be read and gives 4321; in the second there is no
    // readable store, so GetInt falls back to 0.
    EXPECT_EQ(engine::PrefStore::Shared().GetInt("probeGold"), c.valuesShow ? 4321 : 0);
    auto tips = OverlayTips();
    ASSERT_EQ(tips.size(), 1u);
    ASSERT_NE(LanaguageManager::Instance(), nullptr);
    EXPECT_EQ(tips[0], LanaguageManager::Instance()->GetLocalizedValue("TipSaveUnavailable"));
    EXPECT_FALSE(tips[0].empty());
    // The session plays on in memory; the file on disk is never replaced.
    engine::PrefStore::Shared().SetInt("probeGold", 5);
    // The write of 5 must be seen by later reads in this session even though CanSave is false.
    EXPECT_EQ(engine::PrefStore::Shared().GetInt("probeGold"), 5);
    game.Stop();
    // Unblocking has to come before the comparison: in the second case prefs.db is a folder until
    // the kept file is renamed back.
    c.unblock(game.DataDir());
    EXPECT_TRUE(Bytes(db) == before);
    ASSERT_TRUE(game.Start()) << game.BootError();
    // 4321 and not 5 shows that the value set during the blocked session was dropped with it.
    EXPECT_EQ(engine::PrefStore::Shared().GetInt("probeGold"), 4321);
    game.Frames(3);
    EXPECT_TRUE(OverlayTips().empty());
    game.Stop();
  }
}

TEST(SaveTipTest, TheTipTextComesFromTheTextTableWithAFixedFallback) {
  EXPECT_STREQ(PuzzleNetworkErrorPanel::MessageFor(PuzzleNetworkErrorPanel::kSaveUnavailable),
               "无法保存游戏进度：数据文件夹只读或磁盘已满。");
  // The reset empties the world, so no scene supplies a text table and SaveTipText has to give the
  // fixed sentence.
  engine::World::Get().Reset();
  EXPECT_EQ(GameRoot::SaveTipText(), "无法保存游戏进度：数据文件夹只读或磁盘已满。");
}

}  // namespace
