#pragma once
// Marks the building's public area (lobby, corridors); it has no behaviour.
#include "platform/core/Component.h"

/// Marker of the building's public area.
class CreatePublicArea : public engine::Component {};
