/*
 * Connects the overlay's root to its controller when the template is read, and to the main camera
 * on awake. Register makes it the shared instance.
 */
#include "people/GuidanceManager.h"

#include <nlohmann/json.hpp>

#include "platform/core/ReadContext.h"

void GuidanceManager::Read(const nlohmann::json& fields, engine::ReadContext& ctx) {
  if (auto* c = ctx.ComponentAt<::GuidanceController>(fields.value("GuidanceController", std::string())))
    GuidanceController = c->Self<::GuidanceController>();
  else
    ctx.Fail("GuidanceController", "must name a node with a GuidanceController");
}

void GuidanceManager::OnAwake() {
  if (engine::Camera* cam = engine::Camera::Main()) Camera = cam->Self<engine::Camera>();
}

GuidanceManager* GuidanceManager::Register(engine::Node* overlay) {
  auto* m = overlay ? overlay->GetComponent<GuidanceManager>() : nullptr;
  // A node without a manager leaves the instance registered before as it is.
  if (m) SetInstance(m);
  return m;
}
