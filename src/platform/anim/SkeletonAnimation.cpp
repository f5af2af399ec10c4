#include "platform/anim/SkeletonAnimation.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/Affine.h"
#include "platform/core/Node.h"
#include "platform/core/ReadContext.h"
#include "platform/core/Time.h"
#include "platform/log/Log.h"
#include "platform/render/Material.h"
#include "platform/render/RenderContext.h"
#include "platform/render/Texture.h"
#include "platform/render/TextureSource.h"

namespace engine {

namespace {

// Tints combine by component, alpha included: two alphas of 0.5 give 0.25.
Color Multiply(Color p, Color q) {
  return {p.r * q.r, p.g * q.g, p.b * q.b, p.a * q.a};
}

}  // namespace

SkeletonAnimation::SkeletonAnimation() : state(std::make_unique<AnimationState>()) {}

SkeletonAnimation::~SkeletonAnimation() = default;

bool SkeletonAnimation::SetSkeletonData(std::shared_ptr<const SkeletonData> d) {
  if (!d) {
    Log::Error("SkeletonAnimation on '" + (GetNode() ? GetNode()->Path() : std::string()) + "': no skeleton data");
    return false;
  }
  data = std::move(d);
  pictures.Forget();
  return true;
}

void SkeletonAnimation::Initialize(bool overwrite) {
  if (!data && !skeletonPath.empty()) data = SkeletonData::Shared(skeletonPath);
  if (!data) return;
  if (skeleton && !overwrite && &skeleton->Data() == data.get()) return;
  skeleton = std::make_unique<Skeleton>(data);
  // New data may reuse the old data's memory: nothing kept for the old attachments may be matched.
  pictures.Forget();
  if (!initialSkinName.empty() && initialSkinName != "default" && !skeleton->SetSkin(initialSkinName))
    Log::Error("Skeleton " + data->origin + ": no skin \"" + initialSkinName + "\"");
  // The same state object carries on, so a reference to it stays good; what it played and who listened go.
  state->SetData(data);
  state->ClearHandlers();
  if (!animationName.empty()) state->SetAnimation(0, animationName, loop);
}

const Skeleton* SkeletonAnimation::Pose() {
  if (!skeleton) return nullptr;
  UpdatePose();
  return skeleton.get();
}

// Apply writes local bone values, so the world transforms have to be computed after it. The method
// can be const because it changes the objects behind the pointers, not the pointers.
void SkeletonAnimation::UpdatePose() const {
  if (!skeleton) return;
  state->Apply(*skeleton);
  skeleton->UpdateWorldTransforms();
}

// Before there is a skeleton, the name is kept for Initialize. Afterwards initialSkinName is left
// unchanged, so a later rebuild returns to that skin.
void SkeletonAnimation::SetSkin(const std::string& name) {
  if (!skeleton) {
    initialSkinName = name;
    return;
  }
  if (!skeleton->SetSkin(name)) Log::Error("Skeleton " + data->origin + ": no skin \"" + name + "\"");
}

Color SkeletonAnimation::DrawnColor() const {
  return material ? material->Apply(color) : color;
}

void SkeletonAnimation::Awake() {
  Initialize(false);
}

void SkeletonAnimation::Update() {
  if (!skeleton) return;
  // Nothing is touched after the call: a handler may destroy this figure while the state reports.
  state->Update(Time::deltaTime() * timeScale);
}

void SkeletonAnimation::OnDestroy() {
  // A destroyed figure says nothing more, also not what the step that destroyed it has still to
  // report: its entries end (so they report nothing) and its listeners go.
  state->ClearTracks();
  state->ClearHandlers();
}

bool SkeletonAnimation::MayShow(const RenderContext& rc, const Affine& m) const {
  const float r = skeleton->Data().reach;
  // The square of the reach about the origin, through the node's transform.
  const float ex = r * (std::fabs(m.a) + std::fabs(m.c)), ey = r * (std::fabs(m.b) + std::fabs(m.d));
  if (!std::isfinite(ex) || !std::isfinite(ey) || !std::isfinite(m.tx) || !std::isfinite(m.ty)) return true;
  const Rect px = rc.WorldToScreen({m.tx - ex, m.ty - ey, 2 * ex, 2 * ey});
  const PixelSize out = rc.Backend().OutputSize();
  return px.x <= static_cast<float>(out.width) && px.y <= static_cast<float>(out.height) && px.x + px.w >= 0 &&
         px.y + px.h >= 0;
}

void SkeletonAnimation::DrawWorld(RenderContext& rc) const {
  Node* n = GetNode();
  if (!skeleton || !n) return;
  Color tint = DrawnColor();
  if (tint.a <= 0) return;
  const Affine toWorld = n->WorldMatrix();
  if (!MayShow(rc, toWorld)) return;
  UpdatePose();
  const SkeletonData& d = skeleton->Data();
  const size_t slotCount = skeleton->slots.size();

  // Corners of every shown attachment in the world; the figure is skipped whole when off screen,
  // before any picture is looked up.
  static thread_local std::vector<Vertex> corners;
  corners.resize(slotCount * 4);
  size_t shown = 0;
  float minX = 1e30f, minY = 1e30f, maxX = -1e30f, maxY = -1e30f;
  for (size_t i = 0; i < slotCount; ++i) {
    if (!skeleton->slots[i].attachment) continue;
    Vec2 q[4];
    skeleton->AttachmentCorners(static_cast<int>(i), q);
    static constexpr Vec2 kUv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    for (int k = 0; k < 4; ++k) {
      const Vec2 p = toWorld.TransformPoint(q[k]);
      minX = std::min(minX, p.x);
      minY = std::min(minY, p.y);
      maxX = std::max(maxX, p.x);
      maxY = std::max(maxY, p.y);
      corners[shown * 4 + static_cast<size_t>(k)] = {p, {}, kUv[k]};
    }
    ++shown;
  }
  if (shown == 0) return;
  Rect px = rc.WorldToScreen({minX, minY, maxX - minX, maxY - minY});
  PixelSize out = rc.Backend().OutputSize();
  if (px.x > static_cast<float>(out.width) || px.y > static_cast<float>(out.height) || px.x + px.w < 0 ||
      px.y + px.h < 0)
    return;

  TextureSource* src = rc.Textures();
  static const std::vector<int> quadIndices{0, 1, 2, 0, 2, 3};
  static thread_local std::vector<Vertex> quad(4);
  size_t q = 0;
  for (size_t i = 0; i < slotCount; ++i) {
    const SlotPose& slot = skeleton->slots[i];
    const AttachmentData* a = slot.attachment;
    if (!a) continue;
    Color c = Multiply(Multiply(tint, slot.color), a->color);
    for (int k = 0; k < 4; ++k) {
      quad[static_cast<size_t>(k)] = corners[q * 4 + static_cast<size_t>(k)];
      quad[static_cast<size_t>(k)].color = c;
    }
    ++q;
    if (c.a <= 0) continue;
    // Rasterised for the size it shows at. A limb turning does not change its size, only the rounding
    // of its corners: a hundredth of a pixel over a whole number is not another pixel (nor another lookup).
    const Vec2 across = quad[1].position - quad[0].position, up = quad[3].position - quad[0].position;
    const float w = std::sqrt(across.x * across.x + across.y * across.y);
    const float h = std::sqrt(up.x * up.x + up.y * up.y);
    int pw = std::clamp(static_cast<int>(std::ceil(w * rc.WorldScale() - 0.01f)), 1, 4096);
    int ph = std::clamp(static_cast<int>(std::ceil(h * rc.WorldScale() - 0.01f)), 1, 4096);
    const Texture* tex = pictures.Find(i, *a, d.imagesPath, pw, ph, src);
    // A missing picture draws nothing rather than a flat block.
    if (!tex) continue;
    rc.DrawGeometryWorld(tex, quad, quadIndices);
  }
}

void SkeletonAnimation::Read(const nlohmann::json& fields, ReadContext& ctx) {
  ctx.Get(fields, "skeleton", skeletonPath);
  ctx.Get(fields, "initialSkinName", initialSkinName);
  ctx.Get(fields, "animationName", animationName);
  ctx.Get(fields, "loop", loop);
  ctx.Get(fields, "sortingOrder", sortingOrder);
  ctx.Get(fields, "color", color);
  ctx.Get(fields, "timeScale", timeScale);
  // Zero is accepted and pauses the figure; negative or non-finite values fall back to normal
  // speed.
  if (!std::isfinite(timeScale) || timeScale < 0) timeScale = 1;
  std::string materialName;
  ctx.Get(fields, "material", materialName);
  // An empty name leaves the current material in place.
  if (!materialName.empty()) material = Material::Named(materialName);
}

void SkeletonAnimation::Describe(nlohmann::json& out) const {
  out["skeleton"] = data ? data->origin : skeletonPath;
  out["sortingOrder"] = sortingOrder;
  if (material) out["material"] = material->name;
  nlohmann::json tracks = nlohmann::json::array();
  for (int i = 0; i < state->TrackCount(); ++i) {
    TrackEntry* e = state->GetCurrent(i);
    // An idle track is written as null, so a position in the array still equals the track number.
    tracks.push_back(e ? nlohmann::json(e->animationName) : nlohmann::json(nullptr));
  }
  out["tracks"] = tracks;
}

}  // namespace engine
