// Templates and scenes, with the engine's drawing, input and render components
// registered: checked, read field by field, and instantiated when sound.
#include "FuzzTargets.h"
#include "platform/core/Template.h"
#include "platform/core/World.h"
#include "platform/render/RenderComponents.h"
#include "platform/ui/DrawingUiComponents.h"
#include "platform/ui/InteractiveUiComponents.h"

namespace fuzz {

int Template(const uint8_t* data, size_t size) {
  Quiet();
  static bool registered = [] {
    engine::RegisterRenderComponents();
    engine::RegisterDrawingUiComponents();
    engine::RegisterInteractiveUiComponents();
    return true;
  }();
  (void)registered;
  engine::World::Get().Reset();
  std::string error;
  auto t = engine::Template::FromText(Text(data, size), "Prefabs/Fuzz.json", &error);
  if (!t) {
    FUZZ_CHECK(StartsWith(error, "Prefabs/Fuzz.json: "));
    return 0;
  }
  const std::string dry = t->DryRun();
  if (!dry.empty()) FUZZ_CHECK(StartsWith(dry, "Prefabs/Fuzz.json: "));
  if (dry.empty() && t->Validate().empty()) {
    engine::Node* n = t->Instantiate(nullptr, &error);
    // A scene file is refused as a template; anything else that dry-ran builds one whole tree.
    if (n)
      FUZZ_CHECK(engine::World::Get().Roots().size() == 1);
    else
      FUZZ_CHECK(engine::World::Get().Roots().empty() && !error.empty());
  }
  engine::World::Get().Reset();
  return 0;
}

}  // namespace fuzz

FUZZ_ENTRY(Template)
