// The tips that tell the player about the saves: progress that cannot be saved (at start, or when
// the disk fills during play), and a damaged save kept aside.
#include <gtest/gtest.h>

#include <sqlite3.h>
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

// Reads in binary so the bytes compare exactly; a file that cannot be opened gives an empty
// string, not an error.
std::string Bytes(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

// The tips shown over everything, as their texts.
std::vector<std::string> OverlayTips() {
  std::vector<std::string> out;
  // No overlay canvas counts as no tips, so callers can test for an empty list without first
  // checking that the canvas exists.
  engine::Node* overlay = engine::World::Get().FindGlobal("OverlayCanvas");
  if (!overlay) return out;
  // Looks at direct children only, and skips a tip whose text reference is unset. The size of the
  // result is therefore the number of tips that have a text, even an empty one.
  for (auto& child : overlay->Children())
    if (auto* tip = child->GetComponent<PuzzleNetworkErrorPanel>())
      if (auto* text = tip->Err_Text.Get()) out.push_back(text->text);
  return out;
}

// Each case starts the game three times on one data folder: sound, blocked and unblocked. The
// value 4321 is stored in the first run, replaced by 5 in memory in the second, and must be 4321
// again in the third.
TEST(SaveTipTest, AStoreThatCannotSaveIsShownReadAndToldOnScreen) {
  struct Case {
    const char* name;
    bool valuesShow;  // whether the old store can still be read
    // Both steps change files on disk, so they run only while the game is stopped.
    std::function<void(const fs::path&)> block;
    std::function<void(const fs::path&)> unblock;
  };
  // SQLite keeps the index of its write-ahead log in the -shm file, so a directory of that name
  // blocks the index while prefs.db itself stays in place.
  const Case cases[] = {
      {"journal index cannot be made", true, [](const fs::path& d) { fs::create_directory(d / "prefs.db-shm"); },
       [](const fs::path& d) { fs::remove(d / "prefs.db-shm"); }},
      {"a folder where the store should be", false,
       [](const fs::path& d) {
         // The store has to move away first, because a directory cannot be made under a name that
         // a file still holds.
         fs::rename(d / "prefs.db", d / "kept.db");
         fs::create_directory(d / "prefs.db");
       },
       [](const fs::path& d) {
         // This removes only an empty directory, and it must go before the kept file can take its
         // name back.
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
    // Taken after Stop, when the store is closed, so these are the bytes the blocked run finds.
    const std::string before = Bytes(db);

    c.block(game.DataDir());
    ASSERT_TRUE(game.Start()) << game.BootError();
    game.Frames(3);
    EXPECT_FALSE(engine::PrefStore::Shared().CanSave());
    EXPECT_EQ(engine::PrefStore::Shared().GetInt("probeGold"), c.valuesShow ? 4321 : 0);
    auto tips = OverlayTips();
    ASSERT_EQ(tips.size(), 1u);
    ASSERT_NE(LanaguageManager::Instance(), nullptr);
    EXPECT_EQ(tips[0], LanaguageManager::Instance()->GetLocalizedValue("TipSaveUnavailable"));
    // Guards the comparison above, which would also pass if the tip and the table entry were both
    // empty.
    EXPECT_FALSE(tips[0].empty());
    // The session plays on in memory; the file on disk is never replaced.
    engine::PrefStore::Shared().SetInt("probeGold", 5);
    EXPECT_EQ(engine::PrefStore::Shared().GetInt("probeGold"), 5);
    game.Stop();
    c.unblock(game.DataDir());
    // Compared as a bool, so a failure does not print the whole database.
    EXPECT_TRUE(Bytes(db) == before);
    ASSERT_TRUE(game.Start()) << game.BootError();
    EXPECT_EQ(engine::PrefStore::Shared().GetInt("probeGold"), 4321);
    game.Frames(3);
    EXPECT_TRUE(OverlayTips().empty());
    game.Stop();
  }
}

TEST(SaveTipTest, ADiskThatFillsDuringPlayIsToldOnceAndTheSessionIsWrittenWhenThereIsRoom) {
  GameHarness game;
  ASSERT_TRUE(game.Start()) << game.BootError();
  game.Frames(3);
  engine::PrefStore& store = engine::PrefStore::Shared();
  ASSERT_TRUE(store.CanSave());
  // From here the file may not grow by a page, as on a full disk.
  ASSERT_EQ(sqlite3_exec(store.Handle(), "PRAGMA max_page_count = 1", nullptr, nullptr, nullptr), SQLITE_OK);
  // SQLite does not put the page limit below the present page count, so a limit of 1 freezes the
  // file at its current size. A text of 9000 characters is more than two pages of the default 4096
  // bytes.
  const std::string note(9000, 'n');
  store.SetString("probeNote", note);
  store.SetInt("probeGold", 14000);
  game.Frames(2);
  ASSERT_FALSE(store.CanSave());
  auto tips = OverlayTips();
  ASSERT_EQ(tips.size(), 1u);
  EXPECT_EQ(tips[0], LanaguageManager::Instance()->GetLocalizedValue("TipSaveUnavailable"));
  // More failing writes and frames do not pile up tips.
  store.SetInt("probeGold", 14500);
  game.Frames(5);
  EXPECT_EQ(OverlayTips().size(), 1u);
  // Room again: what the session kept in memory reaches the file (here at quit, through Save).
  ASSERT_EQ(sqlite3_exec(store.Handle(), "PRAGMA max_page_count = 100000", nullptr, nullptr, nullptr), SQLITE_OK);
  // The limit must be raised before this stop. The next start then has to find the last value,
  // 14500 and not 14000, along with the long note, though both were set while saving failed.
  game.Stop();
  ASSERT_TRUE(game.Start()) << game.BootError();
  EXPECT_EQ(engine::PrefStore::Shared().GetInt("probeGold"), 14500);
  EXPECT_EQ(engine::PrefStore::Shared().GetString("probeNote"), note);
  game.Frames(3);
  EXPECT_TRUE(OverlayTips().empty());
  game.Stop();
}

TEST(SaveTipTest, ADamagedSaveKeptAsideIsTold) {
  struct Case {
    const char* name;
    std::function<void(const fs::path&)> damage;
    const char* textId;
    bool valuesShow;
  };
  // The first case overwrites the database itself, so the stored number is lost and reads as 0.
  // The second spoils only the log beside it, and 4321 is still read from prefs.db.
  const Case cases[] = {
      {"a store that is no database", [](const fs::path& d) { std::ofstream(d / "prefs.db") << "not a database"; },
       "TipSaveDamaged", false},
      {"a write-ahead log of garbage",
       [](const fs::path& d) { std::ofstream(d / "prefs.db-wal") << std::string(5000, 'g'); }, "TipSaveJournalDamaged",
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameHarness game;
    ASSERT_TRUE(game.Start()) << game.BootError();
    engine::PrefStore::Shared().SetInt("probeGold", 4321);
    game.Stop();
    // Done between Stop and Start, so the damage meets a closed store and is found while the next
    // run boots.
    c.damage(game.DataDir());
    ASSERT_TRUE(game.Start()) << game.BootError();
    game.Frames(3);
    EXPECT_EQ(engine::PrefStore::Shared().GetInt("probeGold"), c.valuesShow ? 4321 : 0);
    auto tips = OverlayTips();
    ASSERT_EQ(tips.size(), 1u);
    EXPECT_EQ(tips[0], LanaguageManager::Instance()->GetLocalizedValue(c.textId));
    EXPECT_FALSE(tips[0].empty());
    // Told once: the next start finds a sound store.
    ASSERT_TRUE(game.Restart()) << game.BootError();
    game.Frames(3);
    EXPECT_TRUE(OverlayTips().empty());
    game.Stop();
  }
}

TEST(SaveTipTest, TheTipTextComesFromTheTextTableWithAFixedFallback) {
  EXPECT_STREQ(PuzzleNetworkErrorPanel::MessageFor(PuzzleNetworkErrorPanel::kSaveUnavailable),
               "无法保存游戏进度：数据文件夹只读或磁盘已满。");
  // No game runs here. With the world emptied, the tip text has to equal the fixed message.
  engine::World::Get().Reset();
  EXPECT_EQ(GameRoot::SaveTipText(), "无法保存游戏进度：数据文件夹只读或磁盘已满。");
  for (int kind : {PuzzleNetworkErrorPanel::kSaveDamaged, PuzzleNetworkErrorPanel::kSaveJournalDamaged}) {
    // An ASSERT, because the next line compares text through this pointer and must not run when it
    // is null.
    ASSERT_NE(PuzzleNetworkErrorPanel::MessageFor(kind), nullptr);
    EXPECT_EQ(GameRoot::TipText(kind), PuzzleNetworkErrorPanel::MessageFor(kind));
  }
}

}  // namespace
