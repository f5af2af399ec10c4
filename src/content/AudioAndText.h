#pragma once
// Registration of the audio and text components and their fields of the state dump.

/// Registers AudioMgr, LanaguageManager, LocalizedText and the engine's AudioSource (idempotent).
void RegisterAudioAndTextComponents();
/// Adds "language" (the text table read), "texts" (its row count) and "audio" to the state dump.
void RegisterAudioAndTextDumpFields();
