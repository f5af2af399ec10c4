/*
 * Slow path behind the inline Find: a slot whose attachment address or pixel size no longer
 * matches asks the source again. The answer is kept even when null, so a missing picture is not
 * searched for again every frame.
 */
#include "platform/anim/AttachmentPictures.h"

#include "platform/anim/SkeletonData.h"
#include "platform/render/Texture.h"
#include "platform/render/TextureSource.h"

namespace engine {

namespace {

std::string ImagePath(const std::string& folder, const std::string& image) {
  // Folder "a" or "a/" with image "b" gives "a/b"; an empty folder gives "b".
  if (folder.empty() || folder.back() == '/') return folder + image;
  return folder + "/" + image;
}

}  // namespace

const Texture* AttachmentPictures::Change(size_t slot, const AttachmentData& a, const std::string& folder, int pxWidth,
                                          int pxHeight, TextureSource* source) {
  if (source != keptFrom) {
    Forget();
    // Set after Forget, which resets keptFrom to nullptr.
    keptFrom = source;
  }
  if (!source || a.image.empty()) return nullptr;
  if (slot >= slots.size()) slots.resize(slot + 1);
  Kept& k = slots[slot];
  if (k.attachment != &a || k.width != pxWidth || k.height != pxHeight) {
    k.texture = source->Find(ImagePath(folder, a.image), pxWidth, pxHeight);
    k.attachment = &a;
    k.width = pxWidth;
    k.height = pxHeight;
    ++lookups;
  }
  return k.texture.get();
}

void AttachmentPictures::Forget() {
  slots.clear();
  keptFrom = nullptr;
}

}  // namespace engine
