#pragma once
// The autoplay bot (--autoplay): twice a second of engine time it reads the
// game as the state dump shows it, asks BotBrain for the next touch and makes
// it through the same taps and presses a script makes. At every midnight it
// appends one line of figures to autoplay.jsonl in the data folder (resident
// memory then and at its highest during the day, and the heap in use, among
// them), and after the asked number of game days it quits.
#include <map>
#include <string>

#include <nlohmann/json.hpp>

#include "app/BotBrain.h"
#include "app/BotView.h"
#include "app/ScriptPlayer.h"

/// Drives the game as a player.
class AutoPlayer {
 public:
  /// Seconds of engine time between two decisions.
  static constexpr double kThinkEvery = 0.5;
  /// host gives the touches; figuresFile ("" for none) gets the daily lines; days 0 plays on for ever.
  AutoPlayer(ScriptHost host, std::string figuresFile, int days);
  /// Whether the bot may hold fast-forward (at night, while every shop is closed); on by default.
  void SetFastForward(bool on) { memory.fastForward = on; }
  /// Called once a frame: decides and touches when a decision is due.
  void Advance();
  /// Game days finished so far.
  int Days() const { return days; }
  /// Customers served and gold they paid since the bot started.
  long long Served() const { return servedTotal; }
  long long Earned() const { return earnedTotal; }

 private:
  void Count(const nlohmann::json& view);
  void EndOfDay(const nlohmann::json& view);
  ScriptHost host;
  std::string figuresFile;
  int daysToPlay;
  BotMemory memory;
  BotView look;
  double nextThink = 0;
  int lastHour = -1;
  int days = 0;
  long long servedTotal = 0, earnedTotal = 0, servedToday = 0, earnedToday = 0;
  double dayPeakMB = 0;  // highest resident memory seen at a decision since the last midnight
  std::map<std::string, std::pair<int, int>> lastToday;  // plot -> today's served and income at the last look
};
