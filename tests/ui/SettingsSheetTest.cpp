// The settings sheet: music and sound switches, their stored values, the sheet's events, privacy and terms.
#include <gtest/gtest.h>

#include "HudFixture.h"
#include "content/AudioMgr.h"
#include "platform/audio/AudioSource.h"
#include "platform/device/UrlOpener.h"
#include "platform/input/Input.h"
#include "platform/log/Log.h"
#include "platform/ui/Text.h"

// Drives the running game by tapping node paths, then checks the result in the node tree, the
// preference store and the recorded events. Tests on the fixture call Boot first and OpenSettings
// before touching the sheet, because that helper also waits for it to open. The last test needs no
// game: it sets the policy host directly and reads the address built from it. This macro is a
// string literal so that it joins the host literals in that test's table at compile time.
#define MALLTOWER_TERMS "/resource/file/service_policy/korvo_oversea/cn/service-policy.html"

namespace {

class SettingsSheetTest : public HudFixture {
 protected:
  bool Tick(const char* row, const char* button) {
    return Node(std::string("SettingPanel/SettingParent/BG/") + row + "/" + button + "/duihao")->ActiveSelf();
  }
  // The same button closes an open sheet, so call this only while the sheet is closed. A failed
  // ASSERT here leaves this helper only; the calling test carries on.
  void OpenSettings() {
    ASSERT_TRUE(Tap("IconPanel/RightViewPanel/RightViewBG/SettingButton"));
    game.Run(0.4);
  }
};

TEST_F(SettingsSheetTest, SwitchesStoreAtOnceAndTicksFollowTheStoreAfterARestart) {
  Boot();
  OpenSettings();
  EXPECT_TRUE(Tick("Music", "MusicButton"));
  EXPECT_TRUE(Tick("Voice", "VoiceButton"));

  ASSERT_TRUE(Tap("SettingPanel/SettingParent/BG/Music/MusicButton"));
  // The fallback of -1 is a value neither switch stores, so a missing key fails the check and
  // can't pass as "off". Music is kept as a float, 0 or 0.5, and sound as an int, 0 or 1.
  EXPECT_FLOAT_EQ(engine::PrefStore::Shared().GetFloat("music_on", -1), 0.0f);
  EXPECT_FALSE(Tick("Music", "MusicButton"));
  ASSERT_NE(AudioMgr::Instance(), nullptr);
  EXPECT_FLOAT_EQ(AudioMgr::Instance()->musicSource->Volume(), 0.0f);
  ASSERT_TRUE(Tap("SettingPanel/SettingParent/BG/Voice/VoiceButton"));
  EXPECT_EQ(engine::PrefStore::Shared().GetInt("sound_on", -1), 0);
  EXPECT_FALSE(Tick("Voice", "VoiceButton"));
  EXPECT_EQ(EventCount("ClickMusicState"), 1);
  EXPECT_EQ(EventCount("ClickVoiceState"), 1);

  // After a restart the ticks show what is stored, and the first tap switches on again.
  ASSERT_TRUE(ToHud());
  OpenSettings();
  EXPECT_FALSE(Tick("Music", "MusicButton"));
  EXPECT_FALSE(Tick("Voice", "VoiceButton"));
  ASSERT_TRUE(Tap("SettingPanel/SettingParent/BG/Music/MusicButton"));
  EXPECT_FLOAT_EQ(engine::PrefStore::Shared().GetFloat("music_on", -1), 0.5f);
  EXPECT_FLOAT_EQ(AudioMgr::Instance()->musicSource->Volume(), 0.5f);
  EXPECT_TRUE(Tick("Music", "MusicButton"));
  ASSERT_TRUE(Tap("SettingPanel/SettingParent/BG/Voice/VoiceButton"));
  EXPECT_EQ(engine::PrefStore::Shared().GetInt("sound_on", -1), 1);
  EXPECT_TRUE(Tick("Voice", "VoiceButton"));
}

TEST_F(SettingsSheetTest, CloseButtonSendsItsEventTheSettingsButtonDoesNot) {
  Boot();
  OpenSettings();
  EXPECT_EQ(EventCount("ShowSettingPanel"), 1);
  // The open sheet covers the settings button for a finger; its toggle is the handler's to check.
  EXPECT_FALSE(Tap("IconPanel/RightViewPanel/RightViewBG/SettingButton"));
  Hud()->OnSettingButtonClick();
  game.Run(0.3);
  EXPECT_FALSE(Node("SettingPanel")->ActiveSelf());
  EXPECT_EQ(EventCount("HideSettingPanel"), 0);
  OpenSettings();
  ASSERT_TRUE(Tap("SettingPanel/SettingParent/BG/HideSettingBtn"));
  // A second tap while the sheet shrinks reopens it, and it stays open.
  game.Run(0.1);
  Hud()->OnSettingButtonClick();
  game.Run(0.5);
  EXPECT_TRUE(Node("SettingPanel")->ActiveSelf());
  EXPECT_EQ(EventCount("HideSettingPanel"), 1);
}

TEST_F(SettingsSheetTest, TermsWithoutAPolicyServerLogOneLineAndOpenNothing) {
  Boot();
  engine::UrlOpener::ClearOpened();
  OpenSettings();
  ASSERT_TRUE(Tap("SettingPanel/SettingParent/BG/PrivacyButton"));
  EXPECT_TRUE(Node("PrivacyPanel")->ActiveSelf());
  EXPECT_NE(Node("PrivacyPanel/BG/Body")->GetComponent<engine::Text>()->text, "");
  // Created just before the tap, so that lines logged by booting and opening the panels stay out
  // of the count.
  engine::LogCapture log;
  ASSERT_TRUE(Tap("PrivacyPanel/BG/Bottom/TermOfUseButton"));
  EXPECT_TRUE(engine::UrlOpener::Opened().empty());
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_TRUE(log.Contains("no policy server"));
  ASSERT_TRUE(Tap("PrivacyPanel/BG/Bottom/AffirmBtn"));
  EXPECT_FALSE(Node("PrivacyPanel")->ActiveSelf());
  EXPECT_EQ(EventCount("PrivacyOnClick"), 1);
  EXPECT_EQ(EventCount("AffirmOnClick"), 1);
}

TEST_F(SettingsSheetTest, TermsWithAPolicyServerOpenItsPageInTheRecorder) {
  Boot(R"({"policyHost": "https://policy.example.test"})");
  // Stops the test before the tap if addresses are not being recorded.
  ASSERT_TRUE(engine::UrlOpener::Recording());
  engine::UrlOpener::ClearOpened();
  OpenSettings();
  ASSERT_TRUE(Tap("SettingPanel/SettingParent/BG/PrivacyButton"));
  ASSERT_TRUE(Tap("PrivacyPanel/BG/Bottom/TermOfUseButton"));
  EXPECT_EQ(engine::UrlOpener::Opened(),
            (std::vector<std::string>{
                "https://policy.example.test/resource/file/service_policy/korvo_oversea/cn/service-policy.html"}));
}

TEST(TermsUrlTest, ByPolicyHost) {
  const std::pair<const char*, const char*> cases[] = {
      {"", ""},
      {"policy.example.test", "https://policy.example.test" MALLTOWER_TERMS},
      {"http://127.0.0.1:8123/", "http://127.0.0.1:8123" MALLTOWER_TERMS},
  };
  for (auto [host, url] : cases) {
    MainMenuPanel::SetPolicyHost(host);
    EXPECT_EQ(MainMenuPanel::TermsUrl(), url) << host;
  }
  // The host is static and outlives this test, so it is emptied again for whatever runs next in
  // the process.
  MainMenuPanel::SetPolicyHost("");
}

// The dump's switches read the stored settings from the start: after a restart with both off they say
// false before the settings sheet has ever opened, and a first tap switches each on.
TEST_F(SettingsSheetTest, TheDumpsSwitchesReadTheStoreFromTheStart) {
  Boot();
  EXPECT_EQ(game.Dump()["hud"]["music"], true);
  EXPECT_EQ(game.Dump()["hud"]["sound"], true);
  engine::PrefStore::Shared().SetFloat("music_on", 0);
  engine::PrefStore::Shared().SetInt("sound_on", 0);
  ASSERT_TRUE(ToHud());
  EXPECT_EQ(game.Dump()["hud"]["music"], false);
  EXPECT_EQ(game.Dump()["hud"]["sound"], false);
  OpenSettings();
  ASSERT_TRUE(Tap("SettingPanel/SettingParent/BG/Music/MusicButton"));
  EXPECT_FLOAT_EQ(engine::PrefStore::Shared().GetFloat("music_on", -1), 0.5f);
  EXPECT_EQ(game.Dump()["hud"]["music"], true);
}

// The settings sheet's OPPO button asks the ad SDK for the OPPO page ("JumpOppo").
TEST_F(SettingsSheetTest, TheOppoButtonAsksTheSdkToJumpToOppo) {
  Boot();
  OpenSettings();
  engine::LogCapture log;
  ASSERT_TRUE(Tap("SettingPanel/SettingParent/BG/oppoBtn"));
  game.Frames(1);
  EXPECT_TRUE(log.Contains("JumpOppo"));
  ASSERT_NE(Hud()->oppoBtn.Get(), nullptr);
}

}  // namespace
