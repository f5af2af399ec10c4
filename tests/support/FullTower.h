#pragma once
// A save of a player whose tower is finished: past the intro and both tutorials, every one of the
// nine plots holding a built shop of a kind that fits it (for the long headless runs).
#include <filesystem>

/// Writes the finished tower into the preference store of a data folder.
void SeedFullTower(const std::filesystem::path& dataDir);
