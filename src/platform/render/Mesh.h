#pragma once
// A minimal mesh: vertex positions with one colour each.
#include <vector>

#include "platform/core/Math.h"

namespace engine {

/// Vertices and their colours.
struct Mesh {
  std::vector<Vec3> vertices;
  std::vector<Color> colors;
};

}  // namespace engine
