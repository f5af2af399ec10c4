/*
 * Reads the audio sheet on the first frame into one map of tracks and one of effects, then plays
 * from them through two audio sources. A play request passes the readiness check, finds its row,
 * loads the clip if the row holds none yet, refreshes the volumes from the preferences and hands
 * the clip to its channel. A request that fails on the way is logged and leaves the channel as it
 * was.
 */
#include "content/AudioMgr.h"

#include "persistence/PlayerPrefsKeys.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Node.h"
#include "platform/core/Resources.h"
#include "platform/log/Log.h"
#include "platform/store/PrefStore.h"

void AudioMgr::Start() {
  // A copy that is removing itself does no first-frame work, or two tracks would play.
  if (Instance() != this) return;
  // The channels are added before the sheet is read, so they exist even when it is absent or
  // broken. In that case isInitCompleted stays false and both play methods refuse with an error
  // line.
  soundSource = GetNode()->AddComponent<engine::AudioSource>()->Self<engine::AudioSource>();
  musicSource = GetNode()->AddComponent<engine::AudioSource>()->Self<engine::AudioSource>();

  engine::Log::Info("-------------------当前为本地测试状态-------------------");
  std::string file = engine::Resources::FileFor(sheetPath);
  std::string text;
  if (!engine::Resources::LoadText(sheetPath, text)) {
    engine::Log::Error("AudioMgr: " + file + ": audio sheet not found");
    return;
  }
  std::string error;
  auto rows = AudioData::ParseList(text, file, error);
  if (!rows) {
    engine::Log::Error("AudioMgr: " + error);
    return;
  }
  for (const AudioData& row : *rows) {
    // The clip starts null and LoadClip fills it later. try_emplace below ignores a key that is
    // already present, so of two rows with type 2 the earlier one stays.
    AudioInfo info{row.name, row.type, row, nullptr};
    if (row.type != 0)
      bgMusicDic.try_emplace(row.type, std::move(info));
    else
      audioDataDic.try_emplace(row.name, std::move(info));
  }
  // Must be set before the call below, because PlayBgmByType refuses to run while it is false. An
  // empty sheet also gets here, and track 1 is then logged as missing.
  isInitCompleted = true;
  PlayBgmByType(1);
}

void AudioMgr::ResetFromSetting() {
  auto& prefs = engine::PrefStore::Shared();
  float music = prefs.GetFloat(PlayerPrefsKeys::music_on, PlayerPrefsKeys::music_onDefault);
  // The effect setting is stored as an integer and used directly as the volume, so 0 mutes and 1
  // is full; the music setting is a float and can hold steps such as 0.5.
  int sound = prefs.GetInt(PlayerPrefsKeys::sound_on, PlayerPrefsKeys::sound_onDefault);
  if (auto* m = musicSource.Get()) m->SetVolume(music);
  if (auto* s = soundSource.Get()) s->SetVolume(static_cast<float>(sound));
}

// Takes the map's own entry by reference, so a loaded clip stays there for later plays. A failed
// load leaves the pointer null, and the next request tries the file again.
bool AudioMgr::LoadClip(AudioInfo& info) {
  if (info.audioClip) return true;
  info.audioClip = engine::AudioClip::Load("Audio/" + info.audioData.resourceName);
  if (info.audioClip) return true;
  engine::Log::Error("Bgm Load Failed !!!!====>" + info.audioData.resourceName);
  return false;
}

void AudioMgr::PlayBgmByType(int type) {
  if (!isInitCompleted) {
    engine::Log::Error("Init not Complete!!!!!!!");
    return;
  }
  // Type 0 marks a sound effect in the sheet, so Start puts no such row in bgMusicDic.
  if (type == 0) {
    engine::Log::Error("type is Error!!!!!===>" + std::to_string(type));
    return;
  }
  auto it = bgMusicDic.find(type);
  if (it == bgMusicDic.end()) {
    engine::Log::Error("bgMusicDic doesn't Contains Key!!!!!===>" + std::to_string(type));
    return;
  }
  // Loading comes before any change to the channel, so a missing clip leaves the current clip and
  // currentTrack untouched.
  if (!LoadClip(it->second)) return;
  ResetFromSetting();
  auto* music = musicSource.Get();
  if (!music) return;
  music->loop = true;
  music->playOnAwake = false;
  music->SetClip(it->second.audioClip);
  currentTrack = type;
  if (!music->IsPlaying()) music->Play();
}

void AudioMgr::PauseBgmMusic() {
  ResetFromSetting();
  // The music switch relies on a playing channel being left alone here.
  if (auto* music = musicSource.Get(); music && !music->IsPlaying()) music->Pause();
}

void AudioMgr::ResumeBgmMusic() {
  ResetFromSetting();
  if (auto* music = musicSource.Get()) music->Play();
}

void AudioMgr::PlaySoundByName(const std::string& _soundName) {
  if (!isInitCompleted) {
    engine::Log::Error("Init not Complete!!!!!!!");
    return;
  }
  if (_soundName.empty()) {
    engine::Log::Error("soundName is null or Empty!!!!!");
    return;
  }
  auto it = audioDataDic.find(_soundName);
  if (it == audioDataDic.end()) {
    engine::Log::Error("the sound doesn't Exist!!!!!===>" + _soundName);
    return;
  }
  if (!LoadClip(it->second)) return;
  ResetFromSetting();
  if (auto* sound = soundSource.Get()) {
    sound->SetClip(it->second.audioClip);
    sound->Play();
  }
}

void AudioMgr::Vibrate() {
  // The setting is read as the settings sheet expects, but no device vibrates.
  [[maybe_unused]] int on =
      engine::PrefStore::Shared().GetInt(PlayerPrefsKeys::vibrate_on, PlayerPrefsKeys::vibrate_onDefault);
}

// currentTrack keeps its number when the channel stops, so the channel itself is asked as well:
// with track 1 chosen but silent, the result is 0.
int AudioMgr::PlayingTrack() const {
  auto* music = musicSource.Get();
  return music && music->IsPlaying() ? currentTrack : 0;
}

std::string AudioMgr::CheckShippedSheet() {
  std::string file = engine::Resources::FileFor(sheetPath);
  std::string text;
  if (!engine::Resources::LoadText(sheetPath, text)) return file + ": audio sheet not found";
  std::string error;
  auto rows = AudioData::ParseList(text, file, error);
  if (!rows) return error;
  for (size_t i = 0; i < rows->size(); ++i) {
    const std::string& res = (*rows)[i].resourceName;
    std::string where = file + ": row " + std::to_string(i) + ": ";
    if (res.empty()) return where + "'resourceName' is empty";
    // An empty FileFor means no file was found, while a failed Load below means a file exists but
    // cannot be read as sound; testing them in this order keeps the two messages apart.
    if (engine::AudioClip::FileFor("Audio/" + res).empty()) return where + "no clip Audio/" + res + " (.wav or .ogg)";
    if (!engine::AudioClip::Load("Audio/" + res)) return where + "clip Audio/" + res + " is not a sound file";
  }
  return {};
}
