#pragma once
// Where drawing code gets pictures by resource path. The resources facility
// provides the real one (TextureCache) and installs it at start-up; the render
// facility only knows this interface, so it does not depend on resources.
#include <memory>
#include <string>

#include "platform/core/Math.h"

namespace engine {

class Texture;

/// Pictures by resource path, rasterised for the pixel size they are drawn at.
class TextureSource {
 public:
  virtual ~TextureSource() = default;
  /// The picture at path, good for drawing at about pxWidth x pxHeight; nullptr when it is missing.
  virtual std::shared_ptr<Texture> Find(const std::string& path, int pxWidth, int pxHeight) = 0;
  /// The picture's own size in pixels (an SVG's document size); false when it is missing.
  virtual bool NaturalSize(const std::string& path, Vec2& out) = 0;
  /// A frame has been drawn: pictures it did not use may go now to keep within a budget.
  virtual void FrameDrawn() {}

  /// The installed source, or nullptr.
  static TextureSource* Current();
  /// Installs the source used by sprites and images (nullptr uninstalls).
  static void Install(TextureSource* source);
};

}  // namespace engine
