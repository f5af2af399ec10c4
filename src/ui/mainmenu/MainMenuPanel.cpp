/*
 * Binds the HUD to its template, its buttons and the game's messages. Read takes the nodes named
 * in the fields, then Awake finds the remaining controls by path and attaches one handler to each
 * button. OnEnter shows the balance and subscribes to the hub, after which gold changes run the
 * counting animation and construction messages start the countdown. Boolean flags record which
 * sheet is open; the button handlers flip them and OnEscape reads them to decide what a back press
 * closes.
 */
#include "ui/mainmenu/MainMenuPanel.h"

#include <charconv>
#include <cmath>

#include "ads/TGAEvent.h"
#include "content/TableText.h"
#include "game/ConstructionSite.h"
#include "game/MesCallBack.h"
#include "mall/GoldsSystem.h"
#include "people/BaseStaticAnim.h"
#include "people/SAUtil.h"
#include "platform/core/ReadContext.h"
#include "platform/input/Input.h"
#include "platform/log/Log.h"
#include "platform/ui/RectTransform.h"
#include "shell/UIManager.h"
#include "ui/ads/ADSStateManager.h"
#include "ui/ads/FupoBtn.h"
#include "ui/ads/LvxingBtn.h"

namespace {
// A missing node or component is logged and gives an empty handle instead of stopping the panel,
// so users of these handles test them first.
template <class T>
engine::Handle<T> Find(engine::Node* root, const char* path) {
  engine::Node* n = root->Find(path);
  T* c = n ? n->GetComponent<T>() : nullptr;
  if (!c) engine::Log::Error(std::string("MainMenuPanel: nothing at ") + path);
  return c ? c->template Self<T>() : engine::Handle<T>();
}
}  // namespace

void MainMenuPanel::Read(const nlohmann::json& fields, engine::ReadContext& ctx) {
  struct NodeField {
    const char* name;
    // A reference to the member itself, so the loop fills the panel's fields directly. Each node
    // in the list is required: an empty one fails the load under its own name.
    engine::Handle<engine::Node>& out;
  };
  for (NodeField f : {NodeField{"BuildingPanel", BuildingPanel},
                      {"buildAdsBtn", buildAdsBtn},
                      {"taskRedTips", taskRedTips},
                      {"settingObj", settingObj},
                      {"SettingBG", SettingBG},
                      {"cdkeyObj", cdkeyObj},
                      {"cdkeyBG", cdkeyBG},
                      {"PrivacyPanel", PrivacyPanel},
                      {"AdsPanel_fupo", AdsPanel_fupo},
                      {"AdsPanel_lvxingtuan", AdsPanel_lvxingtuan},
                      {"fupoADS_Btn", fupoADS_Btn},
                      {"lvxingtuanADS_Btn", lvxingtuanADS_Btn},
                      {"buildingBar", buildingBar}}) {
    ctx.GetNode(fields, f.name, f.out);
    if (!f.out) ctx.Fail(f.name, "must name a node of the panel");
  }
  if (auto* t = ctx.ComponentAt<engine::Text>(fields.value("PrivacyText", std::string())))
    PrivacyText = t->Self<engine::Text>();
  else
    ctx.Fail("PrivacyText", "must name a node with a Text");
  // The one field here that may be absent without a failure; Wire then attaches nothing, because
  // Click ignores a null button.
  if (auto* b = ctx.ComponentAt<engine::Button>(fields.value("oppoBtn", std::string())))
    oppoBtn = b->Self<engine::Button>();
  for (auto [name, out] : {std::pair{"TermOfUseButton", &TermOfUseButton}, {"PrivacyButton", &PrivacyButton}}) {
    if (auto* b = ctx.ComponentAt<engine::Button>(fields.value(name, std::string())))
      *out = b->Self<engine::Button>();
    else
      ctx.Fail(name, "must name a node with a Button");
  }
}

void MainMenuPanel::Awake() {
  // Must come first: the steps below use the handles it fills. It relies in turn on BuildingPanel,
  // which Read has set.
  LookUp();
  // The switches say what is stored from the start, not only once the settings sheet has opened.
  ReadSwitches();
  Wire();
  FillPrivacyText();
  // Attached here and not in SetUI, so the offer buttons can be moved by a message before the HUD
  // is entered.
  if (auto* hub = MesCallBack::Instance())
    hub->npcPanelMove.AddFor(Self<engine::Component>(),
                             [this](NPCType type, bool state) { NpcPanelMove(type, state); });
}

