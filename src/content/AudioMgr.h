#pragma once
// The game's music and sound effects. On its first frame the manager adds two
// channels to its node (effects, then music), reads the audio sheet and starts
// music track 1. Clips load on first play and are kept. Volumes follow the
// "music_on" and "sound_on" preferences, applied before every play or pause;
// the music switch works through the volume alone, so the music channel keeps
// playing once started.
#include <map>
#include <string>

#include "content/AudioInfo.h"
#include "game/YaSingleMono.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Handle.h"

/// Plays background music and sound effects (first instance kept across scene loads).
class AudioMgr : public YaSingleMono<AudioMgr, SingleRule::FirstWinsCopyLeaves, SingleKeep::WhenTaken> {
 public:
  /// The audio sheet's resource path.
  static constexpr const char* sheetPath = "Config/audioData";

  /// Sound effects by name (rows of type 0; the first row of a name wins).
  std::map<std::string, AudioInfo> audioDataDic;
  /// Music tracks by number (rows of non-zero type; the first row of a number wins).
  std::map<int, AudioInfo> bgMusicDic;
  /// The sound-effect channel (added on the first frame).
  engine::Handle<engine::AudioSource> soundSource;
  /// The music channel (added on the first frame).
  engine::Handle<engine::AudioSource> musicSource;
  /// Remote address of the sheet; unused, always empty.
  std::string url;
  /// True once the sheet has been read.
  bool isInitCompleted = false;

  /// Plays music track `type` on the music channel, starting it only if it is not playing.
  void PlayBgmByType(int type);
  /// Applies the volume settings; pauses the music channel only when it is not playing.
  void PauseBgmMusic();
  /// Applies the volume settings and starts the music channel.
  void ResumeBgmMusic();
  /// Plays a sound effect from its start, cutting off the one before.
  void PlaySoundByName(const std::string& _soundName);
  /// Reads "vibrate_on"; the game has no vibration.
  void Vibrate();
  /// Music volume from "music_on" (default 0.5), effect volume from "sound_on" (default 1).
  void ResetFromSetting();
  /// The track number the music channel is playing, 0 when it is silent.
  int PlayingTrack() const;

  /// Checks the shipped sheet and its clips: "" when sound, else one message naming the file and row.
  static std::string CheckShippedSheet();

 protected:
  void Start() override;

 private:
  bool LoadClip(AudioInfo& info);
  int currentTrack = 0;
};
