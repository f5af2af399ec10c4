/*
 * Looks keys up through DictionaryExtension::TryGet in ordered and hashed maps: a present key
 * gives its stored value, an absent one the mapped type's default, such as 0 or a null pointer.
 */
#include "persistence/DictionaryExtension.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <unordered_map>

namespace {

TEST(DictionaryExtensionTest, PresentKeyGivesItsValue) {
  const std::map<std::string, int> levels{{"HotPotShop", 3}, {"MovieShop", 0}};
  EXPECT_EQ(DictionaryExtension::TryGet(levels, "HotPotShop"), 3);
  // A stored 0 equals the default for an absent key, so the result alone doesn't tell the two
  // apart.
  EXPECT_EQ(DictionaryExtension::TryGet(levels, std::string("MovieShop")), 0);
  const std::unordered_map<int, std::string> names{{1, "one"}};
  EXPECT_EQ(DictionaryExtension::TryGet(names, 1), "one");
}

TEST(DictionaryExtensionTest, AbsentKeyGivesTheDefaultAndAddsNothing) {
  const std::map<std::string, int> levels{{"HotPotShop", 3}};
  EXPECT_EQ(DictionaryExtension::TryGet(levels, "ToyShop"), 0);
  std::unordered_map<std::string, std::shared_ptr<int>> panels;
  panels["MainMenuPanel"] = std::make_shared<int>(5);
  EXPECT_EQ(DictionaryExtension::TryGet(panels, "SettingPanel"), nullptr);
  EXPECT_EQ(*DictionaryExtension::TryGet(panels, "MainMenuPanel"), 5);
  // A lookup through operator[] would have inserted SettingPanel and made this 2.
  EXPECT_EQ(panels.size(), 1u);
}

}  // namespace
