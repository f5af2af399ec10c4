#pragma once
// Which shop kinds the recruit list offers for a plot: the small kinds for a
// half-floor plot, the big kinds for a whole floor, in sheet order, leaving out
// every kind already in the building. A kind is in the building once its
// construction has ended ("buildShops_" + key) and also while it stands on any
// plot (the plot key holds it from purchase on), so one kind never stands twice.
#include <string>
#include <vector>

#include "game/FloorPosType.h"

class ShopsMgr;
namespace engine {
class PrefStore;
}

/// The recruit list's rule, kept apart from the panel so it reads as a table.
namespace RecruitList {
/// The clerk figure an entry shows for a plot side (2 for a half floor, 4 for a whole one, else 0).
int ClerkFigure(FloorPosType pos);
/// Whether the kind named key is on a plot or finished in the building.
bool InBuilding(const std::string& key, const engine::PrefStore& store);
/// The shop keys to list for a plot side, in sheet order.
std::vector<std::string> KindsFor(FloorPosType pos, const ShopsMgr& shops, const engine::PrefStore& store);
}  // namespace RecruitList
