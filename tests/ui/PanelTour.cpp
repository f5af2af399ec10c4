/*
 * Drives a headless game from screen to screen by tapping its buttons and calls the caller's look
 * function at named stops, once the screen has had time to settle. Both walks start the game
 * themselves, one with ads unavailable and the other with simulated ads, which is why the sponsor
 * break has a walk of its own. The steps depend on each other: a tap needs the sheet opened, or
 * the covering one closed, by the steps before it. A step that fails records a test failure and
 * ends the walk, so the later stops are not looked at.
 */
#include "PanelTour.h"

#include <gtest/gtest.h>

#include <fstream>

#include "game/MesCallBack.h"
#include "mall/GoldsSystem.h"
#include "platform/core/Node.h"
#include "platform/store/PrefStore.h"
#include "platform/ui/InputField.h"
#include "ui/mainmenu/MainMenuPanel.h"

namespace {

// Ends in a slash because paths relative to the HUD are appended to it directly.
constexpr const char* kHud = "Canvas/MainMenuPanel/";
constexpr const char* kBuy = "Canvas/StoreRecruitPanel/StoreRecruitBG/ScrollView/Content/HotPotShop/BuyButton";

// Taps a node; a failure names the stop and the node.
bool TapOn(GameHarness& game, const std::string& path, const std::string& stop) {
  // The stop argument names the stop that is not reached when the tap fails, not the one the game
  // is at now.
  if (game.Tap(path)) return true;
  auto dump = game.Dump();
  // ADD_FAILURE records the failure without leaving the function, so the false result is what
  // makes the callers end the walk.
  ADD_FAILURE() << "the tour stops before '" << stop << "': cannot tap " << path << "; panels " << dump["panels"].dump()
                << ", plots " << dump["plots"].dump() << ", hud " << dump["hud"].dump();
  return false;
}

MainMenuPanel* Hud(GameHarness& game) {
  engine::Node* n = game.Find("Canvas/MainMenuPanel");
  return n ? n->GetComponent<MainMenuPanel>() : nullptr;
}

}  // namespace

