/*
 * Keeps one tally record per kind name in a single process-wide map: the counting calls create a
 * kind's record on first use, while the queries only look it up and answer 0 for an unknown kind.
 */
#include "people/NpcCensus.h"

// Built on the first call, so a count made during static initialisation still finds a constructed
// map.
std::map<std::string, NpcCensus::Counts>& NpcCensus::Table() {
  static std::map<std::string, Counts> table;
  return table;
}

void NpcCensus::Spawn(const std::string& kind) {
  ++Table()[kind].spawned;
}

void NpcCensus::Destroy(const std::string& kind) {
  ++Table()[kind].destroyed;
}

// Keeps a running maximum: ends at 5, 12 and 7 hours leave 12.
void NpcCensus::Destroy(const std::string& kind, int hours) {
  Counts& c = Table()[kind];
  ++c.destroyed;
  if (hours > c.oldestHours) c.oldestHours = hours;
}

int NpcCensus::OldestHours(const std::string& kind) {
  auto it = Table().find(kind);
  return it == Table().end() ? 0 : it->second.oldestHours;
}

long long NpcCensus::Spawned(const std::string& kind) {
  auto it = Table().find(kind);
  return it == Table().end() ? 0 : it->second.spawned;
}

long long NpcCensus::Destroyed(const std::string& kind) {
  auto it = Table().find(kind);
  return it == Table().end() ? 0 : it->second.destroyed;
}

long long NpcCensus::Alive(const std::string& kind) {
  return Spawned(kind) - Destroyed(kind);
}

void NpcCensus::Bring(const std::string& vehicleKind) {
  ++Table()[vehicleKind].brought;
}

long long NpcCensus::Brought(const std::string& vehicleKind) {
  auto it = Table().find(vehicleKind);
  return it == Table().end() ? 0 : it->second.brought;
}

// Anyone counted before this and destroyed after it takes Alive to 0 - 1 = -1.
void NpcCensus::Reset() {
  Table().clear();
}
