#pragma once
// Finds the shipped resource folder of this build.
#include <string>

/// The Resources folder: $MALLTOWER_RESOURCES, else beside or above the executable, else the source tree's.
std::string FindResourceRoot(const std::string& argv0);
