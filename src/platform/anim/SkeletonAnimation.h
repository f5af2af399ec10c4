#pragma once
// A skeleton figure on a node: poses its SkeletonData with an AnimationState
// advanced on game time every frame, and draws each visible attachment as a
// textured quad in the world sprite pass (by sortingOrder, tinted by its colour
// times its material's, mirrored by a negative node scale). The pose is worked
// out afresh each time something reads it (drawing, Pose()) and never in
// Update, so a headless run pays only for advancing time, events and
// completions, and no change to the state (even through a kept TrackEntry) can
// leave a stale pose behind. A figure whose reach (SkeletonReach) lies wholly
// off screen is neither posed nor drawn; its time, events and completions run
// on all the same. Each slot keeps the picture it showed (AttachmentPictures),
// so a frame looks no picture up by its path unless the attachment changed.
//
// Template fields: skeleton (resource path), initialSkinName, animationName and
// loop (played on track 0 at start), sortingOrder, material (a name), color,
// timeScale.
#include <memory>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "platform/anim/AnimationState.h"
#include "platform/anim/AttachmentPictures.h"
#include "platform/anim/Skeleton.h"
#include "platform/core/Component.h"
#include "platform/render/WorldDrawable.h"

namespace engine {

class Material;
struct Affine;

/// A skeleton animation drawn on a node.
class SkeletonAnimation : public Component, public WorldDrawable {
 public:
  SkeletonAnimation();
  ~SkeletonAnimation() override;

  std::string skeletonPath;
  std::string initialSkinName;
  /// Played on track 0 when the figure is first initialised (empty: setup pose).
  std::string animationName;
  bool loop = true;
  Color color = Color::White();
  /// The shared tint (day/night), or nullptr.
  std::shared_ptr<Material> material;
  /// Speed of the whole figure (1 = as keyed).
  float timeScale = 1;

  /// Takes data (nullptr is refused, logged, false); the figure is rebuilt at the next Initialize.
  bool SetSkeletonData(std::shared_ptr<const SkeletonData> data);
  /// The data shown, or nullptr.
  const std::shared_ptr<const SkeletonData>& SkeletonDataRef() const { return data; }
  /// Builds the pose and state from the data (loading skeletonPath when no data was given). Without
  /// overwrite, a figure already built for the same data is kept; with it, the pose returns to setup and
  /// the state starts afresh (tracks and subscriptions dropped).
  void Initialize(bool overwrite);
  /// Whether the figure has data and has been built.
  bool Valid() const { return skeleton != nullptr; }
  /// The animation state (an empty one before Initialize).
  AnimationState& State() { return *state; }
  /// The pose at the state's current times, worked out now (nullptr before Initialize).
  const Skeleton* Pose();
  /// Sorting order among the world sprites.
  int SortingOrder() const { return sortingOrder; }
  void SetSortingOrder(int order) { sortingOrder = order; }
  /// Switches skin (logged and ignored when the data has none of that name).
  void SetSkin(const std::string& name);
  /// The colour drawn in: color times the material's.
  Color DrawnColor() const;

  /// World sort key (sortingOrder).
  int WorldSortingOrder() const override { return sortingOrder; }
  /// Draws every visible attachment as a quad (nothing, and no posing, when the figure is off screen).
  void DrawWorld(RenderContext& rc) const override;
  /// Picture lookups this figure has made by path (tests, benchmarks).
  long long PictureLookups() const { return pictures.Lookups(); }

  /// Reads the fields listed above.
  void Read(const nlohmann::json& fields, ReadContext& ctx) override;
  /// Writes the skeleton, sort order and each track's animation for the developer dump.
  void Describe(nlohmann::json& out) const override;

 protected:
  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  // Poses the skeleton from the state: the only way the pose is read.
  void UpdatePose() const;
  // Whether any pose could show on the output, judged from the data's reach without posing.
  bool MayShow(const RenderContext& rc, const Affine& toWorld) const;

  int sortingOrder = 0;
  std::shared_ptr<const SkeletonData> data;
  std::unique_ptr<AnimationState> state;
  mutable std::unique_ptr<Skeleton> skeleton;
  mutable AttachmentPictures pictures;
};

}  // namespace engine
