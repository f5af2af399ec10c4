#pragma once
// The heads-up display over the building, at the bottom of the panel stack for
// the whole game. Its code is split by concern:
//   MainMenuPanel.cpp          look-ups, wiring, lifecycle, gold counter, right-hand column, Escape
//   MainMenuBuildCountdown.cpp construction countdown, top bar and detail panel
//   MainMenuSettings.cpp       settings sheet, music and sound switches, privacy and terms
//   MainMenuGiftCode.cpp       gift-code sheet and redemption
//   MainMenuVisitors.cpp       the visitors' buttons (slide, attention beat), offer sheets, the OPPO button
// Every button handler runs through the click feedback BaseStaticAnim::ButtonShiny.
#include <functional>
#include <string>

#include "game/NPCType.h"
#include "platform/core/Handle.h"
#include "platform/core/Node.h"
#include "platform/core/Routine.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/InputField.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "shell/BasePanel.h"

/// Main menu HUD (type MainMenu).
class MainMenuPanel : public BasePanel {
 public:
  /// Path of the terms page on the policy server.
  static constexpr const char* termsPath = "/resource/file/service_policy/korvo_oversea/cn/service-policy.html";
  /// Sets the policy server (a setting; empty, the default, opens nothing).
  static void SetPolicyHost(std::string host);
  /// Sets the developer gift code (a setting; empty, the default, grants nothing extra).
  static void SetDeveloperCdKey(std::string code);
  /// The terms page address, "" when no policy server is set.
  static std::string TermsUrl();

  void OnEnter() override;
  void OnPause() override;
  void OnResume() override;
  void OnExit() override {}

  // --- gold, column, navigation ---
  /// Shows the balance and subscribes to addGolds and sliderInfo (once).
  void SetUI();
  /// addGolds handler: counts the balance text up to allMonetary.
  void getMonetary(int allMonetary);
  /// Routine: counts MonetaryText to coinValue in changeCount steps spaceTime apart.
  engine::Task<> ShowCoinAni(int coinValue, int changeCount, float spaceTime);
  /// Slides the right-hand column out or in.
  void RightViewMoveClick();
  /// Slides the column, then opens the comment panel.
  void OnSatisfactionButtonClick();
  /// Opens the ad-award panel (no click sound).
  void OnGratitudeButtonClick();
  /// The task button does nothing.
  void OnTaskButtonClick() {}
  /// Shows or hides the red dot on the task button.
  void TaskRedTips(bool state);
  /// Escape: closes the panel above the HUD as its close button does, else the HUD's topmost open sheet;
  /// nothing while a sponsor break covers the screen.
  void OnEscape();

  // --- construction countdown ---
  /// sliderInfo handler: shows the speed-up button, keeps _complete and (re)starts the countdown.
  void SetBuliding(int surplusTime, int _allTime, bool _build, std::function<void()> _complete);
  /// Starts a countdown that does not complete (build = false).
  void SetBuildPanel(int surplusTime, int _allTime);
  /// Routine: the countdown, one tick a second; only the newest countdown keeps ticking.
  engine::Task<> StartUpdate(int surplusTime, int _allTime, bool _build);
  /// Seconds as minutes:seconds ("09:05", "100:00").
  static std::string UpdateTime(int inputTime);
  /// Top bar: text _info, slider maximum _sliderMax and value _sliderMax - _curCount.
  void ResetBuildInfo(const std::string& _info, int _sliderMax, int _curCount);
  /// Refreshes the detail panel from the top bar's time and the remaining seconds.
  void ResetBuildPanelInfo(int _sliderMax);
  /// Construction completion: next plot unlocked, the plot's own completion, speed-up button hidden.
  void Hide();
  /// Opens the detail panel with one refresh of the current values.
  void OpenBuildPanel();
  /// Closes the detail panel.
  void CloseBuildPanel();
  /// The speed-up button's video: Click of the BuildBtn on buildAdsBtn.
  void OnClickBuildBtn();
  /// Remaining seconds (the building's, or the HUD's own while no building is registered).
  int SurplusTimes() const;
  /// Total seconds of the construction.
  int BuildTimesValue() const;

