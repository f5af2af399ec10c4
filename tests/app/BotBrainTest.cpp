// The autoplay bot's choices, on small hand-made views shaped like the state dump: which shop it buys
// with which gold, which upgrade pays most per gold, when it holds fast-forward and lets go, which
// video it watches and when it claims the gratitude panel.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <functional>

#include <nlohmann/json.hpp>

#include "app/BotBrain.h"

namespace {

using nlohmann::json;
const std::string kContent = "Canvas/StoreRecruitPanel/StoreRecruitBG/ScrollView/Content/";
const std::string kGrid = "Canvas/CurShopPanel/FurnitureBG/FurnView/Grid/";
const std::string kUp = "Canvas/CurShopPanel/FurnitureBG/FurnView/Card/CuritemUp";

// A mall with plot 0 built as a hot pot, plot 1 empty, the HUD up.
json View(int gold) {
  json v;
  v["gold"] = gold;
  v["panels"] = {"MainMenu"};
  v["config"]["shops"] = {{"HotPotShop", {{"buyShopCostMoney", 2000}}},
                          {"ShoppingShop", {{"buyShopCostMoney", 3500}}},
                          {"MilkTeaShop", {{"buyShopCostMoney", 5000}}},
                          {"GymShop", {{"buyShopCostMoney", 60000}}}};
  v["config"]["smallShops"] = {"HotPotShop", "ShoppingShop", "MilkTeaShop"};
  v["config"]["bigShops"] = {"GymShop"};
  v["plots"] = {{{"key", "Floor1_Left"}, {"path", "P/Floor1_Left"}, {"state", "built"}},
                {{"key", "Floor1_Right"}, {"path", "P/Floor1_Right"}, {"state", "empty"}}};
  v["shops"] = {{{"plot", "Floor1_Left"}, {"kind", "HotPotShop"}, {"levels", {{"Table", 0}, {"Pot", 1}, {"Lamp", 3}}}}};
  // Table: 0 -> 1 costs 450 for +10; Pot: 1 -> 2 costs 790 for +7; Lamp is at its top.
  v["furniture"]["HotPotShop"] = {
      {{"id", "Table"},
       {"levels", {{{"up", 450}, {"gain", 10}}, {{"up", 990}, {"gain", 10}}, {{"up", 0}, {"gain", 8}}}}},
      {{"id", "Pot"}, {"levels", {{{"up", 340}, {"gain", 9}}, {{"up", 790}, {"gain", 7}}, {{"up", 0}, {"gain", 5}}}}},
      {{"id", "Lamp"}, {"levels", {{{"up", 180}, {"gain", 6}}, {{"up", 0}, {"gain", 3}}}}}};
  // A new general store earns 60 a customer, a milk tea bar 76, a gym 450.
  v["furniture"]["ShoppingShop"] = {
      {{"id", "Shelf"}, {"levels", {{{"up", 670}, {"gain", 60}}, {{"up", 0}, {"gain", 9}}}}}};
  v["furniture"]["MilkTeaShop"] = {
      {{"id", "Counter"}, {"levels", {{{"up", 890}, {"gain", 76}}, {{"up", 0}, {"gain", 12}}}}}};
  v["furniture"]["GymShop"] = {
      {{"id", "Coach"}, {"start", 1}, {"levels", {{{"up", 0}, {"gain", 0}}, {{"up", 0}, {"gain", 450}}}}}};
  v["clickable"] = {"P/Floor1_Left", "P/Floor1_Right", "Canvas/MainMenuPanel/X/ClickSpeedUp"};
  v["fastForward"] = 0.5;
  return v;
}

TEST(BotBrainTest, BuysTheBestShopTheGoldPaysForOnTheWaitingPlot) {
  struct Case {
    int gold;
    std::string plot;
    std::string shop;
  } cases[] = {
      {1999, "Floor1_Right", ""},              // not even the cheapest left (the hot pot is built)
      {3499, "Floor1_Right", ""},              // the general store is the cheapest left
      {3500, "Floor1_Right", "ShoppingShop"},  // exactly its price
      {4999, "Floor1_Right", "ShoppingShop"},
      {5000, "Floor1_Right", "ShoppingShop"},   // 60 / 3500 a gold beats 76 / 5000
      {99999, "Floor1_Right", "ShoppingShop"},  // a half-floor plot never takes a whole-floor shop
      {59999, "Floor4_All", ""},
      {60000, "Floor4_All", "GymShop"},
  };
  for (const Case& c : cases) EXPECT_EQ(BotBrain::BestShop(View(c.gold), c.plot, c.gold), c.shop) << c.gold << c.plot;
}

TEST(BotBrainTest, AShopThatEarnsMorePerGoldWinsAndATieGoesToThePriciest) {
  json v = View(9000);
  EXPECT_EQ(BotBrain::StartIncome(v, "GymShop"), 450);          // the clerk's start level counts, level 0 too
  v["furniture"]["MilkTeaShop"][0]["levels"][0]["gain"] = 120;  // 120 / 5000 beats 60 / 3500
  EXPECT_EQ(BotBrain::BestShop(v, "Floor1_Right", 9000), "MilkTeaShop");
  v["furniture"]["MilkTeaShop"][0]["levels"][0]["gain"] = 60 * 5000 / 3500 + 1;
  EXPECT_EQ(BotBrain::BestShop(v, "Floor1_Right", 9000), "MilkTeaShop");
  v["furniture"].erase("MilkTeaShop");
  v["furniture"].erase("ShoppingShop");  // no table: both earn 0 a gold, the priciest wins
  EXPECT_EQ(BotBrain::BestShop(v, "Floor1_Right", 9000), "MilkTeaShop");
}

TEST(BotBrainTest, InTheRecruitPanelOnlyTheEntriesOnShowCount) {
  json v = View(9000);
  v["panels"] = {"MainMenu", "StoreRecruit"};
  // A first visit lists only the general store's button as tappable.
  v["clickable"] = {kContent + "ShoppingShop/BuyButton", "Canvas/StoreRecruitPanel/StoreRecruitBG/closeBtn"};
  BotMemory m;
  BotAction a = BotBrain::Decide(v, m);
  EXPECT_EQ(a.kind, BotAction::Kind::Tap);
  EXPECT_EQ(a.path, kContent + "ShoppingShop/BuyButton");
  // Too poor for what is listed: it closes the panel and waits for the listed price.
  v["gold"] = 3000;
  a = BotBrain::Decide(v, m);
  EXPECT_EQ(a.path, "Canvas/StoreRecruitPanel/StoreRecruitBG/closeBtn");
  EXPECT_EQ(m.recruitWaitGold, 3500);
  json hud = View(3400);
  hud["shops"][0]["levels"] = {{"Lamp", 3}};  // nothing to upgrade either
  EXPECT_EQ(BotBrain::Decide(hud, m).kind, BotAction::Kind::None);
}

// A recruit panel whose entries take no tap yet (popping in, or the first visit's pointer coming
// over it) is looked at again, not taken for a list with nothing affordable: that would keep the
// bot away from recruit panels until its gold passed what it holds now.
TEST(BotBrainTest, ARecruitPanelWithNoEntryOnShowYetIsLookedAtAgain) {
  json v = View(9000);
  v["panels"] = {"MainMenu", "StoreRecruit"};
  v["clickable"] = json::array();
  BotMemory m;
  for (int look = 0; look < 3; ++look) EXPECT_EQ(BotBrain::Decide(v, m).kind, BotAction::Kind::None) << look;
  EXPECT_EQ(m.recruitWaitGold, 0);
  v["clickable"] = {kContent + "ShoppingShop/BuyButton", "Canvas/StoreRecruitPanel/StoreRecruitBG/closeBtn"};
  BotAction a = BotBrain::Decide(v, m);
  EXPECT_EQ(a.path, kContent + "ShoppingShop/BuyButton");
  // A panel that never shows an entry is closed after a few looks.
  v["clickable"] = {"Canvas/StoreRecruitPanel/StoreRecruitBG/closeBtn"};
  for (int look = 0; look < 4; ++look) EXPECT_EQ(BotBrain::Decide(v, m).kind, BotAction::Kind::None) << look;
  EXPECT_EQ(BotBrain::Decide(v, m).path, "Canvas/StoreRecruitPanel/StoreRecruitBG/closeBtn");
}

TEST(BotBrainTest, TheBestUpgradeIsTheMostIncomePerGold) {
  json v = View(0);
  BotUpgrade up = BotBrain::BestUpgrade(v);
  EXPECT_EQ(up.item, "Table");  // 0 -> 1: +10 for 450 beats the pot's 1 -> 2, +5 for 790; the lamp is at its top
  EXPECT_EQ(up.plot, "Floor1_Left");
  EXPECT_EQ(up.cost, 450);
  EXPECT_EQ(up.gain, 10);
  // Going from level L costs that level's "up" and adds the next level's "gain".
  struct Case {
    int table, pot, lamp;
    std::string item;
    int cost;
  } cases[] = {
      {1, 1, 1, "Table", 990},                         // +8 for 990 beats +5 for 790
      {0, 0, 1, "Table", 450},                         // +10 for 450 beats +7 for 340
      {1, 0, 1, "Pot", 340},   {2, 1, 1, "Pot", 790},  // the table is at its top
      {2, 2, 0, "Lamp", 180},                          // the only one left
      {2, 2, 1, "", 0},                                // everything at its top
  };
  for (const Case& c : cases) {
    v["shops"][0]["levels"] = {{"Table", c.table}, {"Pot", c.pot}, {"Lamp", c.lamp}};
    up = BotBrain::BestUpgrade(v);
    EXPECT_EQ(up.item, c.item) << c.table << c.pot << c.lamp;
    EXPECT_EQ(up.cost, c.cost) << c.table << c.pot << c.lamp;
  }
}

TEST(BotBrainTest, UpgradesOnlyWithGoldBeyondTheNextShop) {
  // Plot 1 waits for a shop of at least 3500: upgrades come out of what lies above that.
  struct Case {
    int gold;
    bool plotWaiting;
    std::string path;
  } cases[] = {
      {3499, true, ""},                // 3499 - 450 < 3500: keeps the gold for the next shop
      {3950, true, "P/Floor1_Right"},  // the shop comes first when it is paid for
      {549, false, ""},                // the table, but then no gold for the evening's rent
      {550, false, "P/Floor1_Left"},   // nothing waits: opens the hot pot to upgrade
  };
  for (const Case& c : cases) {
    json v = View(c.gold);
    if (!c.plotWaiting) v["plots"][1]["state"] = "locked";
    BotMemory m;
    EXPECT_EQ(BotBrain::Decide(v, m).path, c.path) << c.gold;
  }
  json v = View(3800);
  v["plots"][1]["state"] = "empty";
  v["config"]["smallShops"] = {"HotPotShop", "MilkTeaShop"};  // the next shop costs 5000
  BotMemory m;
  EXPECT_EQ(BotBrain::Reserve(v), 5000 + 100);
  EXPECT_EQ(BotBrain::Decide(v, m).kind, BotAction::Kind::None);  // saving for it
  v["gold"] = 5449;
  EXPECT_EQ(BotBrain::Decide(v, m).kind, BotAction::Kind::Tap);  // 5449 >= 5000: buys it
  v["plots"][1]["state"] = "building";
  v["gold"] = 549;
  EXPECT_EQ(BotBrain::Decide(v, m).kind, BotAction::Kind::None);  // the rent is kept
  v["gold"] = 550;
  EXPECT_EQ(BotBrain::Decide(v, m).path, "P/Floor1_Left");  // nothing waits: upgrade
}

// Figures at the int limits (a store edited by hand, a server's table) are held there: no sum wraps
// (undefined behaviour, caught by the sanitizer), and the bot still decides as it would just below.
TEST(BotBrainTest, GoldAndPricesAtTheIntLimitsSaturate) {
  json v = View(INT_MAX);
  v["config"]["shops"]["ShoppingShop"]["buyShopCostMoney"] = INT_MAX;
  v["config"]["shops"]["MilkTeaShop"]["buyShopCostMoney"] = INT_MAX;
  v["furniture"]["GymShop"][0]["levels"][0]["gain"] = INT_MAX;
  v["furniture"]["GymShop"][0]["levels"][1]["gain"] = INT_MAX;
  EXPECT_EQ(BotBrain::Reserve(v), INT_MAX);
  EXPECT_EQ(BotBrain::StartIncome(v, "GymShop"), INT_MAX);
  BotMemory m;
  EXPECT_EQ(BotBrain::Decide(v, m).path, "P/Floor1_Right");  // the gold pays exactly for the next shop
  v["panels"] = {"MainMenu", "StoreRecruit"};
  v["config"]["smallShops"] = {"HotPotShop"};  // nothing left to buy: waits for one more gold
  for (int look = 0; look < 5; ++look) BotBrain::Decide(v, m);  // once the panel has had its looks
  EXPECT_EQ(m.recruitWaitGold, INT_MAX);
  // Numbers no int holds read as the nearest one.
  struct Case {
    json gold;
    int read;
  } cases[] = {{json(1e300), INT_MAX},
               {json(-1e300), INT_MIN},
               {json(uint64_t{1} << 63), INT_MAX},
               {json(int64_t{-1} << 40), INT_MIN},
               {json(2.5), 2},
               {json(std::nan("")), 0}};
  for (const Case& c : cases) EXPECT_EQ(BotBrain::Int(json{{"gold", c.gold}}, "gold"), c.read) << c.gold.dump();
}

TEST(BotBrainTest, InTheShopPanelSelectsTheItemUpgradesItAndCloses) {
  json v = View(1000);
  v["plots"][1]["state"] = "built";
  v["panels"] = {"MainMenu", "CurShop"};
  v["clickable"] = {kGrid + "Table", kGrid + "Pot", kUp, "Canvas/CurShopPanel/closeCurShopBtn"};
  BotMemory m;
  m.shopPlot = "Floor1_Left";
  EXPECT_EQ(BotBrain::Decide(v, m).path, kGrid + "Table");
  EXPECT_EQ(BotBrain::Decide(v, m).path, kUp);
  v["shops"][0]["levels"]["Table"] = 1;
  v["gold"] = 550;
  EXPECT_EQ(BotBrain::Decide(v, m).path, "Canvas/CurShopPanel/closeCurShopBtn");  // 790 for the pot is too much
  EXPECT_TRUE(m.shopPlot.empty());
}

TEST(BotBrainTest, HoldsFastForwardFromAFullBarUntilItIsEmpty) {
  struct Case {
    double fill;
    bool holding;
    BotAction::Kind kind;
  } cases[] = {
      {0.998, false, BotAction::Kind::None}, {1.0, false, BotAction::Kind::Press}, {0.5, true, BotAction::Kind::None},
      {0.0, true, BotAction::Kind::Release}, {0.0, false, BotAction::Kind::None},
  };
  for (const Case& c : cases) {
    json v = View(0);
    v["plots"][1]["state"] = "locked";
    v["fastForward"] = c.fill;
    BotMemory m;
    m.holding = c.holding;
    m.heldPath = c.holding ? "Canvas/MainMenuPanel/X/ClickSpeedUp" : "";
    BotAction a = BotBrain::Decide(v, m);
    EXPECT_EQ(a.kind, c.kind) << c.fill << c.holding;
    if (a.kind != BotAction::Kind::None) {
      EXPECT_EQ(a.path, "Canvas/MainMenuPanel/X/ClickSpeedUp");
    }
    EXPECT_EQ(m.holding, c.kind == BotAction::Kind::Press || (c.holding && c.kind == BotAction::Kind::None));
  }
}

// Only the night is skipped: held in business hours, the clock would run past the customers.
// The hot pot opens 10 to 23, the general store 8 to 22.
TEST(BotBrainTest, HoldsFastForwardOnlyWhileEveryShopIsClosed) {
  struct Case {
    int hour;
    double fill;
    bool holding;
    BotAction::Kind kind;
  } cases[] = {
      {23, 1.0, false, BotAction::Kind::Press}, {3, 1.0, false, BotAction::Kind::Press},
      {8, 1.0, false, BotAction::Kind::None},   {12, 1.0, false, BotAction::Kind::None},
      {22, 1.0, false, BotAction::Kind::None},  {7, 0.5, true, BotAction::Kind::None},
      {8, 0.5, true, BotAction::Kind::Release}, {0, 0.0, true, BotAction::Kind::Release},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("at " + std::to_string(c.hour) + " fill " + std::to_string(c.fill));
    json v = View(0);
    v["plots"][1]["state"] = "locked";
    v["config"]["shops"]["HotPotShop"]["startBusinessTime"] = 10;
    v["config"]["shops"]["HotPotShop"]["endBusinessTime"] = 23;
    v["config"]["shops"]["ShoppingShop"]["startBusinessTime"] = 8;
    v["config"]["shops"]["ShoppingShop"]["endBusinessTime"] = 22;
    v["shops"].push_back({{"plot", "Floor1_Right"}, {"kind", "ShoppingShop"}, {"levels", json::object()}});
    v["clock"] = {{"hours", c.hour}, {"minutes", 30}};
    v["fastForward"] = c.fill;
    BotMemory m;
    m.holding = c.holding;
    m.heldPath = c.holding ? "Canvas/MainMenuPanel/X/ClickSpeedUp" : "";
    EXPECT_EQ(BotBrain::Decide(v, m).kind, c.kind);
    // Told not to, it never presses, not even at night.
    BotMemory off;
    off.fastForward = false;
    EXPECT_NE(BotBrain::Decide(v, off).kind, BotAction::Kind::Press);
  }
}

TEST(BotBrainTest, ClosesATipBeforeAnythingElse) {
  json v = View(9000);  // rich enough to buy a shop
  v["tips"] = {"Network error"};
  v["clickable"].push_back("OverlayCanvas/PuzzleNetworkErrorPanel/BG/NetworkUi/OK");
  BotMemory m;
  BotAction a = BotBrain::Decide(v, m);
  EXPECT_EQ(a.path, "OverlayCanvas/PuzzleNetworkErrorPanel/BG/NetworkUi/OK");
  v["tips"] = json::array();
  EXPECT_EQ(BotBrain::Decide(v, m).path, "P/Floor1_Right");
}

TEST(BotBrainTest, TapsThroughTheIntroFirst) {
  json v = View(5000);
  v["panels"] = {"Action"};
  v["clickable"] = {"Canvas/ActionPanel/Picture"};
  BotMemory m;
  BotAction a = BotBrain::Decide(v, m);
  EXPECT_EQ(a.kind, BotAction::Kind::Tap);
  EXPECT_EQ(a.path, "Canvas/ActionPanel/Picture");
}

const std::string kFupoButton = "Canvas/MainMenuPanel/IconPanel/fupoGo/fupoButton";
const std::string kToursButton = "Canvas/MainMenuPanel/IconPanel/lvxingtuanGo/lvxingtuanButton";
const std::string kFupoSheet = "Canvas/MainMenuPanel/AdsPanel_fupo/bg/";
const std::string kToursSheet = "Canvas/MainMenuPanel/AdsPanel_lvxingtuan/bg/";
const std::string kGratitude = "Canvas/MainMenuPanel/IconPanel/RightViewPanel/RightViewBG/GratitudeButton";
const std::string kClaim = "Canvas/AdsAwardPanel/AdsAwardParent/BG/Buttom/GetBtn";
const std::string kAwardClose = "Canvas/AdsAwardPanel/AdsAwardParent/BG/Top/CloseBtn";

// The HUD with nothing to buy or upgrade, a video loaded, no visitor waiting and no viewing yet.
json VideoView() {
  json v = View(0);
  v["plots"][1]["state"] = "locked";
  v["ads"] = {{"mode", "instant"}, {"available", true}, {"showing", false}, {"records", json::array()}};
  v["hud"]["visitors"] = {{"Fupo", false}, {"Tours", false}};
  for (const auto& p : {kFupoButton, kToursButton, kGratitude}) v["clickable"].push_back(p);
  return v;
}

TEST(BotBrainTest, WatchesTheVisitorsVideosAndClaimsWhenTheAdsAllow) {
  auto fupoWaits = [](json& v) { v["hud"]["visitors"]["Fupo"] = true; };
  auto toursWait = [](json& v) { v["hud"]["visitors"]["Tours"] = true; };
  auto fupoSheet = [](json& v) {
    v["clickable"].push_back(kFupoSheet + "WatchButton");
    v["clickable"].push_back(kFupoSheet + "closeBtn");
  };
  auto watched = [](json& v) { v["ads"]["records"] = {{{"id", 1}, {"status", "PlayVideoNotAward"}}}; };
  auto claimed = [](json& v) { v["ads"]["records"] = {{{"id", 1}, {"status", "ReceiveAward"}}}; };
  auto noVideo = [](json& v) { v["ads"]["available"] = false; };
  auto award = [](json& v) {
    v["panels"] = {"MainMenu", "AdsAward"};
    v["clickable"].push_back(kClaim);
    v["clickable"].push_back(kAwardClose);
  };
  auto fadedClaim = [](json& v) {
    json kept = json::array();
    for (const auto& p : v["clickable"])
      if (p != kClaim) kept.push_back(p);
    v["clickable"] = kept;
  };
  using Change = std::function<void(json&)>;
  struct Case {
    const char* what;
    std::vector<Change> changes;
    std::string path;
  };
  const Case cases[] = {
      {"nothing offered", {}, ""},
      {"the rich lady waits", {fupoWaits}, kFupoButton},
      {"the tour guide waits", {toursWait}, kToursButton},
      {"both wait: the rich lady first", {toursWait, fupoWaits}, kFupoButton},
      {"no video loaded", {fupoWaits, noVideo}, ""},
      {"mode unavailable",
       {fupoWaits,
        [](json& v) {
          v["ads"] = {{"mode", "unavailable"}, {"available", false}};
        }},
       ""},
      {"mode none",
       {fupoWaits,
        [](json& v) {
          v["ads"] = {{"mode", "none"}, {"available", true}};
        }},
       ""},
      {"no ads field", {fupoWaits, [](json& v) { v.erase("ads"); }}, ""},
      {"a break on screen", {fupoWaits, [](json& v) { v["ads"]["showing"] = true; }}, ""},
      {"her sheet open", {fupoWaits, fupoSheet}, kFupoSheet + "WatchButton"},
      {"her sheet open, no video", {fupoWaits, fupoSheet, noVideo}, kFupoSheet + "closeBtn"},
      {"the tour sheet open",
       {[](json& v) { v["clickable"].push_back(kToursSheet + "WatchButton"); }},
       kToursSheet + "WatchButton"},
      {"a viewing to claim", {watched}, kGratitude},
      {"a viewing to claim with no video loaded", {watched, noVideo}, kGratitude},
      {"the claim before the next offer", {fupoWaits, watched}, kGratitude},
      {"everything claimed", {claimed}, ""},
      {"the panel open with a claim", {watched, award}, kClaim},
      {"the panel open, all claimed", {claimed, award}, kAwardClose},
      {"the panel open, claim button faded", {watched, award, fadedClaim}, kAwardClose},
  };
  for (const Case& c : cases) {
    json v = VideoView();
    for (const auto& change : c.changes) change(v);
    BotMemory m;
    BotAction a = BotBrain::Decide(v, m);
    EXPECT_EQ(a.path, c.path) << c.what;
    EXPECT_EQ(a.kind, c.path.empty() ? BotAction::Kind::None : BotAction::Kind::Tap) << c.what;
  }
}

TEST(BotBrainTest, UnderASponsorBreakOnlyLetsGoOfFastForward) {
  json v = VideoView();
  v["ads"]["showing"] = true;
  v["fastForward"] = 1.0;
  BotMemory m;
  EXPECT_EQ(BotBrain::Decide(v, m).kind, BotAction::Kind::None);  // a full bar is not pressed under the break
  EXPECT_FALSE(m.holding);
  m.holding = true;
  m.heldPath = "Canvas/MainMenuPanel/X/ClickSpeedUp";
  v["fastForward"] = 0.0;
  EXPECT_EQ(BotBrain::Decide(v, m).kind, BotAction::Kind::Release);
}

TEST(BotBrainTest, AfterABreakWaitsOneDecisionForItsOutcome) {
  // The break just went, its reward not yet arrived: the rich lady's button is still in.
  json v = VideoView();
  v["hud"]["visitors"]["Fupo"] = true;
  v["ads"]["showing"] = true;
  BotMemory m;
  EXPECT_EQ(BotBrain::Decide(v, m).kind, BotAction::Kind::None);
  v["ads"]["showing"] = false;
  EXPECT_EQ(BotBrain::Decide(v, m).kind, BotAction::Kind::None) << "a second video for the same visitor";
  // Had the reward not come, the next decision takes the offer again.
  EXPECT_EQ(BotBrain::Decide(v, m).path, kFupoButton);
}

}  // namespace
