#pragma once
// An engine header that includes only the engine.
#include <string>
