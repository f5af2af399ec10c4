#pragma once
// The tutorial overlay's dark layer: drawn everywhere except the hole.
#include "platform/ui/ApertureImage.h"

/// The overlay's shade with its hole (the aperture node).
class SearchLight : public engine::ApertureImage {};
