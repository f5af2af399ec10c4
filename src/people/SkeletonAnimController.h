#pragma once
// A skeleton figure's controller set up in a template: it gives the node's
// figure its skeleton data, rebuilds it and hears its completions. Subclasses
// override AnimComplete (the base does nothing with it).
//
// Template fields: material (a material name), sda (skeleton resource path).
#include <memory>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "platform/anim/SkeletonAnimation.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace engine {
class Material;
class SkeletonData;
}  // namespace engine

/// Sets up and drives the skeleton figure on its own node.
class SkeletonAnimController : public engine::Component {
 public:
  /// The figure's tint, set in the template.
  std::shared_ptr<engine::Material> material;
  /// The node's own figure, once set up.
  engine::Handle<engine::SkeletonAnimation> mySkg;
  /// Skeleton data set in the template (or by InitAnim).
  std::shared_ptr<const engine::SkeletonData> sda;
  /// The renderer whose draw order is set (the figure itself).
  engine::Handle<engine::SkeletonAnimation> m_Mesh;

  /// Gives the node's figure the skeleton at path, rebuilds it and routes its completions to AnimComplete.
  virtual void InitAnim(const std::string& path);
  /// Plays animName on track 0 with the loop flag (trackIndex and delay are not used).
  void DoAnimation(int trackIndex, const std::string& animName, bool loop, float delay);
  /// Called for every completion of the figure's animations; nothing in the base.
  virtual void AnimComplete(engine::TrackEntry& entry);

  /// Reads material and sda.
  void Read(const nlohmann::json& fields, engine::ReadContext& ctx) override;

 protected:
  /// The node's figure (nullptr, logged, when the node has none).
  engine::SkeletonAnimation* OwnFigure();
  /// Routes the figure's completions to AnimComplete for as long as this controller lives.
  void RouteCompletions(engine::SkeletonAnimation& figure);
};
