#include "app/BotBrain.h"

#include <climits>
#include <set>

#include "content/ShopsMgr.h"
#include "game/Saturating.h"

namespace {

constexpr const char* kIntroPicture = "Canvas/ActionPanel/Picture";
constexpr const char* kRecruitContent = "Canvas/StoreRecruitPanel/StoreRecruitBG/ScrollView/Content/";
constexpr const char* kFurnitureGrid = "Canvas/CurShopPanel/FurnitureBG/FurnView/Grid/";
constexpr const char* kUpgradeButton = "Canvas/CurShopPanel/FurnitureBG/FurnView/Card/CuritemUp";
constexpr const char* kGratitudeButton = "Canvas/MainMenuPanel/IconPanel/RightViewPanel/RightViewBG/GratitudeButton";
constexpr const char* kClaimButton = "Canvas/AdsAwardPanel/AdsAwardParent/BG/Buttom/GetBtn";
constexpr const char* kAwardClose = "Canvas/AdsAwardPanel/AdsAwardParent/BG/Top/CloseBtn";

// A visitor who offers a video: the HUD button that opens the offer sheet, and the sheet.
struct VisitorOffer {
  const char* visitor;  // the key in the dump's hud visitors and offers
  const char* button;
  const char* sheet;
  const char* what;  // for the log
};
constexpr VisitorOffer kOffers[] = {
    {"Fupo", "Canvas/MainMenuPanel/IconPanel/fupoGo/fupoButton", "Canvas/MainMenuPanel/AdsPanel_fupo",
     "the rich lady's gold"},
    {"Tours", "Canvas/MainMenuPanel/IconPanel/lvxingtuanGo/lvxingtuanButton",
     "Canvas/MainMenuPanel/AdsPanel_lvxingtuan", "the tour group's bus"},
};

const nlohmann::json& Field(const nlohmann::json& j, const char* key) {
  return BotBrain::Field(j, key);
}
int Int(const nlohmann::json& j, const char* key) {
  return BotBrain::Int(j, key);
}
std::string Str(const nlohmann::json& j, const char* key) {
  const nlohmann::json& v = Field(j, key);
  return v.is_string() ? v.get<std::string>() : std::string();
}
double Num(const nlohmann::json& j, const char* key) {
  const nlohmann::json& v = Field(j, key);
  return v.is_number() ? v.get<double>() : 0.0;
}

bool EndsWith(const std::string& s, const std::string& tail) {
  return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

int Gold(const nlohmann::json& view) {
  return Int(view, "gold");
}

std::string TopPanel(const nlohmann::json& view) {
  const auto& panels = Field(view, "panels");
  return panels.empty() || !panels.back().is_string() ? std::string() : panels.back().get<std::string>();
}

// The first clickable path that ends with tail (and starts with head).
std::string FindClickable(const BotTaps& taps, const std::string& tail, const std::string& head = {}) {
  std::vector<std::string> found = taps.Matching(head, tail);
  return found.empty() ? std::string() : found.front();
}

int Price(const nlohmann::json& view, const std::string& kind) {
  return Int(Field(Field(Field(view, "config"), "shops"), kind.c_str()), "buyShopCostMoney");
}

// The shop kinds whose buy button in the open recruit panel takes a tap.
std::vector<std::string> RecruitEntries(const BotTaps& taps) {
  const std::string head = kRecruitContent, tail = "/BuyButton";
  std::vector<std::string> kinds;
  for (const std::string& s : taps.Matching(head, tail))
    if (s.size() > head.size() + tail.size())
      kinds.push_back(s.substr(head.size(), s.size() - head.size() - tail.size()));
  return kinds;
}

// The shop kinds a plot can still take: its size's list less the kinds already built.
std::vector<std::string> Candidates(const nlohmann::json& view, const std::string& plotKey) {
  const bool whole = EndsWith(plotKey, "_All");
  std::set<std::string> built;
  for (const auto& s : Field(view, "shops")) built.insert(Str(s, "kind"));
  std::vector<std::string> out;
  for (const auto& k : Field(Field(view, "config"), whole ? "bigShops" : "smallShops"))
    if (!built.count(k.get<std::string>())) out.push_back(k.get<std::string>());
  return out;
}

// The plot waiting for a shop, or null.
const nlohmann::json* EmptyPlot(const nlohmann::json& view) {
  for (const auto& p : Field(view, "plots"))
    if (Str(p, "state") == "empty") return &p;
  return nullptr;
}

BotAction Act(BotAction::Kind kind, std::string path, std::string why) {
  return {kind, std::move(path), std::move(why)};
}

}  // namespace

const nlohmann::json& BotBrain::Field(const nlohmann::json& j, const char* key) {
  static const nlohmann::json none = nlohmann::json::array();
  if (!j.is_object()) return none;
  auto it = j.find(key);
  return it == j.end() || it->is_null() ? none : *it;
}

int BotBrain::Int(const nlohmann::json& j, const char* key) {
  const nlohmann::json& v = Field(j, key);
  // Held to the int range: a number the game could never show reads as the nearest it could.
  if (v.is_number_unsigned()) return Saturating::Clamp(v.get<uint64_t>() > INT64_MAX ? INT64_MAX : v.get<int64_t>());
  if (v.is_number_integer()) return Saturating::Clamp(v.get<int64_t>());
  if (v.is_number_float()) {
    const double d = v.get<double>();
    return d != d ? 0 : d >= INT_MAX ? INT_MAX : d <= INT_MIN ? INT_MIN : static_cast<int>(d);
  }
  return 0;
}

int BotBrain::StartIncome(const nlohmann::json& view, const std::string& kind) {
  int income = 0;
  for (const auto& item : Field(Field(view, "furniture"), kind.c_str())) {
    const auto& steps = Field(item, "levels");
    for (int l = 0; l <= Int(item, "start") && l < static_cast<int>(steps.size()); ++l)
      income = Saturating::Add(income, Int(steps[l], "gain"));
  }
  return income;
}

std::string BotBrain::BestShop(const nlohmann::json& view, const std::string& plotKey, int gold) {
  return BestShop(view, BotTapsInView(view), plotKey, gold);
}

std::string BotBrain::BestShop(const nlohmann::json& view, const BotTaps& taps, const std::string& plotKey, int gold) {
  std::vector<std::string> kinds;
  if (TopPanel(view) == "StoreRecruit") {
    kinds = RecruitEntries(taps);
  } else {
    kinds = Candidates(view, plotKey);
  }
  // The most gold per customer for each gold of the price; on a tie the priciest.
  std::string best;
  int bestPrice = 0, bestIncome = 0;
  for (const auto& k : kinds) {
    const int price = Price(view, k), income = StartIncome(view, k);
    if (price <= 0 || price > gold) continue;
    const long long lhs = static_cast<long long>(income) * bestPrice, rhs = static_cast<long long>(bestIncome) * price;
    if (best.empty() || lhs > rhs || (lhs == rhs && price > bestPrice)) {
      best = k;
      bestPrice = price;
      bestIncome = income;
    }
  }
  return best;
}

int BotBrain::CheapestShop(const nlohmann::json& view, const std::string& plotKey) {
  int cheapest = 0;
  for (const auto& k : Candidates(view, plotKey)) {
    int price = Price(view, k);
    if (price > 0 && (cheapest == 0 || price < cheapest)) cheapest = price;
  }
  return cheapest;
}

BotUpgrade BotBrain::BestUpgrade(const nlohmann::json& view) {
  BotUpgrade best;
  const nlohmann::json& table = Field(view, "furniture");
  for (const auto& shop : Field(view, "shops")) {
    const std::string kind = Str(shop, "kind");
    if (!table.contains(kind)) continue;
    const auto& levels = Field(shop, "levels");
    for (const auto& item : table[kind]) {
      const std::string id = Str(item, "id");
      if (!levels.contains(id)) continue;
      const int level = Int(levels, id.c_str());
      const auto& steps = Field(item, "levels");
      if (level < 0 || level + 1 >= static_cast<int>(steps.size())) continue;
      const int cost = Int(steps[level], "up");
      const int gain = Int(steps[level + 1], "gain");
      if (cost <= 0) continue;
      // More gold per customer for each gold spent wins; on a tie the cheaper one, then the first listed.
      const bool better =
          best.cost == 0 || static_cast<long long>(gain) * best.cost > static_cast<long long>(best.gain) * cost ||
          (static_cast<long long>(gain) * best.cost == static_cast<long long>(best.gain) * cost && cost < best.cost);
      if (better) best = {Str(shop, "plot"), kind, id, cost, gain};
    }
  }
  return best;
}

int BotBrain::Reserve(const nlohmann::json& view) {
  const nlohmann::json* plot = EmptyPlot(view);
  const int rent = Saturating::Mul(kRent, Saturating::Clamp(static_cast<int64_t>(Field(view, "shops").size())));
  return Saturating::Add(rent, plot ? CheapestShop(view, Str(*plot, "key")) : 0);
}

bool BotBrain::VideoReady(const nlohmann::json& view) {
  const nlohmann::json& ads = Field(view, "ads");
  const nlohmann::json& available = Field(ads, "available");
  const nlohmann::json& showing = Field(ads, "showing");
  return Str(ads, "mode") != "none" && available.is_boolean() && available.get<bool>() &&
         !(showing.is_boolean() && showing.get<bool>());
}

bool BotBrain::Unclaimed(const nlohmann::json& view) {
  for (const auto& r : Field(Field(view, "ads"), "records"))
    if (Str(r, "status") == "PlayVideoNotAward") return true;
  return false;
}

bool BotBrain::AnyShopOpen(const nlohmann::json& view) {
  const nlohmann::json& clock = Field(view, "clock");
  if (!clock.is_object()) return false;
  const int hour = Int(clock, "hours");
  for (const auto& shop : Field(view, "shops")) {
    const nlohmann::json& config = Field(Field(Field(view, "config"), "shops"), Str(shop, "kind").c_str());
    if (Int(config, "startBusinessTime") <= hour && hour < Int(config, "endBusinessTime")) return true;
  }
  return false;
}

// The clock runs nearly seven times as fast while held, the customers' walks do not: held in
// business hours it would skip most of the customers those hours bring. So the night only.
bool BotBrain::ShouldPressFastForward(const nlohmann::json& view, const BotMemory& memory) {
  return ShouldPressFastForward(view, BotTapsInView(view), memory);
}

bool BotBrain::ShouldPressFastForward(const nlohmann::json& view, const BotTaps& taps, const BotMemory& memory) {
  return memory.fastForward && !memory.holding && Num(view, "fastForward") >= 0.999 && !AnyShopOpen(view) &&
         !FindClickable(taps, "/ClickSpeedUp").empty();
}

bool BotBrain::ShouldReleaseFastForward(const nlohmann::json& view, const BotMemory& memory) {
  return memory.holding && (Num(view, "fastForward") <= 0.001 || AnyShopOpen(view));
}

BotAction BotBrain::Decide(const nlohmann::json& view, BotMemory& memory) {
  return Decide(view, BotTapsInView(view), memory);
}

BotAction BotBrain::Decide(const nlohmann::json& view, const BotTaps& taps, BotMemory& memory) {
  using K = BotAction::Kind;
  const int gold = Gold(view);
  const std::string top = TopPanel(view);
  memory.lastGold = gold;
  const nlohmann::json& showing = Field(Field(view, "ads"), "showing");
  const bool breakOn = showing.is_boolean() && showing.get<bool>();
  const bool breakEnded = memory.breakSeen && !breakOn;
  memory.breakSeen = breakOn;

  if (top == "Action" && taps.Has(kIntroPicture)) return Act(K::Tap, kIntroPicture, "the intro's next picture");
  // A tip over everything is read and closed first.
  const nlohmann::json& tips = Field(view, "tips");
  if (!tips.empty()) {
    std::string ok;
    for (const std::string& p : taps.Matching("", "/OK"))
      if (p.find("PuzzleNetworkErrorPanel") != std::string::npos) ok = p;
    if (!ok.empty())
      return Act(K::Tap, ok, "closes the tip \"" + (tips[0].is_string() ? tips[0].get<std::string>() : "") + "\"");
  }

  // Fast-forward is held with a second finger while every shop is closed: it starts on a full bar
  // and ends on an empty one or when a shop opens.
  if (ShouldReleaseFastForward(view, memory)) {
    memory.holding = false;
    return Act(K::Release, std::exchange(memory.heldPath, {}),
               AnyShopOpen(view) ? "a shop opens: fast-forward let go" : "the fast-forward bar ran empty");
  }
  // A sponsor break on screen is watched to its end: nothing is touched under it. Its outcome
  // reaches the game a frame after it goes, so the decision after a break waits too: the visitor's
  // button is still in until the reward arrives, and a second video would pay the visitor twice.
  if (breakOn || breakEnded) return {};
  if (ShouldPressFastForward(view, taps, memory)) {
    memory.holding = true;
    memory.heldPath = FindClickable(taps, "/ClickSpeedUp");
    return Act(K::Press, memory.heldPath, "the fast-forward bar is full and every shop is closed");
  }

  if (top == "StoreRecruit") {
    const nlohmann::json* plot = EmptyPlot(view);
    std::string kind = BestShop(view, taps, plot ? Str(*plot, "key") : "", gold);
    if (!kind.empty()) {
      memory.recruitLooks = 0;
      return Act(K::Tap, kRecruitContent + kind + "/BuyButton", "buys " + kind + " with " + std::to_string(gold));
    }
    // Nothing it can pay for yet: come back once the cheapest entry is paid for.
    int cheapest = 0;
    for (const auto& k : RecruitEntries(taps)) {
      const int price = Price(view, k);
      if (price > 0 && (cheapest == 0 || price < cheapest)) cheapest = price;
    }
    // No entry takes a tap yet (the panel is still popping in, or the first visit's pointer is
    // still coming over it): look again rather than take it for a list with nothing affordable,
    // which would keep the bot out of recruit panels until the gold passes what it holds now.
    constexpr int kRecruitLooks = 4;
    if (cheapest == 0 && memory.recruitLooks < kRecruitLooks) {
      ++memory.recruitLooks;
      return {};
    }
    memory.recruitLooks = 0;
    memory.recruitWaitGold = cheapest > gold ? cheapest : Saturating::Add(gold, 1);
    return Act(K::Tap, FindClickable(taps, "/closeBtn", "Canvas/StoreRecruitPanel"), "nothing affordable yet");
  }

  if (top == "CurShop") {
    BotUpgrade up = BestUpgrade(view);
    const bool here = up.cost > 0 && up.plot == memory.shopPlot && up.cost <= Saturating::Sub(gold, Reserve(view));
    if (here && memory.selectedItem != up.item && taps.Has(kFurnitureGrid + up.item)) {
      memory.selectedItem = up.item;
      return Act(K::Tap, kFurnitureGrid + up.item, "selects " + up.item);
    }
    if (here && memory.selectedItem == up.item && taps.Has(kUpgradeButton)) {
      // The card is read anew after the upgrade: the next tap selects again.
      memory.selectedItem.clear();
      return Act(K::Tap, kUpgradeButton,
                 "upgrades " + up.item + " for " + std::to_string(up.cost) + " (+" + std::to_string(up.gain) + ")");
    }
    memory.shopPlot.clear();
    memory.selectedItem.clear();
    return Act(K::Tap, FindClickable(taps, "closeCurShopBtn", "Canvas/CurShopPanel"), "done with the shop");
  }

  if (top == "AdsAward") {
    if (Unclaimed(view) && taps.Has(kClaimButton)) return Act(K::Tap, kClaimButton, "claims the viewings");
    return Act(K::Tap, kAwardClose, "done with the gratitude panel");
  }

  if (top != "MainMenu") return {};

  // An offer sheet that is open is watched, or closed when no video is to be had.
  const nlohmann::json& hud = Field(view, "hud");
  for (const VisitorOffer& o : kOffers) {
    const std::string watch = std::string(o.sheet) + "/bg/WatchButton";
    if (!taps.Has(watch)) continue;
    if (VideoReady(view)) return Act(K::Tap, watch, std::string("watches a video for ") + o.what);
    return Act(K::Tap, std::string(o.sheet) + "/bg/closeBtn", "no video to watch now");
  }
  // A viewing watched and not claimed: the gratitude panel pays for it.
  if (Unclaimed(view) && taps.Has(kGratitudeButton))
    return Act(K::Tap, kGratitudeButton, "opens the gratitude panel to claim");
  // A visitor waiting with an offer: open it when a video can be watched.
  if (VideoReady(view))
    for (const VisitorOffer& o : kOffers) {
      const nlohmann::json& in = Field(Field(hud, "visitors"), o.visitor);
      if (in.is_boolean() && in.get<bool>() && taps.Has(o.button))
        return Act(K::Tap, o.button, std::string("opens the offer of ") + o.what);
    }

  // A plot waiting for a shop: open its recruit panel once the gold pays for a shop there.
  if (const nlohmann::json* plot = EmptyPlot(view)) {
    const std::string key = Str(*plot, "key");
    if (gold >= memory.recruitWaitGold && !BestShop(view, taps, key, gold).empty() && taps.Has(Str(*plot, "path")))
      return Act(K::Tap, Str(*plot, "path"), "opens the recruit panel of " + key);
  }
  BotUpgrade up = BestUpgrade(view);
  if (up.cost > 0 && up.cost <= Saturating::Sub(gold, Reserve(view))) {
    for (const auto& p : Field(view, "plots"))
      if (Str(p, "key") == up.plot && taps.Has(Str(p, "path"))) {
        memory.shopPlot = up.plot;
        memory.selectedItem.clear();
        return Act(K::Tap, Str(p, "path"), "opens " + up.shop + " to upgrade " + up.item);
      }
  }
  return {};
}

nlohmann::json BotBrain::FurnitureTable() {
  nlohmann::json table = nlohmann::json::object();
  const ShopsMgr* shops = ShopsMgr::Instance();
  if (!shops) return table;
  for (const auto& [kind, models] : shops->furnitureModelListDic) {
    nlohmann::json items = nlohmann::json::array();
    for (const auto& m : models) {
      nlohmann::json levels = nlohmann::json::array();
      for (const auto& f : m.Furniture) levels.push_back({{"up", f.UpgradePrice}, {"gain", f.IncreaseRevenue}});
      items.push_back({{"id", m.FurnitureID}, {"start", m.StartGive}, {"levels", levels}});
    }
    table[kind] = items;
  }
  return table;
}
