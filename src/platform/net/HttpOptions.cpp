/*
 * Holds the one changeable set of default options, built on first use.
 */
#include "platform/net/HttpOptions.h"

namespace engine {

HttpOptions& HttpOptions::Defaults() {
  static HttpOptions defaults;
  return defaults;
}

}  // namespace engine
