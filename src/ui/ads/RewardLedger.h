#pragma once
// The gold the videos' rewards paid since start, by source ("fupo" for the rich
// lady's lump, "claim" for the gratitude panel's claims): the dump shows it, so
// a run can tell what each reward earned apart from the shops' takings.
#include <map>
#include <string>

/// Process-wide tally of the gold rewards paid.
class RewardLedger {
 public:
  /// Counts gold paid by a reward from this source.
  static void Pay(const std::string& source, int gold);
  /// Gold paid from this source since start (0 for none).
  static long long Paid(const std::string& source);
  /// Forgets every tally (a new game, the test harness).
  static void Reset();

 private:
  static std::map<std::string, long long>& Table();
};
