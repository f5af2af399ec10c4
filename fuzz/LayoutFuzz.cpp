// The market layout files (the skeleton format's skins and attachments).
#include <cmath>

#include "FuzzTargets.h"
#include "content/MarketLayout.h"

namespace fuzz {

int Layout(const uint8_t* data, size_t size) {
  Quiet();
  std::string folder = "images/Before/";
  std::string error;
  std::vector<std::shared_ptr<SkinsItem>> items;
  if (!MarketLayout::Read(Text(data, size), folder, items, error)) {
    // A refused layout adds nothing and keeps the caller's folder.
    FUZZ_CHECK(items.empty());
    FUZZ_CHECK(folder == "images/Before/");
    FUZZ_CHECK(!error.empty());
    return 0;
  }
  for (const auto& item : items) {
    FUZZ_CHECK(item != nullptr);
    FUZZ_CHECK(std::isfinite(item->pos_x) && std::isfinite(item->pos_y));
    FUZZ_CHECK(std::isfinite(item->width) && std::isfinite(item->height));
  }
  return 0;
}

}  // namespace fuzz

FUZZ_ENTRY(Layout)