void MainMenuPanel::LookUp() {
  engine::Node* root = GetNode();
  RightViewMoveBtn = Find<engine::Button>(root, "IconPanel/RightViewPanel/RightViewMoveBtn");
  TaskButton = Find<engine::Button>(root, "IconPanel/RightViewPanel/RightViewBG/TaskButton");
  SettingButton = Find<engine::Button>(root, "IconPanel/RightViewPanel/RightViewBG/SettingButton");
  SatisfactionButton = Find<engine::Button>(root, "IconPanel/RightViewPanel/RightViewBG/SatisfactionButton");
  GratitudeButton = Find<engine::Button>(root, "IconPanel/RightViewPanel/RightViewBG/GratitudeButton");
  MusicButton = Find<engine::Button>(root, "SettingPanel/SettingParent/BG/Music/MusicButton");
  VoiceButton = Find<engine::Button>(root, "SettingPanel/SettingParent/BG/Voice/VoiceButton");
  cdKeyBtn = Find<engine::Button>(root, "SettingPanel/SettingParent/BG/CDkeyButton");
  cdkeyInputField = Find<engine::InputField>(root, "cdkeyPanel/cdkeyParent/cdkeyBG/InputField");
  cdkeyStateText = Find<engine::Text>(root, "cdkeyPanel/cdkeyParent/cdkeyBG/cdkeyStateText");
  cdkeySureBtn = Find<engine::Button>(root, "cdkeyPanel/cdkeyParent/cdkeyBG/cdkeySureBtn");
  HideCDKeyButton = Find<engine::Button>(root, "cdkeyPanel/cdkeyParent/cdkeyBG/HideCDKeyButton");
  HideSettingButton = Find<engine::Button>(root, "SettingPanel/SettingParent/BG/HideSettingBtn");
  privacyCloseBtn = Find<engine::Button>(root, "PrivacyPanel/BG/Top/CloseBtn");
  AffirmBtn = Find<engine::Button>(root, "PrivacyPanel/BG/Bottom/AffirmBtn");
  fupoButton = Find<engine::Button>(root, "IconPanel/fupoGo/fupoButton");
  lvxingtuanButton = Find<engine::Button>(root, "IconPanel/lvxingtuanGo/lvxingtuanButton");
  if (auto* cg = root->GetComponent<engine::CanvasGroup>()) canvasGroup = cg->Self<engine::CanvasGroup>();
  MonetaryText = Find<engine::Text>(root, "IconPanel/TopPanel/MonetartBG/MonetaryText");
  buildingSlider = Find<engine::Slider>(root, "IconPanel/TopPanel/BuildingBG/Slider");
  buildingText = Find<engine::Text>(root, "IconPanel/TopPanel/BuildingBG/buildingText");
  // The construction bar is itself the button that opens the detail panel.
  openbuild = Find<engine::Button>(root, "IconPanel/TopPanel/BuildingBG");
  buildingClosebtn = Find<engine::Button>(root, "BuildingPanel/BuildingParent/buildingBG/closeBtn");
  // These paths start at the detail panel's node, not at the HUD's root. Without that node both
  // handles stay empty, and so does the percentage text looked up beneath the slider.
  if (engine::Node* panel = BuildingPanel.Get()) {
    _infoText = Find<engine::Text>(panel, "BuildingParent/buildingBG/infoText");
    buildingPanelSlider = Find<engine::Slider>(panel, "BuildingParent/buildingBG/Slider");
  }
  if (auto* s = buildingPanelSlider.Get()) sliderCompleteText = Find<engine::Text>(s->GetNode(), "Text");
}

// Gives each handler the same guard: the action runs only while the panel is alive, which is what
// lets the lambdas in Wire capture this. A null button is skipped, so callers can pass the result
// of a failed lookup.
void MainMenuPanel::Click(engine::Button* button, std::function<void()> action) {
  if (!button) return;
  auto self = Self<MainMenuPanel>();
  button->AddListener([self, action] {
    if (self) action();
  });
}

