/*
 * Prepares the skeleton figure on the controller's node and passes its completion events to a
 * virtual hook. Read takes the material and skeleton data from the template fields; InitAnim gives
 * the figure its skeleton, rebuilds it and fills mySkg. DoAnimation does nothing while mySkg is
 * empty.
 */
#include "people/SkeletonAnimController.h"

#include <nlohmann/json.hpp>

#include "platform/anim/SkeletonData.h"
#include "platform/core/Node.h"
#include "platform/core/ReadContext.h"
#include "platform/log/Log.h"
#include "platform/render/Material.h"

engine::SkeletonAnimation* SkeletonAnimController::OwnFigure() {
  engine::Node* n = GetNode();
  auto* fig = n ? n->GetComponent<engine::SkeletonAnimation>() : nullptr;
  if (!fig) engine::Log::Error("SkeletonAnimController on '" + (n ? n->Path() : std::string()) + "': no figure");
  return fig;
}

void SkeletonAnimController::RouteCompletions(engine::SkeletonAnimation& figure) {
  // The callback holds a handle instead of a plain pointer, so a completion that comes after the
  // controller is gone is dropped.
  auto self = Self<SkeletonAnimController>();
  figure.State().OnComplete([self](engine::TrackEntry& e) {
    if (auto* c = self.Get()) c->AnimComplete(e);
  });
}

void SkeletonAnimController::InitAnim(const std::string& path) {
  engine::SkeletonAnimation* fig = OwnFigure();
  if (!fig) return;
  mySkg = fig->Self<engine::SkeletonAnimation>();
  // If no data comes back for path, sda and the figure's data stay unchanged, and the rebuild
  // still runs.
  if (auto data = engine::SkeletonData::Shared(path)) {
    sda = data;
    fig->SetSkeletonData(data);
  }
  if (material) fig->material = material;
  fig->Initialize(true);
  RouteCompletions(*fig);
}

void SkeletonAnimController::DoAnimation(int /*trackIndex*/, const std::string& animName, bool loop, float /*delay*/) {
  if (auto* fig = mySkg.Get()) fig->State().SetAnimation(0, animName, loop);
}

void SkeletonAnimController::AnimComplete(engine::TrackEntry& /*entry*/) {}

void SkeletonAnimController::Read(const nlohmann::json& fields, engine::ReadContext& ctx) {
  std::string materialName, data;
  ctx.Get(fields, "material", materialName);
  // An empty name leaves the current material in place.
  if (!materialName.empty()) material = engine::Material::Named(materialName);
  ctx.Get(fields, "sda", data);
  if (!data.empty()) sda = engine::SkeletonData::Shared(data);
}
