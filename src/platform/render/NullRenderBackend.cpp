/*
 * Hands back the Screen's own size, so a renderer comparing the two finds nothing to resize.
 */
#include "platform/render/NullRenderBackend.h"

#include "platform/render/Screen.h"

namespace engine {

PixelSize NullRenderBackend::OutputSize() const {
  return {Screen::Width(), Screen::Height()};
}

}  // namespace engine