// Needs the handles from both Read and LookUp. Many of the handlers are toggles, so a button must
// get its handler once; attached twice, one press would open a sheet and shut it again.
void MainMenuPanel::Wire() {
  Click(RightViewMoveBtn.Get(), [this] { RightViewMoveClick(); });
  Click(TaskButton.Get(), [this] { OnTaskButtonClick(); });
  Click(SettingButton.Get(), [this] { OnSettingButtonClick(); });
  Click(SatisfactionButton.Get(), [this] { OnSatisfactionButtonClick(); });
  Click(GratitudeButton.Get(), [this] { OnGratitudeButtonClick(); });
  Click(MusicButton.Get(), [this] { OnMusicButton(); });
  Click(VoiceButton.Get(), [this] { OnVoiceButton(); });
  Click(cdKeyBtn.Get(), [this] { OnCDkeyButtonClick(); });
  Click(HideSettingButton.Get(), [this] { OnSettingCloseButton(); });
  Click(HideCDKeyButton.Get(), [this] { OnCDKeyCloseButton(); });
  Click(cdkeySureBtn.Get(), [this] { OnCDKeySureBtnClick(); });
  // Both ways out of the privacy sheet share a handler, which is told the node of the button that
  // was pressed.
  Click(privacyCloseBtn.Get(), [this] { AffirmOnClick(privacyCloseBtn ? privacyCloseBtn->GetNode() : nullptr); });
  Click(AffirmBtn.Get(), [this] { AffirmOnClick(AffirmBtn ? AffirmBtn->GetNode() : nullptr); });
  Click(fupoButton.Get(), [this] { AdsPanel_fupoState(); });
  Click(lvxingtuanButton.Get(), [this] { AdsPanel_lvxingtuanState(); });
  Click(openbuild.Get(), [this] { OpenBuildPanel(); });
  Click(buildingClosebtn.Get(), [this] { CloseBuildPanel(); });
  // The controls the template binds to public handlers.
  Click(PrivacyButton.Get(), [this] { PrivacyOnClick(); });
  Click(TermOfUseButton.Get(), [this] { OnTermOfUseButton(); });
  Click(oppoBtn.Get(), [this] { OppoBtnClick(); });
  // The node may lack a Button; the lookup then gives null and Click skips it.
  if (auto* n = buildAdsBtn.Get()) Click(n->GetComponent<engine::Button>(), [this] { OnClickBuildBtn(); });
  // The offer sheets' watch buttons start the video and close their sheet.
  if (auto* n = fupoADS_Btn.Get()) Click(n->GetComponent<engine::Button>(), [this] { ShowADS_Fupo(); });
  if (auto* n = lvxingtuanADS_Btn.Get()) Click(n->GetComponent<engine::Button>(), [this] { ShowADS_Lvxingtuan(); });
  // The offer sheets' own close buttons toggle them shut.
  if (auto* n = AdsPanel_fupo.Get())
    Click(Find<engine::Button>(n, "bg/closeBtn").Get(), [this] { AdsPanel_fupoState(); });
  if (auto* n = AdsPanel_lvxingtuan.Get())
    Click(Find<engine::Button>(n, "bg/closeBtn").Get(), [this] { AdsPanel_lvxingtuanState(); });
}

void MainMenuPanel::OnEnter() {
  SetUI();
}

// While another panel covers the HUD its canvas group lets no touches through to the buttons;
// OnResume gives them back. Without a CanvasGroup on the root neither call does anything.
void MainMenuPanel::OnPause() {
  if (auto* cg = canvasGroup.Get()) cg->blocksRaycasts = false;
}

void MainMenuPanel::OnResume() {
  if (auto* cg = canvasGroup.Get()) cg->blocksRaycasts = true;
}

void MainMenuPanel::SetUI() {
  // Refreshed on each entry, before the subscription guard, so a later entry still shows the
  // current balance.
  if (auto* t = MonetaryText.Get()) {
    t->text.clear();
    t->text = std::to_string(GoldsSystem::instance().GetMonetary());
  }
  // Subscribed once: the HUD is entered once per run, and a second entry must not count twice.
  if (subscribed) return;
  auto* hub = MesCallBack::Instance();
  // The flag is still false on this path, so a later entry tries to subscribe again.
  if (!hub) {
    engine::Log::Error("MainMenuPanel: no message hub; the balance and the countdown will not follow");
    return;
  }
  subscribed = true;
  auto self = Self<engine::Component>();
  hub->addGolds.AddFor(self, [this](int golds) { getMonetary(golds); });
  hub->sliderInfo.AddFor(self, [this](int surplus, int all, bool build, std::function<void()> done) {
    SetBuliding(surplus, all, build, std::move(done));
  });
  // Comes after both subscriptions, so that anything the site announces in answer finds the panel
  // listening.
  if (auto* site = ConstructionSite::Current()) site->HudListening();
}

// The argument is the new balance, not the amount added: the animation ends on it. Ten steps of
// 0.1 seconds make the count last about one second, whatever the difference.
void MainMenuPanel::getMonetary(int allMonetary) {
  StartRoutine(ShowCoinAni(allMonetary, 10, 0.1f));
}

