/*
 * Checks that enumerators and their names convert both ways, through ToString and the parse
 * functions. ExpectNames does the shared work: a test hands it the names in value order and a
 * parse function, and it walks the values up from 0, then tries one value past the end and texts
 * that must not parse. Two local enumerations, one with a name table and one without, show what
 * the table switches on.
 */
#include "game/EnumText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ads/RewardType.h"
#include "ads/VideoPlayingStatus.h"
#include "game/FloorInfoType.h"
#include "game/FloorPosType.h"
#include "game/NPCType.h"
#include "game/ShopsTypeEnum.h"

// A table of its own, as any later enumeration would write it.
enum class Lamp { Off, On, Blinking };
enum class Unnamed { A };
// The position in the array is the enumerator's value, so names must follow declaration order:
// Blinking is 2 and reads names[2].
template <>
struct EnumNames<Lamp> {
  static constexpr std::array<std::string_view, 3> names = {"Off", "On", "Blinking"};
};

namespace {

// Every enumerator's name and value, as the preference keys and texts use them.
template <class E, class P>
void ExpectNames(const std::vector<std::string>& names, P parse) {
  for (size_t i = 0; i < names.size(); ++i) {
    E e = static_cast<E>(i);
    EXPECT_EQ(ToString(e), names[i]);
    auto back = parse(names[i]);
    // Stops here on a failed parse, because the next check dereferences back.
    ASSERT_TRUE(back.has_value()) << names[i];
    EXPECT_EQ(static_cast<int>(*back), static_cast<int>(i)) << names[i];
  }
  // The first value past the table has no name and comes out as its number: FloorPosType has 4
  // names, so value 4 gives "4".
  EXPECT_EQ(ToString(static_cast<E>(names.size())), std::to_string(names.size()));
  EXPECT_FALSE(parse("").has_value());
  EXPECT_FALSE(parse("1").has_value());
}

TEST(EnumTextTest, ShopsTypeEnum) {
  ExpectNames<ShopsTypeEnum>({"None", "HotPotShop", "ShoppingShop", "MilkTeaShop", "CoutureShop", "ToyShop", "PetShop",
                              "GymShop", "KtvShop", "MovieShop"},
                             ParseShopsTypeEnum);
  // Matching is case-sensitive.
  EXPECT_FALSE(ParseShopsTypeEnum("hotpotshop").has_value());
}

TEST(EnumTextTest, FloorInfoType) {
  ExpectNames<FloorInfoType>({"None", "Floor1", "Floor2", "Floor3", "Floor4", "Floor5", "Floor6"}, ParseFloorInfoType);
}

TEST(EnumTextTest, FloorPosType) {
  ExpectNames<FloorPosType>({"None", "Left", "Right", "All"}, ParseFloorPosType);
}

TEST(EnumTextTest, NPCType) {
  ExpectNames<NPCType>({"None", "Clerk", "Customer", "Fupo", "Tours"}, ParseNPCType);
}

TEST(EnumTextTest, RewardType) {
  ExpectNames<RewardType>({"fupo", "lvxingtuan", "buildState"}, ParseRewardType);
}

TEST(EnumTextTest, VideoPlayingStatus) {
  ExpectNames<VideoPlayingStatus>({"DidNotPlay", "PlayVideoNotAward", "ReceiveAward"}, ParseVideoPlayingStatus);
}

TEST(EnumTextTest, AnyEnumerationWithANameTableGetsBothDirections) {
  EXPECT_EQ(ToString(Lamp::Off), "Off");
  EXPECT_EQ(ParseEnum<Lamp>("Blinking"), Lamp::Blinking);
  EXPECT_FALSE(ParseEnum<Lamp>("off").has_value());
  EXPECT_EQ(ToString(static_cast<Lamp>(7)), "7");
  static_assert(NamedEnum<Lamp> && NamedEnum<ShopsTypeEnum>);
  static_assert(!NamedEnum<Unnamed> && !NamedEnum<int>);
}

TEST(EnumTextTest, ANegativeValueIsWrittenAsItsNumber) {
  EXPECT_EQ(ToString(static_cast<FloorPosType>(-1)), "-1");
}

}  // namespace
