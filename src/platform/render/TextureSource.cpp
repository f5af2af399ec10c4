/*
 * Holds one process-wide pointer without owning it, so a source must stay alive while installed.
 */
#include "platform/render/TextureSource.h"

namespace engine {

namespace {
TextureSource* installed = nullptr;
}  // namespace

TextureSource* TextureSource::Current() {
  return installed;
}

void TextureSource::Install(TextureSource* source) {
  installed = source;
}

}  // namespace engine
