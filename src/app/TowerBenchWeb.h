#pragma once
// The browser build's figure of the full-tower frame (the page's ?bench=tower): a save whose nine plots
// all hold a finished shop, as the native benchmark seeds it, then frames timed in the page.
#include <string>

/// Writes the full tower's save into the folder's preference store.
void SeedWebFullTower(const std::string& dataDir);
/// Why the running game is not the full tower with its HUD on top; "" when it is.
std::string CheckWebFullTower();