engine::Task<> MainMenuPanel::ShowCoinAni(int coinValue, int changeCount, float spaceTime) {
  // In double, which holds every int exactly: step i shows the old figure plus i tenths of the
  // difference (truncated), and the last step shows the balance itself.
  double start = 0;
  // Counting starts from the figure on screen, not from a stored balance. An empty or unreadable
  // text leaves the start at 0.
  if (auto* t = MonetaryText.Get(); t && !t->text.empty()) {
    long long shown = 0;
    const char* end = t->text.data() + t->text.size();
    if (std::from_chars(t->text.data(), end, shown).ec == std::errc()) start = static_cast<double>(shown);
  }
  const double difference = static_cast<double>(coinValue) - start;
  for (int i = 1; i <= changeCount; ++i) {
    // From 100 to 250 the difference is 150, so the steps show 115, 130, 145 and so on up to 250.
    // A falling balance works alike, with a negative difference.
    const double now = start + difference * i / changeCount;
    if (auto* t = MonetaryText.Get()) t->text = std::to_string(static_cast<long long>(std::trunc(now)));
    co_await engine::Seconds(spaceTime);
  }
  if (auto* t = MonetaryText.Get()) t->text = std::to_string(coinValue);
}

// The column stands at x 22 when shown and at 300 when slid away, and each press moves it to the
// other place in 0.35 seconds.
void MainMenuPanel::RightViewMoveClick() {
  BaseStaticAnim::ButtonShiny(GetNode(), [this] {
    // Kept before the flip, because the direction of the slide depends on the state being left.
    bool wasShown = isRightViewMove;
    isRightViewMove = !isRightViewMove;
    engine::Node* btn = RightViewMoveBtn ? RightViewMoveBtn->GetNode() : nullptr;
    // The button's parent is what moves, so the button travels with the column and can bring it
    // back.
    engine::Node* column = btn ? btn->Parent() : nullptr;
    auto* rect = column ? column->GetComponent<engine::RectTransform>() : nullptr;
    if (wasShown)
      SAUtil::MoveX(rect, 22, 300, 0.35f);
    else
      SAUtil::MoveX(rect, 300, 22, 0.35f);
    TGAEvent::TrackEvent("RightViewMoveClick", std::nullopt);
  });
}

// Also works the column's toggle, so it slides away as the panel opens; the gratitude button
// leaves the column where it is.
void MainMenuPanel::OnSatisfactionButtonClick() {
  RightViewMoveClick();
  UIManager::Instance().PushPanel(UIPanelType::Satisfaction);
}

void MainMenuPanel::OnGratitudeButtonClick() {
  UIManager::Instance().PushPanel(UIPanelType::AdsAward);
}

void MainMenuPanel::TaskRedTips(bool state) {
  if (auto* n = taskRedTips.Get()) n->SetActive(state);
}

void MainMenuPanel::Update() {
  if (engine::Input::GetKeyDown("escape")) OnEscape();
}

// One press closes at most one thing, and the order of the tests decides which: a panel stacked
// over the HUD first, then the HUD's own sheets.
void MainMenuPanel::OnEscape() {
  // A sponsor break covers everything: nothing under it closes.
  if (auto* monitor = ADSStateManager::Instance(); monitor && monitor->RewardVideoShowing()) return;
  UIManager& ui = UIManager::Instance();
  // The panel on top closes as its close button closes it, with the same events.
  if (BasePanel* top = ui.Top(); top && top != this) {
    // Each panel defines its own closing; AdsAwardPanel, for one, runs its ClosePanel here. The
    // HUD's sheets stay untouched on this press.
    top->RequestClose();
    return;
  }
  // Privacy is judged by whether its node is active, the other sheets by their flags. The flags
  // must be tested before the calls, because the two offer handlers are toggles and would open a
  // sheet that is shut. With nothing open the press does nothing.
  if (PrivacyPanel && PrivacyPanel->ActiveSelf())
    AffirmOnClick(privacyCloseBtn ? privacyCloseBtn->GetNode() : nullptr);
  else if (showCDKey)
    OnCDKeyCloseButton();
  else if (showSetting)
    OnSettingCloseButton();
  else if (buildPanelState)
    CloseBuildPanel();
  else if (fupoPanelState)
    AdsPanel_fupoState();
  else if (lvxingtuanPanelState)
    AdsPanel_lvxingtuanState();
}
