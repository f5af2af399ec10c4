/*
 * Drives the audio manager through its calls and fields, using generated clips in a temporary
 * resource folder. The manager reads its sheet in its first frame, so tests write the sheet, call
 * Manager() to create the node and step one frame, then look at the two channels, the two tables
 * and the error log. Settings live in the shared preference store and managers in the shared
 * world, so the loops that build a manager for each case reset the world first.
 */
#include "content/AudioMgr.h"

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "content/AudioTextFixture.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Node.h"

using contenttest::AudioTextFixture;
using engine::AudioSource;
using engine::Log;
using engine::LogCapture;
using engine::PrefStore;

namespace {

// Type 0 marks an effect and a higher type is the music track number, so this sheet gives two
// effects and tracks 1, 2 and 3. SetUp writes no files for the two ghost rows: the sheet still
// loads, and the failure shows only when one of them is played.
constexpr const char* kSheet = R"([
  {"name": "button_click", "resourceName": "click", "type": 0},
  {"name": "mall_theme", "resourceName": "theme", "type": 1},
  {"name": "night_theme", "resourceName": "night", "type": 2},
  {"name": "ghost", "resourceName": "ghost_file", "type": 0},
  {"name": "ghost_track", "resourceName": "ghost_track_file", "type": 3}
])";

class AudioMgrTest : public AudioTextFixture {
 protected:
  void SetUp() override {
    AudioTextFixture::SetUp();
    Resource("Audio/click.wav", engine::test::WavBytes(0.25f));
    Resource("Audio/theme.wav", engine::test::WavBytes(2.0f));
    Resource("Audio/night.wav", engine::test::WavBytes(1.0f));
  }
  // Call this before the manager's first frame; the tables are filled from the sheet then.
  void Sheet(const std::string& text) { Resource("Config/audioData.json", text); }
  // A manager on its own node after its first frame.
  AudioMgr* Manager() {
    auto* m = engine::Node::Create("AudioMgr")->AddComponent<AudioMgr>();
    Frames(1);
    return m;
  }
  // Counts error lines whose whole text equals the argument. Tests use it to prove a message came
  // exactly once, where LogCapture::Contains is enough for a fragment.
  static int Count(const LogCapture& log, const std::string& text) {
    int n = 0;
    for (const auto& l : log.Lines()) n += l.level == engine::LogLevel::Error && l.text == text;
    return n;
  }
};

TEST_F(AudioMgrTest, FirstFrameAddsEffectThenMusicChannelReadsSheetAndStartsTrackOne) {
  Sheet(kSheet);
  LogCapture log;
  auto* node = engine::Node::Create("AudioMgr");
  auto* m = node->AddComponent<AudioMgr>();
  EXPECT_EQ(AudioMgr::Instance(), m);
  // Creation sets only the instance; the channels and the tables wait for the first frame.
  EXPECT_FALSE(m->soundSource);
  EXPECT_FALSE(m->isInitCompleted);
  Frames(1);

  // Index 0 is the manager itself, so the effect channel must be added before the music channel to
  // land at 1 and 2.
  ASSERT_EQ(node->Components().size(), 3u);
  EXPECT_EQ(m->soundSource.Get(), node->Components()[1].get());
  EXPECT_EQ(m->musicSource.Get(), node->Components()[2].get());
  EXPECT_TRUE(log.Contains("-------------------当前为本地测试状态-------------------"));
  EXPECT_TRUE(m->isInitCompleted);
  EXPECT_EQ(m->audioDataDic.size(), 2u);
  EXPECT_EQ(m->bgMusicDic.size(), 3u);

  AudioSource* music = m->musicSource.Get();
  EXPECT_TRUE(music->IsPlaying());
  EXPECT_TRUE(music->loop);
  EXPECT_FALSE(music->playOnAwake);
  EXPECT_EQ(music->Clip()->Path(), "Audio/theme");
  EXPECT_EQ(m->PlayingTrack(), 1);
  EXPECT_EQ(log.Errors(), 0);
  // A looping track keeps playing well past its length.
  Frames(600);
  // 600 frames of 1/60 s are 10 s, five times the length of the 2 s theme.
  EXPECT_TRUE(music->IsPlaying());
  EXPECT_FALSE(m->soundSource->IsPlaying());
}

