/*
 * Loads the pass-through area; highLightArea aliases the base's passArea, so filling it configures
 * the inherited filter.
 */
#include "people/ModifyBlockRaycast.h"

#include <nlohmann/json.hpp>

#include "platform/core/ReadContext.h"

void ModifyBlockRaycast::Read(const nlohmann::json& fields, engine::ReadContext& ctx) {
  ctx.GetNode(fields, "highLightArea", highLightArea);
  if (!highLightArea) ctx.Fail("highLightArea", "must name the hole's node");
}