  // --- settings, gift codes, privacy ---
  void OnSettingButtonClick();
  void OnSettingCloseButton();
  void ShowSettingPanel();
  void HideSettingPanel();
  void OnMusicButton();
  void OnVoiceButton();
  void OnCDkeyButtonClick();
  void OnCDKeyCloseButton();
  void ShowCDkeyPanel();
  void HideCDkeyPanel();
  /// Redeems the typed gift code.
  void OnCDKeySureBtnClick();
  /// Hides the floating result message.
  void ResetCDKeyState();
  /// Seconds a gift-code result stays in place before it floats away (in kCDKeyMessageRise seconds).
  static constexpr double kCDKeyMessageHold = 1.8;
  static constexpr float kCDKeyMessageRise = 0.55f;
  /// Where the result message shows, in its sheet's units: between the field and the redeem button, inside
  /// the sheet (above it, the message would run over the settings sheet's title), and how far it floats.
  static constexpr float kCDKeyMessageY = -75;
  static constexpr float kCDKeyMessageFloat = 60;
  void PrivacyOnClick();
  /// Both privacy buttons close the sheet; pressed is the pressed button.
  void AffirmOnClick(engine::Node* pressed);
  /// Opens the terms page in the system browser when a policy server is set.
  void OnTermOfUseButton();
  void OnPravicyButton() {}
  void OnContactUsButton() {}
  /// The special visitors' buttons toggle their offer sheets.
  void AdsPanel_fupoState();
  void AdsPanel_lvxingtuanState();
  /// The rich lady's watch button: Click of the FupoBtn on fupoADS_Btn, then closes the sheet.
  void ShowADS_Fupo();
  /// The tour group's watch button: Click of the LvxingBtn on lvxingtuanADS_Btn, then closes the sheet.
  void ShowADS_Lvxingtuan();
  /// npcPanelMove handler: slides the rich lady's or the tour group's button in (true) or out, then
  /// starts or stops its attention beat (PlayAnim).
  void NpcPanelMove(NPCType _npcType, bool state);
  /// Plays (true) or stops (false) the attention beat of the rich lady's or the tour group's button.
  void PlayAnim(NPCType _npcType, bool state);
  /// The OPPO button: asks the ad SDK for "JumpOppo", with the click feedback.
  void OppoBtnClick();
  /// The attention beat: the button grows to this scale and back, each way in kAttentionBeat seconds.
  static constexpr float kAttentionScale = 1.05f;
  static constexpr float kAttentionBeat = 0.45f;

  // Looked up by path on creation.
  engine::Handle<engine::Button> RightViewMoveBtn, TaskButton, SettingButton, SatisfactionButton, GratitudeButton;
  engine::Handle<engine::Button> MusicButton, VoiceButton, cdKeyBtn, cdkeySureBtn, HideCDKeyButton, HideSettingButton;
  engine::Handle<engine::Button> privacyCloseBtn, AffirmBtn, fupoButton, lvxingtuanButton, openbuild, buildingClosebtn;
  engine::Handle<engine::InputField> cdkeyInputField;
  // The scheduled start of the result message's float, or -1.
  long long cdkeyMessageCall = -1;
  engine::Handle<engine::Text> cdkeyStateText, MonetaryText, buildingText, _infoText, sliderCompleteText;
  engine::Handle<engine::Slider> buildingSlider, buildingPanelSlider;
  engine::Handle<engine::CanvasGroup> canvasGroup;
  // Set in the template.
  engine::Handle<engine::Node> BuildingPanel, buildAdsBtn, taskRedTips, settingObj, SettingBG, cdkeyObj, cdkeyBG;
  engine::Handle<engine::Node> PrivacyPanel, AdsPanel_fupo, AdsPanel_lvxingtuan, fupoADS_Btn, lvxingtuanADS_Btn;
  engine::Handle<engine::Node> buildingBar;
  engine::Handle<engine::Text> PrivacyText;
  engine::Handle<engine::Button> TermOfUseButton, PrivacyButton;
  /// The OPPO button (optional in the template).
  engine::Handle<engine::Button> oppoBtn;

  bool buildPanelState = false;
  std::function<void()> complete;
  bool isRightViewMove = true;
  bool showSetting = false;
  bool showCDKey = false;
  bool musicBtnToggle = true;
  bool soundBtnToggle = true;
  bool fupoPanelState = false;
  bool lvxingtuanPanelState = false;
  /// Whether the rich lady's and the tour group's buttons are slid in (their visitor waits).
  bool fupoButtonIn = false;
  bool lvxingtuanButtonIn = false;

  void Read(const nlohmann::json& fields, engine::ReadContext& ctx) override;

 protected:
  void Awake() override;
  void Update() override;

 private:
  void LookUp();
  // The music and sound switches from the stored settings.
  void ReadSwitches();
  void FillPrivacyText();
  void Wire();
  void Click(engine::Button* button, std::function<void()> action);
  static void SetTick(engine::Button* button, bool on);
  void ShowSheet(engine::Node* sheet, engine::Node* body);
  void HideSheet(engine::Node* sheet, engine::Node* body, std::function<void()> hidden);
  void ShowCDKeyMessage(const std::string& textId, const std::string& fallback);
  void SetSurplusTimes(int seconds);
  void SetBuildTimes(int seconds);

  bool subscribed = false;
  int countdownGeneration = 0;
  int ownSurplusTimes = 0;
  int ownBuildTimes = 0;
};
