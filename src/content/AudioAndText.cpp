/*
 * Registers the audio and text components under the names a scene uses, and turns the state of the
 * live managers into JSON for the state dump. The dump functions tolerate a missing manager,
 * giving "", 0 or null in its place.
 */
#include "content/AudioAndText.h"

#include <nlohmann/json.hpp>

#include "content/AudioMgr.h"
#include "content/LanaguageManager.h"
#include "content/LocalizedText.h"
#include "platform/audio/AudioComponents.h"
#include "platform/core/ComponentRegistry.h"

void RegisterAudioAndTextComponents() {
  engine::RegisterAudioComponents();
  engine::ComponentRegistry::Register<AudioMgr>("AudioMgr");
  engine::ComponentRegistry::Register<LanaguageManager>("LanaguageManager");
  engine::ComponentRegistry::Register<LocalizedText>("LocalizedText");
}

nlohmann::json LanguageDumpField() {
  auto* m = LanaguageManager::Instance();
  return nlohmann::json(m ? m->TablePath() : std::string());
}

nlohmann::json TextsDumpField() {
  auto* m = LanaguageManager::Instance();
  return nlohmann::json(m ? static_cast<int>(m->localizedText.size()) : 0);
}

nlohmann::json AudioDumpField() {
  auto* a = AudioMgr::Instance();
  if (!a) return nlohmann::json();
  // Both handles are empty until AudioMgr's Start has added the sources, so a dump taken before
  // that reports volume 0 instead of dereferencing null.
  auto* music = a->musicSource.Get();
  auto* sound = a->soundSource.Get();
  return nlohmann::json{{"sheetRead", a->isInitCompleted},
                        {"musicTrack", a->PlayingTrack()},
                        {"musicVolume", music ? music->Volume() : 0.0f},
                        {"soundVolume", sound ? sound->Volume() : 0.0f}};
}
