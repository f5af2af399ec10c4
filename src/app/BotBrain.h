#pragma once
// The autoplay bot's decisions: from what the state dump shows (panels, plots,
// shops and their furniture levels, gold, the fast-forward bar, the videos and
// the visitors waiting, the nodes that take a tap) it picks the one thing an
// attentive player would touch next.
// Pure: the same view and memory give the same action, so tests can table it. Which nodes take a tap
// it asks a BotTaps: the view's "clickable" list, or the running game itself.
#include <string>

#include <nlohmann/json.hpp>

#include "app/BotTaps.h"

/// One touch the bot makes.
struct BotAction {
  enum class Kind { None, Tap, Press, Release };
  Kind kind = Kind::None;
  std::string path;  // the node touched
  std::string why;   // what the bot means by it, for the log
};

/// What the bot remembers between decisions.
struct BotMemory {
  bool fastForward = true;   // fast-forward may be held at all
  bool holding = false;      // fast-forward pressed and not yet let go
  std::string heldPath;      // the fast-forward button being held
  std::string shopPlot;      // the plot whose shop panel the bot opened
  std::string selectedItem;  // the furniture card the bot selected in it
  int recruitWaitGold = 0;   // no recruit panel before the gold reaches this
  int recruitLooks = 0;      // decisions an open recruit panel has shown no entry that takes a tap
  int lastGold = -1;         // gold at the last decision
  bool breakSeen = false;    // a sponsor break was on screen at the last decision
};

/// One furniture upgrade the bot could buy.
struct BotUpgrade {
  std::string plot, shop, item;
  int cost = 0;  // gold to go to the next level
  int gain = 0;  // gold per customer the next level adds
};

/// The bot's choices, each from a state dump plus "furniture" (shop kind -> the furniture table).
class BotBrain {
 public:
  /// The next touch; None when there is nothing worth doing now.
  static BotAction Decide(const nlohmann::json& view, BotMemory& memory);
  static BotAction Decide(const nlohmann::json& view, const BotTaps& taps, BotMemory& memory);
  /// The shop the plot can take that the gold pays for with the most gold per customer per gold of its
  /// price (on a tie the priciest; "" when none): the recruit entries that take a tap when the panel is
  /// open, otherwise the kinds of the plot's size not yet built.
  static std::string BestShop(const nlohmann::json& view, const std::string& plotKey, int gold);
  static std::string BestShop(const nlohmann::json& view, const BotTaps& taps, const std::string& plotKey, int gold);
  /// Gold per customer of a new shop of that kind: every item's levels up to its start level.
  static int StartIncome(const nlohmann::json& view, const std::string& kind);
  /// The cheapest shop the plot could still take, 0 when none.
  static int CheapestShop(const nlohmann::json& view, const std::string& plotKey);
  /// The upgrade with the most gold per customer per gold spent, whatever it costs (cost 0: none left).
  static BotUpgrade BestUpgrade(const nlohmann::json& view);
  /// The rent every shop pays at closing time.
  static constexpr int kRent = 100;
  /// Gold kept back from upgrades: every shop's rent, and the price of the cheapest shop for a plot
  /// waiting to be bought.
  static int Reserve(const nlohmann::json& view);
  /// Whether a built shop is inside its business hours at the view's clock hour.
  static bool AnyShopOpen(const nlohmann::json& view);
  /// Whether to press fast-forward now (bar full, not held, every shop closed) or let go (held, and the
  /// bar empty or a shop open).
  static bool ShouldPressFastForward(const nlohmann::json& view, const BotMemory& memory);
  static bool ShouldPressFastForward(const nlohmann::json& view, const BotTaps& taps, const BotMemory& memory);
  static bool ShouldReleaseFastForward(const nlohmann::json& view, const BotMemory& memory);
  /// Whether a video can be watched now: the ads field shows one loaded and none on screen.
  static bool VideoReady(const nlohmann::json& view);
  /// Whether the day's records hold a watched viewing not yet claimed.
  static bool Unclaimed(const nlohmann::json& view);
  /// A field of a view, or an empty array when it is missing or null (a reference, never a copy).
  static const nlohmann::json& Field(const nlohmann::json& j, const char* key);
  /// A whole-number field, 0 when it is missing or not a number.
  static int Int(const nlohmann::json& j, const char* key);
  /// The furniture table the view needs, from the shop manager's sheets.
  static nlohmann::json FurnitureTable();
};
