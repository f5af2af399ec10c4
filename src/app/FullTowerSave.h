#pragma once
// The finished tower the frame benchmarks play, natively and in the page (?bench=tower): a save past
// the intro and both tutorials whose nine plots all hold a finished shop of a kind that fits them.
#include <string>

/// Writes the full tower's save into the folder's preference store.
void SeedFullTowerSave(const std::string& dataDir);
/// Why the running game is not the full tower with its HUD on top; "" when it is.
std::string CheckFullTowerRunning();
