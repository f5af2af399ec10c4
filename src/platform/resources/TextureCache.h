#pragma once
// Pictures by resource path: "images/splash/background" is
// Resources/images/splash/background.svg, or .png when there is no SVG.
// SVGs are rasterised at the size they are drawn, in scale steps of the square
// root of two, so a picture drawn bigger is rasterised again and one drawn at
// about the same size reuses what is cached; an SVG is rasterised when a
// renderer first asks for its pixels, and a renderer that has its own copy lets
// the CPU pixels go (they are made again when asked for). PNGs are decoded once. A missing
// or broken picture logs one error naming the path and then draws nothing.
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>

#include "platform/render/TextureSource.h"

namespace engine {

/// The process-wide picture cache.
class TextureCache : public TextureSource {
 public:
  /// The shared cache.
  static TextureCache& Shared();

  /// The picture at path for drawing at about pxWidth x pxHeight pixels; nullptr when missing.
  std::shared_ptr<Texture> Find(const std::string& path, int pxWidth, int pxHeight) override;
  /// The picture's own size in pixels (an SVG's document size); false when missing.
  bool NaturalSize(const std::string& path, Vec2& out) override;
  /// Forgets every picture and every missing-path note.
  void Clear();
  /// Keeps the cached pixels under this many bytes by dropping the least recently used (48 MB by
  /// default, sized for a phone); the pictures the frame being drawn and the one before it use stay,
  /// whatever they weigh, so a view that needs more is not rasterised again every frame.
  void SetBudgetBytes(std::size_t bytes) { budget = bytes; }
  /// The default budget.
  static constexpr std::size_t kDefaultBudget = 48u << 20;
  /// A frame has been drawn: what it did not use may go now, down to the budget.
  void FrameDrawn() override;
  /// Bytes of pixels cached now.
  std::size_t Bytes() const { return bytes; }
  /// Number of rasterisations cached now.
  int Count() const { return static_cast<int>(entries.size()); }

  /// The scale step for a wanted scale: steps are powers of the square root of two, rounded up.
  static int ScaleStep(float scale);
  /// The scale a step stands for.
  static float StepScale(int step);
  /// The largest side a rasterisation may have.
  static constexpr int kMaxSide = 4096;

 private:
  struct Source {
    std::string file;
    bool svg = false;
    bool missing = false;
    Vec2 natural;
    std::shared_ptr<const std::string> svgText;  // shared with the pictures that remake from it
  };
  struct Entry {
    std::shared_ptr<Texture> texture;
    std::uint64_t lastUse = 0;
    std::uint64_t lastFrame = 0;  // the frame that last used it
    std::size_t bytes = 0;
  };
  Source& Resolve(const std::string& path);
  std::shared_ptr<Texture> Rasterise(const std::string& path, Source& src, int step);
  std::shared_ptr<Texture> Store(const std::string& path, int step, std::shared_ptr<Texture> tex);
  Entry* Lookup(const std::string& path, int step);
  void Evict(const Entry* keep);

  std::unordered_map<std::string, Source> sources;
  std::map<std::pair<std::string, int>, Entry> entries;
  std::size_t bytes = 0;
  std::size_t budget = kDefaultBudget;
  std::uint64_t useClock = 0;
  std::uint64_t frame = 1;         // the frame being drawn
  std::size_t freedSinceTrim = 0;  // bytes of pictures dropped since memory was last given back
  static constexpr std::size_t kTrimEvery = 16u << 20;
};

}  // namespace engine
