/*
 * Keeps a running total of gold per source name in one process-wide table until Reset empties it.
 */
#include "ui/ads/RewardLedger.h"

std::map<std::string, long long>& RewardLedger::Table() {
  static std::map<std::string, long long> table;
  return table;
}

void RewardLedger::Pay(const std::string& source, int gold) {
  Table()[source] += gold;
}

long long RewardLedger::Paid(const std::string& source) {
  // Looks up with find instead of [], so asking about an unpaid source gives 0 without adding an
  // entry.
  auto it = Table().find(source);
  return it == Table().end() ? 0 : it->second;
}

void RewardLedger::Reset() {
  Table().clear();
}
