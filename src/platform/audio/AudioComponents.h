#pragma once
// Registers the audio facility's component types for templates.

namespace engine {

/// Registers AudioSource (idempotent).
void RegisterAudioComponents();

}  // namespace engine
