/*
 * Writes a save with a shop on all nine plots, and checks that a running game shows such a tower.
 * Both halves lean on kTower: its rows are what gets stored, and its length is the number of plots
 * the check expects.
 */
#include "app/FullTowerSave.h"

#include <iterator>

#include "content/MarketMgr.h"
#include "game/EnumText.h"
#include "game/ShopsTypeEnum.h"
#include "mall/CreateCurArea.h"
#include "mall/CreateHomeScene.h"
#include "mall/SetShopsOrder.h"
#include "persistence/PlayerPrefsKeys.h"
#include "platform/store/Files.h"
#include "platform/store/PrefStore.h"
#include "shell/UIManager.h"

namespace {

// floor and side go into PlotKey as text, so another spelling would write a different key.
struct Plot {
  const char* floor;
  const char* side;
  ShopsTypeEnum kind;
};
// The nine plots in unlock order, each with a kind that fits it.
constexpr Plot kTower[] = {
    {"Floor1", "Left", ShopsTypeEnum::HotPotShop},  {"Floor1", "Right", ShopsTypeEnum::ShoppingShop},
    {"Floor2", "Left", ShopsTypeEnum::MilkTeaShop}, {"Floor2", "Right", ShopsTypeEnum::CoutureShop},
    {"Floor3", "Left", ShopsTypeEnum::ToyShop},     {"Floor3", "Right", ShopsTypeEnum::PetShop},
    {"Floor4", "All", ShopsTypeEnum::GymShop},      {"Floor5", "All", ShopsTypeEnum::KtvShop},
    {"Floor6", "All", ShopsTypeEnum::MovieShop},
};

}  // namespace

void SeedFullTowerSave(const std::string& dataDir) {
  engine::PrefStore prefs;
  prefs.Open(engine::Files::Join(dataDir, "prefs.db"));
  prefs.SetInt(PlayerPrefsKeys::completedAction, 1);
  prefs.SetInt(PlayerPrefsKeys::tutorEnterGame, 1);
  prefs.SetInt(PlayerPrefsKeys::tutorEnterGame_1, 1);
  // This 9 is the number of rows in kTower, written by hand; change them together.
  prefs.SetInt(PlayerPrefsKeys::CurAreaUnlock, 9);
  for (const Plot& p : kTower) {
    std::string shop = ToString(p.kind);
    // The kind is stored as a number under its plot, while the next two keys depend on the shop's
    // name alone, so two rows of one kind would share them.
    prefs.SetInt(PlayerPrefsKeys::PlotKey(p.floor, p.side), static_cast<int>(p.kind));
    prefs.SetInt(PlayerPrefsKeys::IsPlayAnimKey(shop), 1);
    prefs.SetString(PlayerPrefsKeys::BuildShopsKey(shop), shop);
  }
  prefs.Save();
  prefs.Close();
}

// Returns the first failed check as text, or an empty string when all pass.
std::string CheckFullTowerRunning() {
  auto* market = MarketMgr::Instance();
  if (!market || !market->homeLoadFinished) return "the market layouts did not load";
  auto* home = CreateHomeScene::Instance();
  if (!home || home->curArea.size() != std::size(kTower)) return "the tower has no nine plots";
  for (size_t i = 0; i < home->curArea.size(); ++i) {
    CreateCurArea* plot = home->curArea[i].Get();
    if (!plot || !plot->_setShopsOrder.Get()) return "plot " + std::to_string(i) + " holds no built shop";
  }
  auto panels = UIManager::Instance().StackNames();
  // The top panel is the last name; empty() is tested first because back() on an empty vector is
  // undefined.
  if (panels.empty() || panels.back() != "MainMenu") return "the main-menu HUD is not on top";
  return {};
}
