#pragma once
// Reading a market layout: a skeleton file exported from the layout editor,
// of which only the picture folder and the default skin are used:
//   "skeleton": {"images": folder}, "skins": {"default": {slot: {attachment: {x, y, width, height, canClick}}}}
// Slots are taken in file order; the slot at position i of n draws at n + 7 - i,
// so the first slot is in front and the last gets 8. Numbers and the flag are read
// as text and parsed (12, 12.5 and "12.5" all read); an absent number is 0, an
// absent "canClick" is false with isDefault false.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "content/SkinsItem.h"

/// Parses layout files into placed pictures (positions as in the file).
class MarketLayout {
 public:
  /// Resource path of a shop's layout.
  static std::string PathFor(const std::string& name);
  /// Reads a whole layout. On success `imagePath` takes the layout's folder when it names one
  /// (otherwise it keeps its value, which every item takes) and `items` gets one item per
  /// attachment, localPostion still (pos_x, pos_y, 0). On failure nothing changes and `error` says why.
  static bool Read(std::string_view text, std::string& imagePath, std::vector<std::shared_ptr<SkinsItem>>& items,
                   std::string& error);
};
