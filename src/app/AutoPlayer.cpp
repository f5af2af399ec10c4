#include "app/AutoPlayer.h"

#include <algorithm>
#include <cstdio>
#include <fstream>

#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "app/BotView.h"
#include "app/GameTaps.h"
#include "app/StateDump.h"
#include "platform/log/Log.h"

namespace {

// Resident memory now and at its peak, in MB (0 where the system does not tell).
// The file stays open: it is read at every decision, and one read costs less than an open.
double ResidentMB() {
  static const int fd = open("/proc/self/statm", O_RDONLY | O_CLOEXEC);
  char text[128];
  const ssize_t n = fd < 0 ? -1 : pread(fd, text, sizeof text - 1, 0);
  if (n <= 0) return 0;
  text[n] = '\0';
  long pages = 0, resident = 0;
  if (std::sscanf(text, "%ld %ld", &pages, &resident) != 2) return 0;
  return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}
// Bytes the allocator has handed out and not had back, in MB (0 where the C library does not tell):
// unlike resident memory it is not held up by pages the allocator keeps for later.
double HeapInUseMB() {
#if defined(__GLIBC__) && (__GLIBC__ > 2 || (__GLIBC__ == 2 && __GLIBC_MINOR__ >= 33))
  struct mallinfo2 info = mallinfo2();
  return static_cast<double>(info.uordblks + info.hblkhd) / (1024.0 * 1024.0);
#else
  return 0;
#endif
}
double PeakMB() {
  rusage usage{};
  if (getrusage(RUSAGE_SELF, &usage) != 0) return 0;
  return static_cast<double>(usage.ru_maxrss) / 1024.0;  // kilobytes on Linux
}

// The dump fields the day's line reads at midnight (besides the time and the error count); each
// decision reads the small view (BotView) and asks the game which nodes take a tap (GameTaps).
const std::vector<std::string> kDayFields = {"gold", "shops", "plots", "npcs", "ads"};
}  // namespace

AutoPlayer::AutoPlayer(ScriptHost h, std::string file, int d)
    : host(std::move(h)), figuresFile(std::move(file)), daysToPlay(d) {}

void AutoPlayer::Advance() {
  const double now = host.now();
  if (now + 1e-9 < nextThink) return;
  nextThink = now + kThinkEvery;
  nlohmann::json& view = look.Look();
  // The furniture table stays in the view once the shop manager has read it.
  if (BotBrain::Field(view, "furniture").empty()) view["furniture"] = BotBrain::FurnitureTable();
  dayPeakMB = std::max(dayPeakMB, ResidentMB());
  Count(view);

  BotAction a = BotBrain::Decide(view, GameTaps(), memory);
  std::string error;
  bool ok = true;
  switch (a.kind) {
    case BotAction::Kind::None:
      return;
    case BotAction::Kind::Tap:
      ok = host.tap(a.path, error);
      break;
    case BotAction::Kind::Press:
      ok = host.press(a.path, error);
      break;
    case BotAction::Kind::Release:
      host.letGo(a.path);
      break;
  }
  engine::Log::Info("autoplay: " + a.why + (ok ? "" : " (refused: " + error + ")"));
  // A press the game refused holds nothing.
  if (!ok && a.kind == BotAction::Kind::Press) memory.holding = false;
}

void AutoPlayer::Count(const nlohmann::json& view) {
  using B = BotBrain;
  for (const auto& s : B::Field(view, "statements")) {
    const nlohmann::json& plotKey = B::Field(s, "plot");
    const std::string plot = plotKey.is_string() ? plotKey.get<std::string>() : std::string();
    const int served = B::Int(B::Field(s, "today"), "served"), income = B::Int(B::Field(s, "today"), "income");
    auto [it, fresh] = lastToday.try_emplace(plot, 0, 0);
    // A count that went down was rolled over into yesterday: everything now counted is new.
    const int dServed = served >= it->second.first ? served - it->second.first : served;
    const int dIncome = income >= it->second.second ? income - it->second.second : income;
    it->second = {served, income};
    servedTotal += dServed;
    servedToday += dServed;
    earnedTotal += dIncome;
    earnedToday += dIncome;
  }
  const nlohmann::json& clock = B::Field(view, "clock");
  if (!clock.is_object()) return;
  const int hour = B::Int(clock, "hours");
  if (lastHour >= 0 && hour < lastHour) EndOfDay(StateDump::Build(kDayFields));
  lastHour = hour;
}

void AutoPlayer::EndOfDay(const nlohmann::json& view) {
  ++days;
  using B = BotBrain;
  int levels = 0;
  for (const auto& shop : B::Field(view, "shops"))
    for (const auto& [item, level] : B::Field(shop, "levels").items())
      if (level.is_number()) levels += level.get<int>();
  // Shops bought so far: built, or behind their scaffold.
  int bought = 0;
  for (const auto& plot : B::Field(view, "plots")) {
    const nlohmann::json& state = B::Field(plot, "state");
    if (state == "building" || state == "built") ++bought;
  }
  const nlohmann::json& npcs = B::Field(view, "npcs");
  nlohmann::json line = {{"day", days},
                         {"time", B::Field(view, "time")},
                         {"gold", B::Int(view, "gold")},
                         {"income", earnedToday},
                         {"served", servedToday},
                         {"servedTotal", servedTotal},
                         {"shops", B::Field(view, "shops").size()},
                         {"bought", bought},
                         {"furnitureLevels", levels},
                         {"people", B::Field(npcs, "list").size()},
                         {"alive", B::Field(npcs, "alive")},
                         {"oldestHours", B::Field(npcs, "oldestHours")},
                         {"errors", B::Int(view, "errors")},
                         {"grants", B::Field(B::Field(view, "ads"), "grants")},
                         {"rssMB", ResidentMB()},
                         {"dayPeakMB", std::max(dayPeakMB, ResidentMB())},
                         {"peakMB", PeakMB()},
                         {"heapMB", HeapInUseMB()}};
  engine::Log::Info("autoplay: day " + std::to_string(days) + " ended: " + line.dump());
  if (!figuresFile.empty()) {
    std::ofstream out(figuresFile, std::ios::app);
    out << line.dump() << '\n';
    if (!out) engine::Log::Error("autoplay: cannot write the day's figures to " + figuresFile);
  }
  servedToday = earnedToday = 0;
  dayPeakMB = 0;
  if (daysToPlay > 0 && days >= daysToPlay) host.quit();
}