// One settings state and the volumes it must give. music_on is a float used as the volume itself,
// 0.5 when absent; sound_on is an integer switch, giving 1 when absent and 0 when off.
struct VolumeCase {
  const char* name;
  std::function<void(PrefStore&)> set;
  float music, sound;
};

TEST_F(AudioMgrTest, VolumesFollowTheSettings) {
  const std::vector<VolumeCase> cases = {
      {"both absent", [](PrefStore&) {}, 0.5f, 1.0f},
      {"sound off", [](PrefStore& p) { p.SetInt("sound_on", 0); }, 0.5f, 0.0f},
      {"music off", [](PrefStore& p) { p.SetFloat("music_on", 0); }, 0.0f, 1.0f},
      {"music on again", [](PrefStore& p) { p.SetFloat("music_on", 0.5f); }, 0.5f, 1.0f},
      {"both off",
       [](PrefStore& p) {
         p.SetFloat("music_on", 0);
         p.SetInt("sound_on", 0);
       },
       0.0f, 0.0f},
  };
  Sheet(kSheet);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // An earlier manager left in the world would make the next one a copy that removes itself.
    engine::World::Get().Reset();
    // Without this, sound_on = 0 from the "sound off" case would carry over into "music off",
    // which expects a sound volume of 1.
    PrefStore::Shared().DeleteAll();
    c.set(PrefStore::Shared());
    AudioMgr* m = Manager();
    m->PlaySoundByName("button_click");
    // Switching sound off mutes the channel but does not stop it from playing.
    EXPECT_TRUE(m->soundSource->IsPlaying());
    EXPECT_FLOAT_EQ(m->soundSource->Volume(), c.sound);
    EXPECT_TRUE(m->musicSource->IsPlaying());
    EXPECT_FLOAT_EQ(m->musicSource->Volume(), c.music);
  }
}

TEST_F(AudioMgrTest, SettingsChangedLaterApplyOnTheNextPlay) {
  Sheet(kSheet);
  AudioMgr* m = Manager();
  PrefStore::Shared().SetInt("sound_on", 0);
  // Storing the setting alone changes nothing; the volume is still the one from before, until the
  // next play reads the store.
  EXPECT_FLOAT_EQ(m->soundSource->Volume(), 1.0f);
  m->PlaySoundByName("button_click");
  EXPECT_FLOAT_EQ(m->soundSource->Volume(), 0.0f);
}

// Both tables keep the first entry for a key: the second button_click row must not replace
// "click", and the second type 1 row must not replace "first".
TEST_F(AudioMgrTest, FirstRowOfANameOrTrackNumberWins) {
  Sheet(R"([
    {"name": "button_click", "resourceName": "click", "type": 0},
    {"name": "button_click", "resourceName": "night", "type": 0},
    {"name": "first", "resourceName": "theme", "type": 1},
    {"name": "second", "resourceName": "night", "type": 1}
  ])");
  AudioMgr* m = Manager();
  EXPECT_EQ(m->audioDataDic.at("button_click").audioData.resourceName, "click");
  EXPECT_EQ(m->bgMusicDic.at(1).name, "first");
  // Playing proves that the kept row also decides which clip is loaded.
  m->PlaySoundByName("button_click");
  EXPECT_EQ(m->soundSource->Clip()->Path(), "Audio/click");
  EXPECT_EQ(m->musicSource->Clip()->Path(), "Audio/theme");
}

TEST_F(AudioMgrTest, EmptySheetCompletesInitWithNoTrackOne) {
  // An empty file, one with only white space and an empty list all count as a valid sheet without
  // rows, not as broken JSON.
  for (const char* text : {"", "  \n", "[]"}) {
    SCOPED_TRACE(std::string("sheet '") + text + "'");
    engine::World::Get().Reset();
    Sheet(text);
    LogCapture log;
    AudioMgr* m = Manager();
    EXPECT_TRUE(m->isInitCompleted);
    EXPECT_TRUE(m->audioDataDic.empty());
    EXPECT_TRUE(m->bgMusicDic.empty());
    // Init completes and the first frame still asks for track 1, which logs this error once.
    EXPECT_EQ(Count(log, "bgMusicDic doesn't Contains Key!!!!!===>1"), 1);
    EXPECT_FALSE(m->musicSource->IsPlaying());
    EXPECT_EQ(m->PlayingTrack(), 0);
  }
}

