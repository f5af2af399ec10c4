#pragma once
// The picture each slot of one figure shows, looked up by its resource path
// only when it changes: when the slot shows another attachment (a skin switch,
// an attachment key, new data), the size it is drawn at changes (a zoom), or
// another picture source is installed. Every other frame the figure draws the
// picture it kept, with no string built or compared.
#include <memory>
#include <string>
#include <vector>

namespace engine {

struct AttachmentData;
class Texture;
class TextureSource;

/// One figure's pictures, slot by slot.
class AttachmentPictures {
 public:
  /// The picture of attachment a in slot (drawn at about pxWidth x pxHeight, from folder + a's
  /// image), or nullptr when the source has none; looked up in source only when something changed.
  const Texture* Find(size_t slot, const AttachmentData& a, const std::string& folder, int pxWidth, int pxHeight,
                      TextureSource* source) {
    if (source == keptFrom && slot < slots.size()) {
      const Kept& k = slots[slot];
      if (k.attachment == &a && k.width == pxWidth && k.height == pxHeight) return k.texture.get();
    }
    return Change(slot, a, folder, pxWidth, pxHeight, source);
  }
  /// Forgets every kept picture (the figure was rebuilt or switched skin).
  void Forget();
  /// Lookups made in a source so far (tests, benchmarks).
  long long Lookups() const { return lookups; }

 private:
  // Find when something changed: looks the picture up and keeps it.
  const Texture* Change(size_t slot, const AttachmentData& a, const std::string& folder, int pxWidth, int pxHeight,
                        TextureSource* source);

  struct Kept {
    const AttachmentData* attachment = nullptr;
    int width = 0, height = 0;
    std::shared_ptr<Texture> texture;
  };
  std::vector<Kept> slots;
  TextureSource* keptFrom = nullptr;
  long long lookups = 0;
};

}  // namespace engine
