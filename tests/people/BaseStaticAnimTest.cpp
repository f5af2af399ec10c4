// The click feedback: the click sound only while "sound_on" is above 0, the action always, at once.
#include "people/BaseStaticAnim.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/store/PrefStore.h"

namespace {

// Checks what a button click sets off by calling ButtonShiny directly, with a recording sound
// player and a preference store opened on a temporary file. The store and the player are shared by
// the whole process, so SetUp empties the one and replaces the other before each test.
class BaseStaticAnimTest : public ::testing::Test {
 protected:
  void SetUp() override {
    file =
        (std::filesystem::temp_directory_path() / ("malltower-shiny-" + std::to_string(::getpid()) + ".db")).string();
    engine::PrefStore::Shared().Open(file);
    engine::PrefStore::Shared().DeleteAll();
    BaseStaticAnim::SetSoundPlayer([this](const std::string& name) { played.push_back(name); });
  }
  void TearDown() override {
    BaseStaticAnim::SetSoundPlayer(nullptr);
    engine::PrefStore::Shared().Close();
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  }
  std::filesystem::path dir;
  std::string file;
  std::vector<std::string> played;
};

TEST_F(BaseStaticAnimTest, SoundFollowsTheStoredSwitchAndTheActionAlwaysRuns) {
  // The -1 case tells "above 0" from "not 0", and a missing key counts as off.
  const std::pair<std::optional<int>, bool> cases[] = {{std::nullopt, false}, {0, false}, {1, true}, {-1, false}};
  for (auto [stored, sounds] : cases) {
    SCOPED_TRACE(stored ? std::to_string(*stored) : "missing");
    played.clear();
    if (stored)
      engine::PrefStore::Shared().SetInt("sound_on", *stored);
    else
      engine::PrefStore::Shared().DeleteKey("sound_on");
    std::vector<std::string> order;
    // Sound and action write to one list, so the comparison covers their order too: a stored 1
    // gives the sound first, then the action. No frame is stepped, so a delayed action would fail.
    BaseStaticAnim::SetSoundPlayer([&](const std::string& name) { order.push_back("sound " + name); });
    BaseStaticAnim::ButtonShiny(nullptr, [&] { order.push_back("action"); });
    std::vector<std::string> expected;
    if (sounds) expected.push_back("sound button_click");
    expected.push_back("action");
    EXPECT_EQ(order, expected);
  }
}

TEST_F(BaseStaticAnimTest, NoActionAndNoPlayerAreFine) {
  engine::PrefStore::Shared().SetInt("sound_on", 1);
  BaseStaticAnim::ButtonShiny(nullptr, nullptr);
  EXPECT_EQ(played, std::vector<std::string>{"button_click"});
  // The switch is still 1 here, so the click reaches the sound step with no player set, and the
  // action must run all the same.
  BaseStaticAnim::SetSoundPlayer(nullptr);
  bool ran = false;
  BaseStaticAnim::ButtonShiny(nullptr, [&] { ran = true; });
  EXPECT_TRUE(ran);
}

}  // namespace