TEST_F(AudioMgrTest, MissingOrBrokenSheetLeavesInitIncompleteForEveryRequest) {
  struct Case {
    const char* name;
    const char* text;  // nullptr: no sheet file
    const char* logged;
  };
  // Rows are counted from 0, so the 7 after one good row is reported as row 1. A single bad row
  // fails the whole sheet, even when the rows before it are good.
  const std::vector<Case> cases = {
      {"missing", nullptr, "audioData.json: audio sheet not found"},
      {"not JSON", "[{", "audioData.json: not valid JSON"},
      {"not a list", R"({"name": "x"})", "audioData.json: needs a list of sounds"},
      {"row not an object", R"([{"name": "a", "resourceName": "click", "type": 0}, 7])", "audioData.json: row 1:"},
      {"type not a number", R"([{"name": "a", "resourceName": "click", "type": "1"}])",
       "row 0: \"type\" is not an integer"},
      {"name not text", R"([{"name": 3, "resourceName": "click", "type": 0}])", "row 0: \"name\" is not a string"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    engine::World::Get().Reset();
    // Resetting the world leaves the folder alone, so the sheet of the previous case has to be
    // deleted for a null text to mean no file.
    std::filesystem::remove(dir / "Resources/Config/audioData.json");
    if (c.text) Sheet(c.text);
    LogCapture log;
    AudioMgr* m = Manager();
    EXPECT_FALSE(m->isInitCompleted);
    EXPECT_TRUE(log.Contains(c.logged));
    // After a failed read the first frame does not ask for track 1, so the count starts at 0 and
    // the three calls below bring it to 3.
    EXPECT_EQ(Count(log, "Init not Complete!!!!!!!"), 0);
    m->PlayBgmByType(1);
    m->PlaySoundByName("button_click");
    m->PlayBgmByType(1);
    EXPECT_EQ(Count(log, "Init not Complete!!!!!!!"), 3);
    EXPECT_FALSE(m->musicSource->IsPlaying());
    EXPECT_FALSE(m->soundSource->IsPlaying());
  }
}

TEST_F(AudioMgrTest, BadRequestsLogTheirErrorAndPlayNothing) {
  struct Case {
    const char* name;
    std::function<void(AudioMgr*)> call;
    const char* logged;
  };
  // A missing clip is reported by its resource name, not its row name, and with the same "Bgm"
  // wording for effects: playing "ghost" logs ghost_file.
  const std::vector<Case> cases = {
      {"track 0", [](AudioMgr* m) { m->PlayBgmByType(0); }, "type is Error!!!!!===>0"},
      {"unknown track", [](AudioMgr* m) { m->PlayBgmByType(7); }, "bgMusicDic doesn't Contains Key!!!!!===>7"},
      {"track clip missing", [](AudioMgr* m) { m->PlayBgmByType(3); }, "Bgm Load Failed !!!!====>ghost_track_file"},
      {"empty sound name", [](AudioMgr* m) { m->PlaySoundByName(""); }, "soundName is null or Empty!!!!!"},
      {"unknown sound", [](AudioMgr* m) { m->PlaySoundByName("nope"); }, "the sound doesn't Exist!!!!!===>nope"},
      {"sound clip missing", [](AudioMgr* m) { m->PlaySoundByName("ghost"); }, "Bgm Load Failed !!!!====>ghost_file"},
  };
  Sheet(kSheet);
  AudioMgr* m = Manager();
  // The first frame started track 1; it has to be silent for the checks below to show that a bad
  // request starts nothing.
  m->musicSource->Stop();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    LogCapture log;
    c.call(m);
    EXPECT_EQ(Count(log, c.logged), 1);
    EXPECT_FALSE(m->musicSource->IsPlaying());
    EXPECT_FALSE(m->soundSource->IsPlaying());
  }
  // Nothing is retried or remembered: the missing clip is looked for again.
  LogCapture log;
  m->PlaySoundByName("ghost");
  EXPECT_EQ(Count(log, "Bgm Load Failed !!!!====>ghost_file"), 1);
  // A failed load leaves the entry's clip null, which is why the next request tries the file
  // again.
  EXPECT_EQ(m->audioDataDic.at("ghost").audioClip, nullptr);
}