// Calls look synchronously, so the game stands still at the stop until it returns. If look changes
// the game, the next taps must still find their nodes.
void WalkEveryPanel(GameHarness& game, const std::vector<std::string>& extraArgs,
                    const std::function<void(const std::string& stop)>& look) {
  // The walk's own ad setting comes first and the caller's arguments follow it. The tip stop below
  // depends on no video being available.
  std::vector<std::string> args{"--ads", "unavailable"};
  args.insert(args.end(), extraArgs.begin(), extraArgs.end());
  if (!game.Start(args)) {
    ADD_FAILURE() << game.BootError();
    return;
  }
  auto hud = [&](const std::string& rel, const std::string& stop) { return TapOn(game, kHud + rel, stop); };
  // Each stop waits long enough for its sheet to slide in and its texts to be filled from the table.
  auto stop = [&](const std::string& name, double settle = 0.8) {
    // The game runs before look is called, never after: any wait needed once a sheet is closed has
    // to be written out between the stops.
    game.Run(settle);
    look(name);
  };

  game.Frames(1);
  stop("splash", 0.1);
  if (!TapOn(game, "Canvas/SplashPanel/AgeButton", "age notice")) return;
  stop("age notice", 0.1);
  if (!TapOn(game, "OverlayCanvas/Age_tips/Panel/CloseButton", "intro")) return;
  // The intro counts as open once its picture node exists, with a limit of 10 seconds.
  if (!game.RunUntil([&] { return game.Find("Canvas/ActionPanel/Picture") != nullptr; }, 10)) {
    ADD_FAILURE() << "no intro";
    return;
  }
  stop("intro");
  // Every one of the five taps must still find the picture, so an intro that needs fewer taps
  // fails here.
  for (int i = 0; i < 5; ++i)
    if (!TapOn(game, "Canvas/ActionPanel/Picture", "tutorial")) return;
  stop("tutorial: the first plot", 2);

  // The path is read from the running game and kept, because the same plot is tapped again once
  // its shop is built.
  const std::string plot0 = game.Dump()["plots"][0]["path"];
  if (!TapOn(game, plot0, "tutorial: the first shop")) return;
  stop("tutorial: the first shop", 1.5);
  if (!TapOn(game, kBuy, "main menu")) return;
  stop("main menu with a construction", 2);

  if (!hud("IconPanel/TopPanel/BuildingBG", "construction detail")) return;
  stop("construction detail");
  if (!hud("BuildingPanel/BuildingParent/buildingBG/closeBtn", "ad tip")) return;
  game.Run(0.5);
  // No video to be had: the construction video's button answers with a tip.
  if (!hud("IconPanel/TopPanel/BuildAdsBtn", "ad tip")) return;
  stop("tip: no video");
  if (!TapOn(game, "Canvas/PuzzleNetworkErrorPanel/NetworkUi/OK", "settings")) return;
  game.Run(0.5);

  if (!hud("IconPanel/RightViewPanel/RightViewBG/SettingButton", "settings")) return;
  stop("settings");
  if (!hud("SettingPanel/SettingParent/BG/CDkeyButton", "gift code")) return;
  stop("gift code");
  engine::Node* field = game.Find(std::string(kHud) + "cdkeyPanel/cdkeyParent/cdkeyBG/InputField");
  if (!field) {
    ADD_FAILURE() << "no gift-code field";
    return;
  }
  // The text goes straight into the field, without simulated typing; the code has to be one the
  // game refuses for the next stop to show the refusal.
  field->GetComponent<engine::InputField>()->SetText("NOSUCHCODE");
  if (!hud("cdkeyPanel/cdkeyParent/cdkeyBG/cdkeySureBtn", "gift code refused")) return;
  stop("gift code refused", 0.1);
  if (!hud("cdkeyPanel/cdkeyParent/cdkeyBG/HideCDKeyButton", "privacy")) return;
  game.Run(0.8);
  // Works whether or not settings is still open behind the gift code sheet: the button is tapped
  // only when the sheet is inactive, because the && skips the tap otherwise.
  if (!game.Find(std::string(kHud) + "SettingPanel")->ActiveSelf() &&
      !hud("IconPanel/RightViewPanel/RightViewBG/SettingButton", "privacy"))
    return;
  game.Run(0.8);
  if (!hud("SettingPanel/SettingParent/BG/PrivacyButton", "privacy")) return;
  stop("privacy");
  if (!hud("PrivacyPanel/BG/Top/CloseBtn", "reviews")) return;
  game.Run(0.8);
  // The reverse of the check above: settings is closed only if closing the privacy sheet left it
  // open, so that the column's buttons can be reached.
  if (game.Find(std::string(kHud) + "SettingPanel")->ActiveSelf() &&
      !hud("SettingPanel/SettingParent/BG/HideSettingBtn", "reviews"))
    return;
  game.Run(0.8);

  if (!hud("IconPanel/RightViewPanel/RightViewBG/SatisfactionButton", "reviews")) return;
  stop("reviews");
  const std::string reviews = "Canvas/SatisfactionPanel/SatisfactionParent/BG/";
  if (!TapOn(game, reviews + "BottomView/SatisfactionState", "reviews' filters")) return;
  stop("reviews' filters", 0.5);
  // The filter list stays open while a filter is picked.
  for (const char* filter : {"GoodBtn", "BadBtn", "AllBtn"}) {
    if (!TapOn(game, reviews + "BottomView/SatisfactionList/" + filter, std::string("reviews ") + filter)) return;
    stop(std::string("reviews: ") + filter);
  }
  // The same button that opened the filter list is tapped again to put it away before the panel is
  // closed.
  if (!TapOn(game, reviews + "BottomView/SatisfactionState", "reviews")) return;
  if (!TapOn(game, reviews + "TopView/CloseBtn", "gratitude")) return;
  game.Run(0.8);
  // The reviews' button slid the column out of view: its tab slides it back.
  if (!game.Dump()["hud"]["columnShown"].get<bool>() && !hud("IconPanel/RightViewPanel/RightViewMoveBtn", "gratitude"))
    return;
  game.Run(0.5);

  if (!hud("IconPanel/RightViewPanel/RightViewBG/GratitudeButton", "gratitude")) return;
  stop("gratitude");
  if (!TapOn(game, "Canvas/AdsAwardPanel/AdsAwardParent/BG/Top/CloseBtn", "rich lady's offer")) return;
  game.Run(0.8);
  // The visitors' buttons are in view only while their visitor waits.
  MesCallBack::Instance()->NpcPanelMove(NPCType::Fupo, true);
  MesCallBack::Instance()->NpcPanelMove(NPCType::Tours, true);
  game.Run(0.5);
  if (!hud("IconPanel/fupoGo/fupoButton", "rich lady's offer")) return;
  stop("rich lady's offer");
  // The first offer has to be closed before the other visitor's button is tapped, since the sheets
  // lie over the HUD's controls.
  if (!hud("AdsPanel_fupo/bg/closeBtn", "tour group's offer")) return;
  game.Run(0.5);
  if (!hud("IconPanel/lvxingtuanGo/lvxingtuanButton", "tour group's offer")) return;
  stop("tour group's offer");
  if (!hud("AdsPanel_lvxingtuan/bg/closeBtn", "shop panel")) return;

  // The first shop is built; its panel, and an upgrade the gold does not cover.
  if (!game.RunUntil([&] { return game.Dump()["plots"][0]["state"] == "built"; }, 30)) {
    ADD_FAILURE() << "the first shop was not built";
    return;
  }
  game.Run(1);
  if (!TapOn(game, plot0, "shop panel")) return;
  stop("shop panel", 1.5);
  if (!TapOn(game, "Canvas/CurShopPanel/FurnitureBG/FurnView/Grid/HotPotShopTable", "shop panel: an item")) return;
  stop("shop panel: an item", 0.5);
  // The stored balance is set to 0 before the upgrade is tapped, so any price above 0 leads to the
  // tip. GetMonetary is called with its result dropped.
  engine::PrefStore::Shared().SetInt("allMonetary", 0);
  GoldsSystem::instance().GetMonetary();
  if (!TapOn(game, "Canvas/CurShopPanel/FurnitureBG/FurnView/Card/CuritemUp", "tip: not enough gold")) return;
  stop("tip: not enough gold");
  if (!TapOn(game, "Canvas/PuzzleNetworkErrorPanel/NetworkUi/OK", "shop panel closed")) return;
  if (!TapOn(game, "Canvas/CurShopPanel/FurnitureBG/closeCurShopBtn", "shop panel closed")) return;
  // Gold is put back before the rest of the walk, which would otherwise go on with an empty
  // balance.
  engine::PrefStore::Shared().SetInt("allMonetary", 5000);
  GoldsSystem::instance().GetMonetary();

  // The next plot's recruit list, without the tutorial over it.
  const auto plots = game.Dump()["plots"];
  // This stop is optional: with a single plot, or a second one that is not empty, it is passed
  // over without a failure, so a caller cannot count on seeing it.
  if (plots.size() > 1 && plots[1]["state"] == "empty") {
    game.Run(1);
    if (!TapOn(game, plots[1]["path"], "recruit list")) return;
    stop("recruit list", 1.5);
    if (!TapOn(game, "Canvas/StoreRecruitPanel/StoreRecruitBG/closeBtn", "at play")) return;
  }
  // Customers come, speak and pay over the following game hours, into the evening.
  for (int i = 0; i < 8; ++i) stop("at play " + std::to_string(i + 1), 30);
  // The reviews again, now with the customers' comments in their rows.
  if (!game.Find(std::string(kHud) + "IconPanel/RightViewPanel/RightViewBG/SatisfactionButton")->ActiveInHierarchy() ||
      !Hud(game)->isRightViewMove) {
    // The tab toggles the column, so it is tapped only when the column is out of view; tapping it
    // with the column shown would slide the button away.
    if (!hud("IconPanel/RightViewPanel/RightViewMoveBtn", "reviews after play")) return;
    game.Run(1);
  }
  if (!hud("IconPanel/RightViewPanel/RightViewBG/SatisfactionButton", "reviews after play")) return;
  stop("reviews after play");
}

