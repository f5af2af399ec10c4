/*
 * Writes a finished save straight into the preference store, without running the game. It opens
 * the store in the given folder, sets the intro and tutorial flags, then fills in the keys of each
 * plot in the table, and finally saves and closes. It uses the shared store, so call it before a
 * game is started on that folder.
 */
#include "support/FullTower.h"

#include "game/EnumText.h"
#include "game/ShopsTypeEnum.h"
#include "persistence/PlayerPrefsKeys.h"
#include "platform/store/PrefStore.h"

namespace {

struct Plot {
  const char* floor;
  const char* side;
  ShopsTypeEnum kind;
};
// The nine plots in unlock order.
constexpr Plot kTower[] = {
    {"Floor1", "Left", ShopsTypeEnum::HotPotShop},  {"Floor1", "Right", ShopsTypeEnum::ShoppingShop},
    {"Floor2", "Left", ShopsTypeEnum::MilkTeaShop}, {"Floor2", "Right", ShopsTypeEnum::CoutureShop},
    {"Floor3", "Left", ShopsTypeEnum::ToyShop},     {"Floor3", "Right", ShopsTypeEnum::PetShop},
    {"Floor4", "All", ShopsTypeEnum::GymShop},      {"Floor5", "All", ShopsTypeEnum::KtvShop},
    {"Floor6", "All", ShopsTypeEnum::MovieShop},
};

}  // namespace

void SeedFullTower(const std::filesystem::path& dataDir) {
  auto& prefs = engine::PrefStore::Shared();
  prefs.Open((dataDir / "prefs.db").string());
  prefs.SetInt(PlayerPrefsKeys::completedAction, 1);
  prefs.SetInt(PlayerPrefsKeys::tutorEnterGame, 1);
  prefs.SetInt(PlayerPrefsKeys::tutorEnterGame_1, 1);
  // Matches the nine rows of kTower; change both together.
  prefs.SetInt(PlayerPrefsKeys::CurAreaUnlock, 9);
  for (const Plot& p : kTower) {
    std::string shop = ToString(p.kind);
    std::string plot = PlayerPrefsKeys::PlotKey(p.floor, p.side);
    // The plot's key holds the shop kind as a number, while the build key below is made from the
    // shop's name and holds that name.
    prefs.SetInt(plot, static_cast<int>(p.kind));
    prefs.SetInt(PlayerPrefsKeys::IsPlayAnimKey(shop), 1);
    prefs.SetString(PlayerPrefsKeys::BuildShopsKey(shop), shop);
    prefs.SetInt(PlayerPrefsKeys::PerHoursAddGoldsKey(plot), 10);
    prefs.SetInt(PlayerPrefsKeys::ConstPriceNumKey(plot), 5);
  }
  prefs.Save();
  prefs.Close();
}
