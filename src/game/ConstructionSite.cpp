/*
 * Holds one non-owning site pointer beside a handle to its owner, and gives the pointer out only
 * while that owner is alive.
 */
#include "game/ConstructionSite.h"

namespace {
struct Registered {
  engine::Handle<engine::Component> owner;
  ConstructionSite* site = nullptr;
};
Registered& Slot() {
  static Registered slot;
  return slot;
}
}  // namespace

ConstructionSite* ConstructionSite::Current() {
  return Slot().owner ? Slot().site : nullptr;
}

void ConstructionSite::SetCurrent(engine::Component* owner, ConstructionSite* site) {
  // Either null empties the slot, so a site is never kept without an owner.
  if (!owner || !site) {
    Slot() = {};
    return;
  }
  Slot() = {owner->Self<engine::Component>(), site};
}
