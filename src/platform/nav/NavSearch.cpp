#include "platform/nav/NavSearch.h"

namespace engine {

bool NavSearch::Run(const uint8_t*, int, int, int, int, std::vector<int32_t>& cells) {
  cells.clear();  // TODO: A*
  return false;
}

}  // namespace engine
