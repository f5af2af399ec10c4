#pragma once
// A single-instance component that carries no behaviour.
#include "shell/YaSingleMono.h"

/// Placeholder manager kept for the scene's shape.
class ConfigCn : public YaSingleMono<ConfigCn> {};
