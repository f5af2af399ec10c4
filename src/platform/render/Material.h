#pragma once
// A material: a colour shared by every sprite that uses it. A sprite draws in
// its own colour multiplied by its material's, so changing (or tweening) one
// material recolours all its sprites at once, as the lights of a floor going
// down at night. Materials are found by name, so scene and template files can
// name one ("material": "Interior"); a name seen for the first time makes a
// white material.
#include <memory>
#include <string>

#include "platform/core/Handle.h"
#include "platform/core/Math.h"

namespace engine {

/// A shared tint.
class Material : public Object, public std::enable_shared_from_this<Material> {
 public:
  /// A material that belongs to no name (only its holders share it).
  explicit Material(std::string name_ = "", Color color_ = Color::White()) : name(std::move(name_)), color(color_) {}

  std::string name;
  Color color;

  /// A colour multiplied by this material's, component by component.
  Color Apply(Color c) const { return {c.r * color.r, c.g * color.g, c.b * color.b, c.a * color.a}; }
  /// A weak handle (tweens belong to the material through it).
  Handle<Material> Self() { return Handle<Material>(shared_from_this()); }

  /// The material of this name, made white on first use; nullptr (logged) for an empty name.
  static std::shared_ptr<Material> Named(const std::string& name);
  /// The material of this name if it exists, else nullptr.
  static std::shared_ptr<Material> Find(const std::string& name);
  /// Forgets every name (tests, a fresh start); sprites keep the materials they hold, and tweens of a
  /// forgotten material end.
  static void ClearNames();
};

}  // namespace engine
