/*
 * Compares the key strings built by PlayerPrefsKeys, some fixed keys and some defaults with
 * literal values. A plot key is built first and then passed to other builders as their prefix.
 * Stored values are found by the exact key text, so changing one letter would lose sight of a
 * value saved under the old key.
 */
#include "persistence/PlayerPrefsKeys.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using K = PlayerPrefsKeys;

TEST(PlayerPrefsKeysTest, ComposedKeys) {
  const std::string plot = K::PlotKey("Floor2", "Right");
  // PlotKey("Floor2", "Right") gives Floor2_Right, and FurnitureLevelKey then adds _1003.
  // BuildShopsKey and FurnitureSpriteKey put their fixed word first instead.
  const std::pair<std::string, std::string> cases[] = {
      {plot, "Floor2_Right"},
      {K::PlotKey("Floor1", "Left"), "Floor1_Left"},
      {K::PerHoursAddGoldsKey(plot), "Floor2_Right_perHoursAddGolds"},
      {K::ConstPriceNumKey(plot), "Floor2_Right_ConstPriceNum"},
      {K::ClerkNpcNumKey(plot), "Floor2_Right_ClerkNpcNum"},
      {K::CurCompletionDegreeKey(plot), "Floor2_Right_curCompletionDegree"},
      {K::CompletionDegreeTotalKey(plot), "Floor2_Right_completionDegreeTotal"},
      {K::FurnitureLevelKey(plot, "1003"), "Floor2_Right_1003"},
      {K::ShopDefaultMoneyKey("HotPotShop"), "HotPotShop_shopDefaultMoney"},
      {K::IsPlayAnimKey("MovieShop"), "MovieShop_isPlayAnim"},
      {K::BuildShopsKey("ToyShop"), "buildShops_ToyShop"},
      {K::FurnitureSpriteKey("sofa_2"), "furniture_sofa_2"},
  };
  for (const auto& [built, expected] : cases) EXPECT_EQ(built, expected);
}

TEST(PlayerPrefsKeysTest, KeysKeepTheGamesSpelling) {
  // EXPECT_STREQ compares the characters, where EXPECT_EQ on C strings would compare addresses.
  EXPECT_STREQ(K::SetBulidingTimes, "SetBulidingTimes");
  EXPECT_STREQ(K::tutorEnterGame_1, "tutorEnterGame_1");
  EXPECT_STREQ(K::ClickSpeedUp_fillAmount, "ClickSpeedUp_fillAmount");
  EXPECT_EQ(K::allMonetaryDefault, 5000);
  EXPECT_EQ(K::GameTime_HoursDefault, 6);
  EXPECT_FLOAT_EQ(K::music_onDefault, 0.5f);
}

}  // namespace
