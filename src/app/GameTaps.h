#pragma once
// What the autoplay bot reads of the running game besides the dump fields it shares with the
// dump: which nodes take a tap (asked node by node, not listed whole) and the open tips. Each
// answer is what the dump's "clickable" and "tips" fields would give, without walking every
// component of every node twice a second.
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/BotTaps.h"

/// The running game's answers.
class GameTaps : public BotTaps {
 public:
  bool Has(const std::string& path) const override;
  std::vector<std::string> Matching(const std::string& head, const std::string& tail) const override;
  /// The texts of the open tips, as the dump's "tips" field lists them.
  static nlohmann::json Tips();
};
