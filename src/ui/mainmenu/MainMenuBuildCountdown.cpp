// The construction countdown of the HUD: the top bar, the detail panel and the
// completion that unlocks the next plot.
#include <cmath>

#include "ads/TGAEvent.h"
#include "game/ConstructionSite.h"
#include "people/BaseStaticAnim.h"
#include "persistence/PlayerPrefsKeys.h"
#include "platform/log/Log.h"
#include "platform/store/PrefStore.h"
#include "ui/ads/BuildBtn.h"
#include "content/TableText.h"
#include "ui/mainmenu/MainMenuPanel.h"

// The current site's counter takes precedence; the panel's own copy answers only while there is no
// site. SetSurplusTimes writes both, so the countdown goes on from the same figure if the site
// goes away.
int MainMenuPanel::SurplusTimes() const {
  auto* site = ConstructionSite::Current();
  return site ? site->SurplusTimes() : ownSurplusTimes;
}

int MainMenuPanel::BuildTimesValue() const {
  auto* site = ConstructionSite::Current();
  return site ? site->BuildTimes() : ownBuildTimes;
}

void MainMenuPanel::SetSurplusTimes(int seconds) {
  ownSurplusTimes = seconds;
  if (auto* site = ConstructionSite::Current()) site->SetSurplusTimes(seconds);
}

void MainMenuPanel::SetBuildTimes(int seconds) {
  ownBuildTimes = seconds;
  if (auto* site = ConstructionSite::Current()) site->SetBuildTimes(seconds);
}

void MainMenuPanel::SetBuliding(int surplusTime, int _allTime, bool _build, std::function<void()> _complete) {
  if (auto* n = buildAdsBtn.Get()) n->SetActive(true);
  if (auto* n = buildingBar.Get()) n->SetActive(true);
  // Stored before the countdown starts, because a countdown that begins with nothing left goes
  // straight to Hide, which runs this callback.
  complete = std::move(_complete);
  StartRoutine(StartUpdate(surplusTime, _allTime, _build));
}

// Passing false makes the countdown end without Hide: no plot is unlocked and no callback runs. It
// still takes over from a countdown already running, as SetBuliding does.
void MainMenuPanel::SetBuildPanel(int surplusTime, int _allTime) {
  StartRoutine(StartUpdate(surplusTime, _allTime, false));
}

engine::Task<> MainMenuPanel::StartUpdate(int surplusTime, int _allTime, bool _build) {
  // One construction runs at a time: a newer countdown (a construction announced again) replaces this one.
  const int generation = ++countdownGeneration;
  SetBuildTimes(_allTime);
  SetSurplusTimes(surplusTime);
  while (generation == countdownGeneration) {
    // The test comes before the decrement, so the full time passes: from 3 the bar shows 00:02,
    // 00:01 and 00:00 for a second each, and the next pass finds 0 and finishes. The remaining
    // time is read afresh on each pass, so a value set from outside, such as the one second
    // BuildBtn leaves, takes effect at the next tick.
    if (SurplusTimes() <= 0) {
      if (_build) Hide();
      co_return;
    }
    SetSurplusTimes(SurplusTimes() - 1);
    // Written on each tick, so the stored time follows what the bar shows.
    engine::PrefStore::Shared().SetInt(PlayerPrefsKeys::SetBulidingTimes, SurplusTimes());
    std::string shown = UpdateTime(SurplusTimes());
    if (auto* t = buildingText.Get()) t->text = shown;
    ResetBuildInfo(shown, _allTime, SurplusTimes());
    if (buildPanelState) ResetBuildPanelInfo(_allTime);
    co_await engine::Seconds(1);
  }
}

// Minutes are padded below 600 seconds, which is ten minutes, and are not split into hours: 75
// gives "01:15", 600 gives "10:00" and 3700 gives "61:40".
std::string MainMenuPanel::UpdateTime(int inputTime) {
  int minutes = inputTime / 60;
  int seconds = inputTime % 60;
  std::string m = (inputTime < 600 ? "0" : "") + std::to_string(minutes);
  std::string s = (seconds <= 9 ? "0" : "") + std::to_string(seconds);
  return m + ":" + s;
}

