#pragma once
// A single-instance component that carries no behaviour.
#include "game/YaSingleMono.h"

/// Placeholder manager kept for the scene's shape.
class ConfigCn : public YaSingleMono<ConfigCn> {};
