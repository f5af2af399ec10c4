#pragma once
// One row of the audio sheet "Config/audioData": a sound effect (type 0) or a
// numbered music track (any other type), and the clip it plays under "Audio/".
#include <optional>
#include <string>
#include <vector>

/// A row of the audio sheet.
struct AudioData {
  /// The sound's name, used by PlaySoundByName.
  std::string name;
  /// The clip's file name under "Audio/".
  std::string resourceName;
  /// 0 for a sound effect; otherwise the music track number.
  int type = 0;

  /// Reads the sheet's text: an array of rows, absent keys left at their defaults; empty text gives no rows.
  /// nullopt, with a message naming the file and the row, when the text is broken.
  static std::optional<std::vector<AudioData>> ParseList(const std::string& text, const std::string& file,
                                                         std::string& error);
};
