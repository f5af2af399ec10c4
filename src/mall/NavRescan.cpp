#include "mall/NavRescan.h"

#include "platform/nav/NavGrid.h"

void RescanNavGrid() {
  if (engine::NavGrid* grid = engine::NavGrid::Active()) grid->Scan();
}

engine::Task<> RescanNavGridOnceGone(engine::Handle<engine::Node> node) {
  // Named first: g++ 12 destroys a capturing lambda twice inside a co_await expression.
  auto gone = engine::Until([node] { return !node; });
  co_await gone;
  RescanNavGrid();
}
