/*
 * Checks how JSON text becomes furniture structs, in two stages. A static parse first turns the
 * text into a document or an error message, then the struct's own Read pulls its fields out
 * through a FieldJsonReader. A field of the wrong type does not stop the test at the call: the
 * reader keeps the message, so Ok and Error are asked after Read. The cases cover good sheets,
 * wrong types with the place they sit, string lists, null, and text that is no object at all.
 */
#include "content/FieldJsonReader.h"

#include <gtest/gtest.h>

#include "content/FurnitureData.h"
#include "content/FurnitureJson.h"
#include "support/ParamNames.h"

namespace {

using Json = FieldJsonReader::Json;

// Broken text fails the test here and gives back a default sheet. Type errors are left in the
// caller's reader, since some tests expect them. EXPECT is used because ASSERT cannot return from
// a function with a result.
FurnitureData ReadSheet(const std::string& text, FieldJsonReader& reader) {
  std::string error;
  auto doc = FieldJsonReader::ParseObject(text, error);
  EXPECT_TRUE(doc) << error;
  FurnitureData sheet;
  if (doc) FurnitureData::Read(reader, *doc, sheet);
  return sheet;
}

// The second level of A and the whole of B leave keys out on purpose, to show the defaults.
// ViewStateEnum is given as a number: 1 becomes ClerkInfo and 2 FurnitureInfo.
TEST(FieldJsonReader, MapsKeysListsAndEnumerations) {
  FieldJsonReader reader;
  FurnitureData sheet = ReadSheet(R"({"ShopEnum":"HotPotShop","ShopFurniture":[
      {"FurnitureID":"A","StartGive":1,"ClerkNpcNum":2,"FurnCount":3,"ViewStateEnum":1,
       "Furniture":[{"FurnitureUI":"u0","FurnitureImg":"i0","UpgradePrice":10,"IncreaseRevenue":1,"CostPrice":2},
                    {"FurnitureImg":"i1","UpgradePrice":20.0}]},
      {"FurnitureID":"B","ViewStateEnum":2}]})",
                                  reader);
  ASSERT_TRUE(reader.Ok()) << reader.Error();
  EXPECT_EQ(sheet.ShopEnum, "HotPotShop");
  ASSERT_EQ(sheet.ShopFurniture.size(), 2u);
  const FurnitureModel& a = sheet.ShopFurniture[0];
  EXPECT_EQ(a.FurnitureID, "A");
  EXPECT_EQ(a.StartGive, 1);
  EXPECT_EQ(a.ClerkNpcNum, 2);
  EXPECT_EQ(a.FurnCount, 3);
  EXPECT_EQ(a.ViewStateEnum, RightViewStateEnum::ClerkInfo);
  ASSERT_EQ(a.Furniture.size(), 2u);
  EXPECT_EQ(a.Furniture[0].FurnitureUI, "u0");
  EXPECT_EQ(a.Furniture[0].CostPrice, 2);
  // Missing keys keep their defaults; a whole-number float counts as an integer.
  EXPECT_EQ(a.Furniture[1].FurnitureUI, "");
  EXPECT_EQ(a.Furniture[1].UpgradePrice, 20);
  EXPECT_EQ(a.Furniture[1].IncreaseRevenue, 0);
  EXPECT_EQ(sheet.ShopFurniture[1].ViewStateEnum, RightViewStateEnum::FurnitureInfo);
  EXPECT_EQ(sheet.ShopFurniture[1].FurnitureDescribe, "");
  EXPECT_TRUE(sheet.ShopFurniture[1].Furniture.empty());
}

struct WrongCase {
  const char* text;
  const char* error;
};

void PrintTo(const WrongCase& c, std::ostream* os) {
  *os << c.text;
}

class WrongTypeTest : public ::testing::TestWithParam<WrongCase> {};

// These texts are all valid JSON objects, so ReadSheet's own check passes and the failure comes
// from the field types alone.
TEST_P(WrongTypeTest, NamesTheKeyAndWhereItSits) {
  FieldJsonReader reader;
  ReadSheet(GetParam().text, reader);
  EXPECT_FALSE(reader.Ok());
  EXPECT_EQ(reader.Error(), GetParam().error);
}

// The expected place joins keys with dots and adds zero-based list indexes; the empty objects in
// front push the faulty entry to index 1. A quoted "1" is not converted. 4294967296 is 2^32, which
// would become 0 if it were simply cut to 32 bits, so it must be reported instead.
INSTANTIATE_TEST_SUITE_P(
    Sheets, WrongTypeTest,
    ::testing::Values(
        WrongCase{R"({"ShopEnum":1})", "\"ShopEnum\" is not a string"},
        WrongCase{R"({"ShopFurniture":{}})", "\"ShopFurniture\" is not an array"},
        WrongCase{R"({"ShopFurniture":[{},5]})", "\"ShopFurniture[1]\" is not an object"},
        WrongCase{R"({"ShopFurniture":[{"StartGive":"1"}]})", "\"ShopFurniture[0].StartGive\" is not an integer"},
        WrongCase{R"({"ShopFurniture":[{"FurnCount":1.5}]})", "\"ShopFurniture[0].FurnCount\" is not a 32-bit integer"},
        WrongCase{R"({"ShopFurniture":[{"FurnCount":4294967296}]})",
                  "\"ShopFurniture[0].FurnCount\" is not a 32-bit integer"},
        WrongCase{R"({"ShopFurniture":[{},{"Furniture":[{},{"UpgradePrice":true}]}]})",
                  "\"ShopFurniture[1].Furniture[1].UpgradePrice\" is not an integer"}),
    testnames::ByPrint());

TEST(FieldJsonReader, StringListsAndNull) {
  std::string error;
  auto doc = FieldJsonReader::ParseObject(R"({"FurnitureList":["a","b"],"SmallShops":null,"BigShops":["x",2]})", error);
  ASSERT_TRUE(doc);
  FieldJsonReader reader;
  FurnitureJson index;
  // Filled beforehand so that null can be told from an empty list: null leaves the field as it
  // was, just like a missing key.
  index.SmallShops = {"kept"};
  FurnitureJson::Read(reader, *doc, index);
  EXPECT_EQ(index.FurnitureList, (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(index.SmallShops, (std::vector<std::string>{"kept"}));
  // One bad element drops the whole list, so the valid "x" before it is not kept either.
  EXPECT_TRUE(index.BigShops.empty());
  EXPECT_EQ(reader.Error(), "\"BigShops[1]\" is not a string");
}

TEST(FieldJsonReader, ParseTellsObjectsFromOtherValuesAndBrokenText) {
  Json doc;
  std::string error;
  EXPECT_EQ(FieldJsonReader::Parse("{}", doc, error), FieldJsonReader::ParseOutcome::Object);
  EXPECT_EQ(FieldJsonReader::Parse("[]", doc, error), FieldJsonReader::ParseOutcome::NotAnObject);
  EXPECT_EQ(FieldJsonReader::Parse("null", doc, error), FieldJsonReader::ParseOutcome::NotAnObject);
  // Blank text counts as NotAnObject, the same as a literal null, and not as Malformed; only text
  // that breaks off or cannot be read falls in the last group.
  EXPECT_EQ(FieldJsonReader::Parse("  \n", doc, error), FieldJsonReader::ParseOutcome::NotAnObject);
  EXPECT_EQ(FieldJsonReader::Parse("{\"a\":", doc, error), FieldJsonReader::ParseOutcome::Malformed);
  EXPECT_NE(error.find("not valid JSON"), std::string::npos);
}

}  // namespace
