#pragma once
// Kept for the scene's sake: people are made from templates and destroyed when
// they leave, never pooled, so the pool does nothing.
#include "platform/core/Component.h"

/// The unused person pool.
class NpcPool : public engine::Component {};