TEST_F(AudioMgrTest, MusicSwitchWorksThroughTheVolumeAndNeverRestartsTheTrack) {
  Sheet(kSheet);
  AudioMgr* m = Manager();
  AudioSource* music = m->musicSource.Get();
  ASSERT_EQ(music->PlayCount(), 1);
  Frames(30);

  // Off: the settings sheet stores 0 and asks for track 1 again.
  PrefStore::Shared().SetFloat("music_on", 0);
  // Asking for the track that is already playing only applies the stored volume.
  m->PlayBgmByType(1);
  EXPECT_TRUE(music->IsPlaying());
  EXPECT_FLOAT_EQ(music->Volume(), 0.0f);
  EXPECT_EQ(music->PlayCount(), 1);
  // 30 frames are 0.5 s; a restart would have put the time back to 0.
  EXPECT_GT(music->PlaybackTime(), 0.4f);

  // On: it stores 0.5 and calls PauseBgmMusic, which leaves the playing channel playing.
  PrefStore::Shared().SetFloat("music_on", 0.5f);
  m->PauseBgmMusic();
  EXPECT_TRUE(music->IsPlaying());
  EXPECT_FALSE(music->IsPaused());
  EXPECT_FLOAT_EQ(music->Volume(), 0.5f);
  EXPECT_EQ(music->PlayCount(), 1);
}

TEST_F(AudioMgrTest, AnotherTrackReplacesTheMusicAndResumeStartsIt) {
  Sheet(kSheet);
  AudioMgr* m = Manager();
  m->PlayBgmByType(2);
  EXPECT_EQ(m->musicSource->Clip()->Path(), "Audio/night");
  EXPECT_TRUE(m->musicSource->IsPlaying());
  EXPECT_EQ(m->PlayingTrack(), 2);

  m->musicSource->Stop();
  // A stopped channel reports track 0, yet the chosen track is not lost: resuming below brings
  // back 2, not the default 1.
  EXPECT_EQ(m->PlayingTrack(), 0);
  PrefStore::Shared().SetFloat("music_on", 0.25f);
  m->ResumeBgmMusic();
  EXPECT_TRUE(m->musicSource->IsPlaying());
  EXPECT_FLOAT_EQ(m->musicSource->Volume(), 0.25f);
  EXPECT_EQ(m->PlayingTrack(), 2);
}

TEST_F(AudioMgrTest, EffectsLoadOnceCutEachOtherOffAndEnd) {
  Sheet(kSheet);
  AudioMgr* m = Manager();
  // Reading the sheet does not load effect clips; the first play does and keeps the clip in the
  // entry.
  EXPECT_EQ(m->audioDataDic.at("button_click").audioClip, nullptr);
  m->PlaySoundByName("button_click");
  auto clip = m->audioDataDic.at("button_click").audioClip;
  ASSERT_NE(clip, nullptr);
  Frames(6);
  AudioSource* sound = m->soundSource.Get();
  EXPECT_GT(sound->PlaybackTime(), 0.05f);
  m->PlaySoundByName("button_click");
  // The same pointer shows that the second play reused the stored clip.
  EXPECT_EQ(m->audioDataDic.at("button_click").audioClip, clip);
  EXPECT_EQ(sound->PlayCount(), 2);
  // Effects share one channel, so a new play starts again from 0 instead of overlapping the old
  // one.
  EXPECT_FLOAT_EQ(sound->PlaybackTime(), 0.0f);
  // The 0.25 s click ends on its own; the music goes on.
  Frames(14);
  // 14 frames are about 0.233 s, just short of 0.25 s; two more make about 0.267 s. Stepping past
  // frame 15 avoids a check right at the clip's end, where rounding could decide.
  EXPECT_TRUE(sound->IsPlaying());
  Frames(2);
  EXPECT_FALSE(sound->IsPlaying());
  EXPECT_TRUE(m->musicSource->IsPlaying());
}

