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
                      TextureSource* source);
  /// Forgets every kept picture (the figure was rebuilt or switched skin).
  void Forget();
  /// Lookups made in a source so far (tests, benchmarks).
  long long Lookups() const { return lookups; }

 private:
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
