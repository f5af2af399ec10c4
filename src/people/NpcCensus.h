#pragma once
// Counts of the people and vehicles the game has made and ended, by kind
// ("Customer", "Clerk", "Fupo", "Tours", "Bus", "Car"). Every person and vehicle
// counts itself once when made and once when destroyed, so spawned - destroyed
// is always the number alive; the dump and the tests read them. Vehicles also
// count the people they bring (the tour bus's passengers, the rich lady).
#include <map>
#include <string>

/// Process-wide counters of people and vehicles by kind.
class NpcCensus {
 public:
  /// Counts one made of this kind.
  static void Spawn(const std::string& kind);
  /// Counts one destroyed of this kind.
  static void Destroy(const std::string& kind);
  /// How many of this kind were made.
  static long long Spawned(const std::string& kind);
  /// How many of this kind were destroyed.
  static long long Destroyed(const std::string& kind);
  /// How many of this kind are alive (made minus destroyed).
  static long long Alive(const std::string& kind);
  /// Counts one person brought by a vehicle of this kind.
  static void Bring(const std::string& vehicleKind);
  /// How many people vehicles of this kind brought.
  static long long Brought(const std::string& vehicleKind);
  /// Counts one destroyed of this kind that had heard hours hourly ticks of the game clock.
  static void Destroy(const std::string& kind, int hours);
  /// The most hourly ticks any destroyed person of this kind heard (0 when none was destroyed).
  static int OldestHours(const std::string& kind);
  /// Forgets every count (a new game, the test harness).
  static void Reset();

 private:
  struct Counts {
    long long spawned = 0;
    long long destroyed = 0;
    long long brought = 0;
    int oldestHours = 0;
  };
  static std::map<std::string, Counts>& Table();
};
