#pragma once
// Small extensions on engine types.
#include "platform/core/Math.h"
#include "platform/render/Mesh.h"

/// Mesh helpers.
class Extension {
 public:
  /// Sets the colour of every vertex of the mesh.
  static void ChangeVertexColor(engine::Mesh& mesh, engine::Color color) {
    mesh.colors.assign(mesh.vertices.size(), color);
  }
};
