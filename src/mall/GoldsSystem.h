#pragma once
// The player's gold: one balance, kept in memory and written through to the
// preference key "allMonetary" at every change, which is then announced on the
// hub's addGolds for the HUD. Purchases spend through it and every income,
// rent and reward settles through it. The balance is a 32-bit integer; a sum
// beyond its range stops at the largest (or smallest) value instead of wrapping.
#include <memory>

/// Owner of the gold balance (a plain object, created on first use).
class GoldsSystem {
 public:
  /// The shared instance; creating it loads the balance from the store.
  static GoldsSystem& instance();
  /// Drops the shared instance, so the next use loads the balance again (tests).
  static void ResetForTests();

  /// The balance in memory.
  int allMonetary = 0;
  /// The balance of a new game.
  int DefaultGoldCoin = 5000;
  /// Smallest gold increase; declared for the balance rules.
  static constexpr int _MinIncreaseGold = 0;

  /// Reloads the balance from the store and returns it.
  int GetMonetary();
  /// Stores the in-memory balance and announces it; the argument is not used.
  void SetMonetary(int value);
  /// Spends cost when the balance covers it; false (and nothing changed) otherwise.
  bool CostMonetary(int cost);
  /// Whether the balance covers cost.
  bool IsGoldEnough(int cost) const;
  /// Adds a signed amount; the balance may go below zero.
  void SettlementMonetary(int amount);

 private:
  GoldsSystem();
};