TEST_F(AudioMgrTest, FirstManagerIsKeptAndALaterCopyRemovesItself) {
  Sheet(kSheet);
  AudioMgr* first = Manager();
  auto* copyNode = engine::Node::Create("AudioMgr (copy)");
  // The node is gone after the next frames, so its end is checked through this handle and not
  // through the raw pointer.
  auto copyHandle = copyNode->Self();
  copyNode->AddComponent<AudioMgr>();
  EXPECT_EQ(AudioMgr::Instance(), first);
  LogCapture log;
  Frames(2);
  // The copy does no first-frame work: no sheet read, no music of its own.
  EXPECT_FALSE(log.Contains("当前为本地测试状态"));
  EXPECT_FALSE(copyHandle);
  EXPECT_EQ(AudioMgr::Instance(), first);

  // Only the first manager's music is playing.
  int playing = 0;
  // Searches the whole world, so a music channel started by the copy would be counted wherever it
  // sits.
  for (auto& root : engine::World::Get().Roots()) {
    std::vector<AudioSource*> sources;
    root->GetComponentsInChildren<AudioSource>(sources);
    for (auto* s : sources) playing += s->IsPlaying();
  }
  EXPECT_EQ(playing, 1);

  // Its node survives a scene change.
  engine::World::Get().ClearScene();
  Frames(1);
  EXPECT_EQ(AudioMgr::Instance(), first);
  EXPECT_TRUE(first->musicSource->IsPlaying());
}

TEST_F(AudioMgrTest, CallsBeforeTheFirstFrameAreHarmless) {
  Sheet(kSheet);
  auto* m = engine::Node::Create("AudioMgr")->AddComponent<AudioMgr>();
  LogCapture log;
  m->PauseBgmMusic();
  m->ResumeBgmMusic();
  m->Vibrate();
  m->PlaySoundByName("button_click");
  // Only the sound request reports the missing init; pause, resume and vibrate stay quiet.
  EXPECT_EQ(Count(log, "Init not Complete!!!!!!!"), 1);
  // Vibrate must not write a default for its setting as a side effect.
  EXPECT_FALSE(PrefStore::Shared().HasKey("vibrate_on"));
}

TEST_F(AudioMgrTest, ShippedSheetCheckNamesTheFileAndRow) {
  struct Case {
    const char* name;
    const char* sheet;     // nullptr: none
    const char* expected;  // "" for a sound sheet, else a part of the message
  };
  const std::vector<Case> cases = {
      {"sound", R"([{"name": "button_click", "resourceName": "click", "type": 0}])", ""},
      {"empty", "", ""},
      {"missing", nullptr, "audioData.json: audio sheet not found"},
      {"broken JSON", "[", "audioData.json: not valid JSON"},
      {"clip missing", R"([{"name": "a", "resourceName": "click", "type": 0},
                           {"name": "b", "resourceName": "nothere", "type": 1}])",
       "audioData.json: row 1: no clip Audio/nothere"},
      {"clip not a sound", R"([{"name": "a", "resourceName": "junk", "type": 0}])",
       "audioData.json: row 0: clip Audio/junk is not a sound file"},
      {"no resource name", R"([{"name": "a", "type": 0}])", "audioData.json: row 0: 'resourceName' is empty"},
  };
  // This file exists but holds no wave data, which separates an unreadable clip from a missing
  // one.
  Resource("Audio/junk.wav", "not a wave");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove(dir / "Resources/Config/audioData.json");
    if (c.sheet) Sheet(c.sheet);
    // The check is static and needs no manager or frame; it returns an empty string for a sound
    // sheet, otherwise a message.
    std::string got = AudioMgr::CheckShippedSheet();
    if (*c.expected == '\0')
      EXPECT_EQ(got, "");
    else
      EXPECT_NE(got.find(c.expected), std::string::npos) << got;
  }
}

TEST_F(AudioMgrTest, ShippedSheetAndClipsAreSound) {
  // Switches from the temporary folder to the real resources before the manager's first frame
  // reads the sheet; TearDown puts the old root back.
  engine::Resources::SetRoot(contenttest::ShippedResources());
  EXPECT_EQ(AudioMgr::CheckShippedSheet(), "");
  // The game plays the click and track 1 by these names.
  AudioMgr* m = Manager();
  EXPECT_TRUE(m->audioDataDic.count("button_click"));
  EXPECT_TRUE(m->bgMusicDic.count(1));
  EXPECT_TRUE(m->musicSource->IsPlaying());
}

}  // namespace