// Takes a game that has not been started and leaves it with the sponsor break still on screen.
void WalkSponsorBreak(GameHarness& game, const std::vector<std::string>& extraArgs,
                      const std::function<void(const std::string& stop)>& look) {
  // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
  // file before Start runs.
  std::ofstream(game.DataDir() / "settings.json") << R"({"ads": "simulated"})";
  if (!game.Start(extraArgs)) {
    ADD_FAILURE() << game.BootError();
    return;
  }
  // The flags are written into the store of the started game, and the restart then comes up at the
  // HUD instead of the intro and tutorial.
  engine::PrefStore::Shared().SetInt("completedAction", 1);
  engine::PrefStore::Shared().SetInt("tutorEnterGame", 1);
  // The restart gets the same extra arguments again. The HUD must be the only open panel within 6
  // seconds.
  if (!game.Restart(extraArgs) ||
      !game.RunUntil([&] { return game.Panels() == std::vector<std::string>{"MainMenu"}; }, 6)) {
    ADD_FAILURE() << "no HUD";
    return;
  }
  // The rich lady waits: her button is in view.
  MesCallBack::Instance()->NpcPanelMove(NPCType::Fupo, true);
  game.Run(1);
  if (!TapOn(game, std::string(kHud) + "IconPanel/fupoGo/fupoButton", "sponsor break")) return;
  game.Run(0.8);
  if (!TapOn(game, std::string(kHud) + "AdsPanel_fupo/bg/WatchButton", "sponsor break")) return;
  // The break is looked up at the root, not under the HUD's canvas path.
  if (!game.RunUntil([&] { return game.Find("SponsorBreak") != nullptr; }, 3)) {
    ADD_FAILURE() << "no sponsor break";
    return;
  }
  game.Run(1);
  look("sponsor break");
}
