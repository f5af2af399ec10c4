#include "content/AudioAndText.h"

#include <nlohmann/json.hpp>

#include "app/StateDump.h"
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

void RegisterAudioAndTextDumpFields() {
  StateDump::AddField("language", [] {
    auto* m = LanaguageManager::Instance();
    return nlohmann::json(m ? m->TablePath() : std::string());
  });
  StateDump::AddField("texts", [] {
    auto* m = LanaguageManager::Instance();
    return nlohmann::json(m ? static_cast<int>(m->localizedText.size()) : 0);
  });
  StateDump::AddField("audio", [] {
    auto* a = AudioMgr::Instance();
    if (!a) return nlohmann::json();
    auto* music = a->musicSource.Get();
    auto* sound = a->soundSource.Get();
    return nlohmann::json{{"sheetRead", a->isInitCompleted},
                          {"musicTrack", a->PlayingTrack()},
                          {"musicVolume", music ? music->Volume() : 0.0f},
                          {"soundVolume", sound ? sound->Volume() : 0.0f}};
  });
}
