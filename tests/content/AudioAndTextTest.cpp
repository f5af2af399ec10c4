/*
 * Checks that the audio manager and the text table work with the component registry and the state
 * dump. The fixture writes a sound sheet, two clips and two language sheets to the temporary
 * resource folder, then registers the components and three dump fields. One test builds both
 * managers from a template by type name; the other compares the dump before a manager exists,
 * after a first frame, and after the music stops.
 */
#include "content/AudioAndText.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/StateDump.h"
#include "content/AudioMgr.h"
#include "content/AudioTextFixture.h"
#include "content/LanaguageManager.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Node.h"
#include "platform/core/Template.h"

using contenttest::AudioTextFixture;

namespace {

class AudioAndTextTest : public AudioTextFixture {
 protected:
  void SetUp() override {
    AudioTextFixture::SetUp();
    Resource("Config/audioData.json", R"([{"name": "button_click", "resourceName": "click", "type": 0},
                                          {"name": "theme", "resourceName": "theme", "type": 1}])");
    Resource("Audio/click.wav", engine::test::WavBytes(0.1f));
    Resource("Audio/theme.wav", engine::test::WavBytes(1.0f));
    // Chinese has three rows and English one, so the text count in the dump also shows which table
    // was read.
    Resource("Config/Lanaguage/Chinese.json", R"([{"id": "a", "content": "甲"}, {"id": "b", "content": "乙"},
                                                  {"id": "c", "content": "丙"}])");
    Resource("Config/Lanaguage/English.json", R"([{"id": "a", "content": "A"}])");
    RegisterAudioAndTextComponents();
    StateDump::AddField("language", LanguageDumpField);
    StateDump::AddField("texts", TextsDumpField);
    StateDump::AddField("audio", AudioDumpField);
  }
};

TEST_F(AudioAndTextTest, ComponentsAreCreatedByTypeName) {
  for (const char* type : {"AudioMgr", "LanaguageManager", "LocalizedText", "AudioSource"})
    EXPECT_TRUE(engine::ComponentRegistry::Has(type)) << type;
  std::string error;
  auto t = engine::Template::FromText(R"({"name": "Managers", "children": [
      {"name": "AudioMgr", "components": [{"type": "AudioMgr"}]},
      {"name": "LanaguageManager", "components": [{"type": "LanaguageManager"}]}]})",
                                      "Scenes/Test", &error);
  ASSERT_NE(t, nullptr) << error;
  ASSERT_NE(t->Instantiate(nullptr, &error), nullptr) << error;
  EXPECT_NE(AudioMgr::Instance(), nullptr);
  EXPECT_NE(LanaguageManager::Instance(), nullptr);
}

TEST_F(AudioAndTextTest, DumpShowsTheTableAndTheAudioState) {
  auto before = StateDump::Build();
  EXPECT_EQ(before["language"], "");
  EXPECT_EQ(before["texts"], 0);
  EXPECT_TRUE(before["audio"].is_null());

  // The base fixture sets English; without this override the Chinese path and the count of 3 would
  // not appear.
  engine::Device::SetLanguageOverride("ChineseSimplified");
  engine::PrefStore::Shared().SetInt("sound_on", 0);
  engine::Node::Create("AudioMgr")->AddComponent<AudioMgr>();
  engine::Node::Create("LanaguageManager")->AddComponent<LanaguageManager>();
  Frames(1);
  // The sound setting reaches the effect channel only when an effect is played, so the dumped
  // soundVolume of 0.0 needs this call.
  AudioMgr::Instance()->PlaySoundByName("button_click");

  auto dump = StateDump::Build();
  EXPECT_EQ(dump["language"], "Config/Lanaguage/Chinese");
  EXPECT_EQ(dump["texts"], 3);
  EXPECT_EQ(dump["audio"],
            (nlohmann::json{{"sheetRead", true}, {"musicTrack", 1}, {"musicVolume", 0.5}, {"soundVolume", 0.0}}));

  // The dump follows the live channel: stopping the music turns the track from 1 to 0.
  AudioMgr::Instance()->musicSource->Stop();
  EXPECT_EQ(StateDump::Build()["audio"]["musicTrack"], 0);
}

}  // namespace
