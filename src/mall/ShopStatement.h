#pragma once
// A shop's statement for today and yesterday: every payment the shop makes or
// takes goes through SetShopsOrder::ShopAddMoney, which records it here by its
// kind in the same call that moves the money, so the figures are exactly what
// the ledger and the player's gold saw. The day turns at the clock's midnight
// (today becomes yesterday, today starts from zero). Both days are kept in the
// preference store under the plot key, so a restart in the middle of a day
// keeps them, and recovering the shop erases them.
#include <cstdint>
#include <string>

#include "game/ShopMoneyKind.h"

/// One day's figures of a shop.
struct ShopDayFigures {
  /// Every figure stays within ±kLimit, so net can never overflow.
  static constexpr std::int64_t kLimit = 1'000'000'000'000'000'000;
  /// Customers who paid.
  std::int64_t served = 0;
  /// Gold taken: customer payments plus any other credit (an other debit lowers it).
  std::int64_t income = 0;
  /// Rent paid (a positive figure for money that left the shop).
  std::int64_t rent = 0;
  /// Clerk wages settled (a positive figure for money that left the shop).
  std::int64_t wages = 0;
  /// What the shop's ledger moved by over the day: income − rent − wages.
  std::int64_t Net() const { return income - rent - wages; }
  bool operator==(const ShopDayFigures&) const = default;
};

/// Today's and yesterday's figures of one shop.
class ShopStatement {
 public:
  ShopDayFigures today;
  ShopDayFigures yesterday;

  /// Records one payment of money gold (negative: paid out) of the given kind into today.
  void Record(int money, ShopMoneyKind kind);
  /// Midnight: today becomes yesterday and today starts from zero.
  void RollOver();

  /// Reads both days stored for a plot; a missing day is zero, a damaged one is zero with one error line.
  static ShopStatement Load(const std::string& plotKey);
  /// Stores both days under the plot key.
  void Store(const std::string& plotKey) const;
  /// Erases both stored days of a plot (the shop was recovered).
  static void Erase(const std::string& plotKey);

  /// The preference key of today's figures of a plot.
  static std::string TodayKey(const std::string& plotKey) { return plotKey + "_statementToday"; }
  /// The preference key of yesterday's figures of a plot.
  static std::string YesterdayKey(const std::string& plotKey) { return plotKey + "_statementYesterday"; }
  /// One day as stored: "served income rent wages" in decimal.
  static std::string Encode(const ShopDayFigures& day);
  /// Parses a stored day; false when the text is not four whole numbers within ±kLimit.
  static bool Decode(const std::string& text, ShopDayFigures& out);
};