void MainMenuPanel::ResetBuildInfo(const std::string& _info, int _sliderMax, int _curCount) {
  if (auto* t = buildingText.Get()) t->text = _info;
  if (auto* s = buildingSlider.Get()) {
    s->maxValue = static_cast<float>(_sliderMax);
    // The slider fills with elapsed time: of 60 seconds with 45 left it stands at 15.
    s->SetValue(static_cast<float>(_sliderMax - _curCount));
  }
}

void MainMenuPanel::ResetBuildPanelInfo(int _sliderMax) {
  // Taken from the top bar's text, so both places show the same time; empty if the bar has no
  // text.
  std::string shown = buildingText ? buildingText->text : std::string();
  if (auto* t = _infoText.Get())
    t->text = FormatText(TableText("BuildRemainingTime", "店铺剩余修建时间: <color=#FCAF44>{0}</color>"), shown);
  float value = static_cast<float>(_sliderMax - SurplusTimes());
  if (auto* s = buildingPanelSlider.Get()) {
    s->maxValue = static_cast<float>(_sliderMax);
    s->SetValue(value);
  }
  // A construction of no length has nothing left: it shows as done rather than as a division by zero.
  double share = _sliderMax > 0 ? value / _sliderMax : 1.0;
  // Rounded to the nearest whole percent: 60 of 90 seconds left is 30 / 90, shown as 33%.
  if (auto* t = sliderCompleteText.Get()) t->text = std::to_string(std::lround(share * 100)) + "%";
}

void MainMenuPanel::Hide() {
  auto& prefs = engine::PrefStore::Shared();
  auto* site = ConstructionSite::Current();
  if (site) {
    int count = site->AreaCount();
    // Moves one plot on but never past the number of areas: with 8 areas a stored 3 becomes 4 and
    // a stored 8 stays 8. With nothing stored the test uses 0, while the step counts from the
    // default.
    int next = prefs.GetInt(PlayerPrefsKeys::CurAreaUnlock, 0) < count
                   ? prefs.GetInt(PlayerPrefsKeys::CurAreaUnlock, PlayerPrefsKeys::CurAreaUnlockDefault) + 1
                   : count;
    prefs.SetInt(PlayerPrefsKeys::CurAreaUnlock, next);
  } else {
    engine::Log::Error("MainMenuPanel: construction ended with no building to unlock the next plot");
  }
  if (complete) {
    // Moved out and cleared before the call, so one construction's callback cannot run a second
    // time.
    auto done = std::move(complete);
    complete = nullptr;
    done();
  }
  // Read again instead of reusing next, so a change the callback made to the stored value reaches
  // the site too.
  if (site) site->SetAreaUnlock(prefs.GetInt(PlayerPrefsKeys::CurAreaUnlock, 0));
  if (auto* n = buildAdsBtn.Get()) n->SetActive(false);
  if (auto* n = buildingBar.Get()) n->SetActive(false);
}

void MainMenuPanel::OpenBuildPanel() {
  BaseStaticAnim::ButtonShiny(GetNode(), [this] {
    buildPanelState = true;
    if (auto* n = BuildingPanel.Get()) n->SetActive(true);
    // Only shows: the running countdown refreshes the panel every second from here on.
    ResetBuildPanelInfo(BuildTimesValue());
    TGAEvent::TrackEvent("OpenBuildPanel", std::nullopt);
  });
}

void MainMenuPanel::CloseBuildPanel() {
  BaseStaticAnim::ButtonShiny(GetNode(), [this] {
    buildPanelState = false;
    if (auto* n = BuildingPanel.Get()) n->SetActive(false);
    TGAEvent::TrackEvent("CloseBuildPanel", std::nullopt);
  });
}

// Only starts the request; the construction is shortened later, when the video's completion event
// reaches BuildBtn.
void MainMenuPanel::OnClickBuildBtn() {
  engine::Node* n = buildAdsBtn.Get();
  if (auto* btn = n ? n->GetComponent<BuildBtn>() : nullptr)
    btn->Click();
  else
    engine::Log::Error("MainMenuPanel: buildAdsBtn carries no BuildBtn; no video requested");
}
