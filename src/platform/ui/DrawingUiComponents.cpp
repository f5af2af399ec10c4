/*
 * Start-up wiring for the drawn UI: registers its component types by name, hooks canvas drawing
 * into the frame and hands the shared texture cache to the render side.
 */
#include "platform/ui/DrawingUiComponents.h"

#include "platform/core/ComponentRegistry.h"
#include "platform/render/TextureSource.h"
#include "platform/resources/TextureCache.h"
#include "platform/ui/ApertureImage.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasRenderer.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace engine {

void RegisterDrawingUiComponents() {
  // The strings are separate from the C++ names, so renaming a class does not change its
  // registered name.
  ComponentRegistry::Register<RectTransform>("RectTransform");
  ComponentRegistry::Register<Canvas>("Canvas");
  ComponentRegistry::Register<Image>("Image");
  ComponentRegistry::Register<Text>("Text");
  ComponentRegistry::Register<ApertureImage>("ApertureImage");
  CanvasRenderer::Install();
  // Sprites live in the render facility, which cannot reach the cache itself.
  TextureSource::Install(&TextureCache::Shared());
}

}  // namespace engine
