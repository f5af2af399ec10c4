/*
 * Decides which shop kinds can still be offered for a plot. KindsFor picks the small or the big
 * list by plot side and drops each key that InBuilding finds in the store. Nothing is cached, so a
 * purchase counts from the next call on.
 */
#include "ui/recruit/RecruitList.h"

#include "content/ShopsMgr.h"
#include "game/FloorInfoType.h"
#include "game/ShopsTypeEnum.h"
#include "persistence/PlayerPrefsKeys.h"
#include "platform/store/PrefStore.h"

namespace RecruitList {

int ClerkFigure(FloorPosType pos) {
  switch (pos) {
    case FloorPosType::Left:
    case FloorPosType::Right:
      return 2;
    case FloorPosType::All:
      return 4;
    default:
      return 0;
  }
}

bool InBuilding(const std::string& key, const engine::PrefStore& store) {
  if (store.HasKey(PlayerPrefsKeys::BuildShopsKey(key))) return true;
  auto kind = ParseShopsTypeEnum(key);
  // A key that names no kind counts as absent, so KindsFor still lists it.
  if (!kind || *kind == ShopsTypeEnum::None) return false;
  const int value = static_cast<int>(*kind);
  // Both loops start at 1 and so skip the first name of each enumeration.
  for (size_t f = 1; f < EnumNames<FloorInfoType>::names.size(); ++f)
    for (size_t p = 1; p < EnumNames<FloorPosType>::names.size(); ++p) {
      std::string plot =
          PlayerPrefsKeys::PlotKey(EnumNames<FloorInfoType>::names[f], EnumNames<FloorPosType>::names[p]);
      if (store.GetInt(plot, PlayerPrefsKeys::plotKeyDefault) == value) return true;
    }
  return false;
}

std::vector<std::string> KindsFor(FloorPosType pos, const ShopsMgr& shops, const engine::PrefStore& store) {
  const std::vector<std::string>* list = nullptr;
  if (pos == FloorPosType::Left || pos == FloorPosType::Right)
    list = &shops.smallShops;
  else if (pos == FloorPosType::All)
    list = &shops.bigShops;
  std::vector<std::string> out;
  if (!list) return out;
  for (const std::string& key : *list)
    if (!InBuilding(key, store)) out.push_back(key);
  return out;
}

}  // namespace RecruitList
