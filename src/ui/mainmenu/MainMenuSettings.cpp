// The HUD's settings sheet (music and sound switches), the privacy sheet and the terms page.
#include <nlohmann/json.hpp>

#include "ads/TGAEvent.h"
#include "content/AudioMgr.h"
#include "content/LanaguageManager.h"
#include "people/BaseStaticAnim.h"
#include "people/SAUtil.h"
#include "persistence/PlayerPrefsKeys.h"
#include "platform/core/Resources.h"
#include "platform/device/UrlOpener.h"
#include "platform/log/Log.h"
#include "platform/store/PrefStore.h"
#include "platform/tween/Tweens.h"
#include "ui/mainmenu/MainMenuPanel.h"

namespace {
// Built on first use, so SetPolicyHost can run at any time, even during static initialisation. All
// HUDs share the one value.
std::string& PolicyHost() {
  static std::string host;
  return host;
}
}  // namespace

void MainMenuPanel::SetPolicyHost(std::string host) {
  PolicyHost() = std::move(host);
}

std::string MainMenuPanel::TermsUrl() {
  const std::string& host = PolicyHost();
  if (host.empty()) return "";
  // The setting names its scheme (a loopback server in tests); a bare host name is served over HTTPS.
  std::string base = host.find("://") == std::string::npos ? "https://" + host : host;
  while (!base.empty() && base.back() == '/') base.pop_back();
  return base + termsPath;
}

void MainMenuPanel::SetTick(engine::Button* button, bool on) {
  if (!button) return;
  if (engine::Node* tick = button->GetNode()->Find("duihao")) tick->SetActive(on);
}

// A tween still running on body, such as a shrink from HideSheet, is killed first, so that two
// tweens don't pull the scale in opposite directions. With no body the sheet simply appears at
// once.
void MainMenuPanel::ShowSheet(engine::Node* sheet, engine::Node* body) {
  if (sheet) sheet->SetActive(true);
  if (!body) return;
  engine::Tweens::Kill(body);
  body->SetLocalScale({0, 0, 0});
  SAUtil::DoScale(body, {1, 1, 1}, 0.3f);
}

// Shrinks body for 0.2 seconds and only then deactivates the sheet, so that the shrinking stays
// visible. Without a body the sheet goes off and hidden runs before the call returns. hidden may
// be empty.
void MainMenuPanel::HideSheet(engine::Node* sheet, engine::Node* body, std::function<void()> hidden) {
  if (!body) {
    if (sheet) sheet->SetActive(false);
    if (hidden) hidden();
    return;
  }
  engine::Tweens::Kill(body);
  // Held by handle because the sheet can be destroyed while the shrink runs; hidden is still
  // called then.
  engine::Handle<engine::Node> s = sheet ? sheet->Self() : engine::Handle<engine::Node>();
  SAUtil::DoScale(body, {0, 0, 0}, 0.2f, [s, hidden] {
    if (auto* n = s.Get()) n->SetActive(false);
    if (hidden) hidden();
  });
}

void MainMenuPanel::OnSettingButtonClick() {
  BaseStaticAnim::ButtonShiny(GetNode(), [this] {
    if (showSetting)
      HideSettingPanel();
    else
      ShowSettingPanel();
  });
}

void MainMenuPanel::OnSettingCloseButton() {
  BaseStaticAnim::ButtonShiny(GetNode(), [this] {
    HideSettingPanel();
    TGAEvent::TrackEvent("HideSettingPanel", std::nullopt);
  });
}

void MainMenuPanel::ReadSwitches() {
  auto& prefs = engine::PrefStore::Shared();
  // Music is stored as a float and sound as an integer. Above zero means on, so the 0.5 written by
  // OnMusicButton reads back as true and 0.0 as false.
  musicBtnToggle = prefs.GetFloat(PlayerPrefsKeys::music_on, PlayerPrefsKeys::music_onDefault) > 0;
  soundBtnToggle = prefs.GetInt(PlayerPrefsKeys::sound_on, PlayerPrefsKeys::sound_onDefault) > 0;
}

void MainMenuPanel::ShowSettingPanel() {
  showSetting = true;
  // The switches follow what is stored, so the ticks tell the truth after a restart.
  ReadSwitches();
  ShowSheet(settingObj.Get(), SettingBG.Get());
  SetTick(MusicButton.Get(), musicBtnToggle);
  SetTick(VoiceButton.Get(), soundBtnToggle);
  TGAEvent::TrackEvent("ShowSettingPanel", std::nullopt);
}

void MainMenuPanel::HideSettingPanel() {
  // Cleared when the shrink starts, not when it ends, so a settings press during those 0.2 seconds
  // opens the sheet again.
  showSetting = false;
  HideSheet(settingObj.Get(), SettingBG.Get(), nullptr);
}

