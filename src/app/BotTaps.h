#pragma once
// Which nodes take a tap, as the autoplay bot asks about them: from a view's "clickable" list (the
// state dump's field, as tests hand-make it) or, while the game runs, from the game itself
// (GameTaps), which answers the few questions the bot asks without listing every node each time.
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

/// The bot's questions about the nodes that take a tap.
class BotTaps {
 public:
  virtual ~BotTaps() = default;
  /// Whether a node at this path takes a tap.
  virtual bool Has(const std::string& path) const = 0;
  /// The paths of the nodes that take a tap, start with head and end with tail, in the order the
  /// dump's "clickable" lists them. A tail holds at most one '/', at its start.
  virtual std::vector<std::string> Matching(const std::string& head, const std::string& tail) const = 0;
};

/// The answers a view's "clickable" list gives.
class BotTapsInView : public BotTaps {
 public:
  explicit BotTapsInView(const nlohmann::json& view);
  bool Has(const std::string& path) const override;
  std::vector<std::string> Matching(const std::string& head, const std::string& tail) const override;

 private:
  const nlohmann::json& list;
};
