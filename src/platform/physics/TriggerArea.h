#pragma once
// A trigger area: a shape in the local space of its node (so it moves, turns
// and scales with it) that bodies walk into. Its tag is its node's tag. The
// area takes part while it is enabled on an active node; a disabled area fires
// nothing and is not picked. Subclasses give the shape: BoxArea, PolygonArea.
// Layers (TriggerLayers) decide which bodies it sees; by default every one.
// Template fields of every shape: layers, mask (lists of layer numbers).
#include <cstdint>
#include <vector>

#include "platform/core/Affine.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/physics/TriggerLayers.h"

namespace engine {

/// Base of the area shapes.
class TriggerArea : public Component {
 public:
  /// The tag bodies hear when they enter (the node's tag; a destroyed area keeps the one it had).
  const std::string& Tag() const;
  /// The layers the area sits on and sees.
  const TriggerLayers& Layers() const { return layers; }
  /// Sets them; bodies it no longer meets hear their exits at the next check.
  void SetLayers(const TriggerLayers& l);
  /// Whether a point of the node's local space lies inside the shape (edges included).
  virtual bool ContainsLocal(Vec2 p) const = 0;
  /// The local rectangle the shape fits in.
  virtual Rect LocalBounds() const = 0;
  /// Whether the shape is its bounds exactly (a box): then a point in the bounds is inside.
  virtual bool FillsItsBounds() const { return false; }
  /// Appends a number naming the kind of shape, then every number that decides it (so a change of
  /// any of them is seen).
  virtual void AppendShape(std::vector<float>& out) const = 0;
  /// Whether a world point lies inside; false under a zero scale.
  bool ContainsWorld(Vec2 p) const;
  /// The world rectangle the turned and scaled shape fits in.
  Rect WorldBounds() const;
  /// The same rectangle under a given local-to-world matrix (the node's, computed once by the caller).
  Rect WorldBoundsUnder(const Affine& toWorld) const;
  /// The world rectangle a local rectangle fits in under a local-to-world matrix.
  static Rect BoundsUnder(const Rect& local, const Affine& toWorld);
  /// A number that changes whenever the shape does.
  uint64_t ShapeVersion() const { return shapeVersion; }
  /// How many shape changes all areas together have had: the same number means no shape changed.
  static uint64_t ShapeEdits();

 protected:
  TriggerArea();
  ~TriggerArea() override;
  void OnEnable() override;
  void OnDisable() override;
  /// A shape calls this whenever it changes.
  void ShapeChanged();
  /// Reads layers and mask (the shapes' Read calls it).
  void ReadLayers(const nlohmann::json& fields, ReadContext& ctx);

 private:
  friend class Physics2D;
  friend class TriggerBody;
  uint64_t serial;  // a number no other area of the process has (bodies remember areas by it)
  uint64_t shapeVersion = 0;
  TriggerLayers layers;
  std::string keptTag;  // the node's tag when the area was last switched off
};

}  // namespace engine