void MainMenuPanel::OnMusicButton() {
  BaseStaticAnim::ButtonShiny(GetNode(), [this] {
    musicBtnToggle = !musicBtnToggle;
    auto& prefs = engine::PrefStore::Shared();
    // Must be stored before the audio calls below, which take their volume from the store.
    prefs.SetFloat(PlayerPrefsKeys::music_on, musicBtnToggle ? 0.5f : 0.0f);
    prefs.Save();
    // Both calls apply the stored volumes first, so the music's loudness follows the switch at once.
    if (auto* audio = AudioMgr::Instance()) {
      if (musicBtnToggle)
        audio->PauseBgmMusic();
      else
        audio->PlayBgmByType(1);
    } else {
      engine::Log::Error("MainMenuPanel: no audio manager for the music switch");
    }
    SetTick(MusicButton.Get(), musicBtnToggle);
    TGAEvent::TrackEvent("ClickMusicState", EventProps{{"MusicState", musicBtnToggle}});
  });
}

void MainMenuPanel::OnVoiceButton() {
  BaseStaticAnim::ButtonShiny(GetNode(), [this] {
    soundBtnToggle = !soundBtnToggle;
    auto& prefs = engine::PrefStore::Shared();
    prefs.SetInt(PlayerPrefsKeys::sound_on, soundBtnToggle ? 1 : 0);
    prefs.Save();
    if (soundBtnToggle) {
      if (auto* audio = AudioMgr::Instance())
        audio->PlaySoundByName("button_click");
      else
        engine::Log::Error("MainMenuPanel: no audio manager for the sound switch");
    }
    SetTick(VoiceButton.Get(), soundBtnToggle);
    TGAEvent::TrackEvent("ClickVoiceState", EventProps{{"VoiceState", soundBtnToggle}});
  });
}

// Picks the statement by the name of the text table in use. When the file is missing, isn't valid
// JSON or has no entry for that name, the texts stay as they were and an error is logged. The body
// is written before the title, so an entry without a title still changes the body.
void MainMenuPanel::FillPrivacyText() {
  auto* body = PrivacyText.Get();
  if (!body) return;
  std::string raw;
  if (!engine::Resources::LoadText("Config/PrivacyText", raw)) {
    engine::Log::Error("MainMenuPanel: Config/PrivacyText not found");
    return;
  }
  // The statement is kept per text table; the table in use picks it (Chinese until one is read).
  std::string language = "Chinese";
  if (auto* texts = LanaguageManager::Instance(); texts && !texts->TablePath().empty()) {
    const std::string& path = texts->TablePath();
    // The key is the last part of the path: "Tables/English" gives "English". Without a slash,
    // find_last_of returns npos, and npos + 1 wraps to 0, so the whole path is the key.
    language = path.substr(path.find_last_of('/') + 1);
  }
  try {
    auto doc = nlohmann::json::parse(raw);
    const auto& entry = doc.at(language);
    body->text = entry.at("content").get<std::string>();
    if (engine::Node* panel = PrivacyPanel.Get())
      if (engine::Node* title = panel->Find("BG/Top/Title"))
        if (auto* t = title->GetComponent<engine::Text>()) t->text = entry.at("title").get<std::string>();
  } catch (const std::exception& e) {
    engine::Log::Error(std::string("MainMenuPanel: Config/PrivacyText has no statement for ") + language + ": " +
                       e.what());
  }
}

void MainMenuPanel::PrivacyOnClick() {
  BaseStaticAnim::ButtonShiny(GetNode(), [this] {
    // Filled on each opening, before the sheet shows, so a change of text table is picked up.
    FillPrivacyText();
    if (auto* n = PrivacyPanel.Get()) n->SetActive(true);
    TGAEvent::TrackEvent("PrivacyOnClick", std::nullopt);
  });
}

void MainMenuPanel::AffirmOnClick(engine::Node* pressed) {
  BaseStaticAnim::ButtonShiny(pressed, [this] {
    if (auto* n = PrivacyPanel.Get()) n->SetActive(false);
    TGAEvent::TrackEvent("AffirmOnClick", std::nullopt);
  });
}

void MainMenuPanel::OnTermOfUseButton() {
  BaseStaticAnim::ButtonShiny(GetNode(), [] {
    std::string url = TermsUrl();
    // An empty host is the default setting, hence an info line and not an error.
    if (url.empty()) {
      engine::Log::Info("MainMenuPanel: no policy server set; the terms page is not opened");
      return;
    }
    engine::UrlOpener::Open(url);
  });
}
