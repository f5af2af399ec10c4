/*
 * The first instance to awake registers itself while none is registered.
 */
#include "mall/SceneBounds.h"

void SceneBounds::Awake() {
  if (!instance) instance = Self<SceneBounds>();
}
