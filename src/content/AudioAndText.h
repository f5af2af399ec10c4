#pragma once
// Registration of the audio and text components, and what they show in the state dump.
#include <nlohmann/json.hpp>

/// Registers AudioMgr, LanaguageManager, LocalizedText and the engine's AudioSource (idempotent).
void RegisterAudioAndTextComponents();
/// The dump field "language": the text table read ("" before one is read).
nlohmann::json LanguageDumpField();
/// The dump field "texts": the row count of the text table read.
nlohmann::json TextsDumpField();
/// The dump field "audio": sheet read, music track and both volumes; null without an AudioMgr.
nlohmann::json AudioDumpField();
