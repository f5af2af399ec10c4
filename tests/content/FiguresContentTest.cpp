// The figures as shipped: every skeleton the customer and clerk sheets name, the two special
// visitors and the two vehicles load without an error line, have the animations the shared
// animation list names, show only pictures that exist and are drawn in the palette, and are the
// size the street and the floors are made for; the comment list has its eleven portraits.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/anim/Skeleton.h"
#include "platform/anim/SkeletonData.h"
#include "platform/core/Resources.h"
#include "platform/log/Log.h"

namespace {

std::string Shipped() {
  return std::string(MT_SOURCE_DIR) + "/Resources";
}

nlohmann::json ReadJson(const std::string& rel) {
  std::ifstream in(Shipped() + "/" + rel);
  return nlohmann::json::parse(in, nullptr, false);
}

std::string ReadText(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// Every colour an SVG names is one of the twelve of the art style.
void ExpectPaletteOnly(const std::string& file) {
  static const std::set<std::string> kPalette = {"#3B2F3F", "#FFF5E1", "#F3D9B1", "#FFC9A3", "#8ED1EE", "#4A7BD0",
                                                 "#5B3F78", "#E4574B", "#FFC23D", "#46BE8E", "#F5892B", "#FFFFFF"};
  std::string text = ReadText(file);
  ASSERT_FALSE(text.empty()) << file;
  static const std::regex kColour("#[0-9A-Fa-f]{6}\\b");
  for (auto it = std::sregex_iterator(text.begin(), text.end(), kColour); it != std::sregex_iterator(); ++it) {
    std::string c = it->str();
    std::transform(c.begin(), c.end(), c.begin(), ::toupper);
    EXPECT_TRUE(kPalette.count(c)) << file << ": " << c << " is not a palette colour";
  }
}

std::vector<std::string> SheetPaths(const std::string& sheet) {
  std::vector<std::string> out;
  nlohmann::json rows = ReadJson("Config/" + sheet);
  for (auto& r : rows) out.push_back(r["Path"]);
  return out;
}

std::vector<std::string> People() {
  std::vector<std::string> all = SheetPaths("CustomerInformationSheet.json");
  for (auto& p : SheetPaths("ClerkInformationSheet.json")) all.push_back(p);
  all.push_back("Skeletons/Visitor/Fupo");
  all.push_back("Skeletons/Visitor/Guide");
  return all;
}

// The shipped file of an attachment's picture: the skeleton's picture folder, then the image.
std::string PictureFile(const engine::SkeletonData& data, const engine::AttachmentData& att) {
  std::string folder = data.imagesPath;
  if (!folder.empty() && folder.back() != '/') folder += '/';
  return Shipped() + "/" + folder + att.image + ".svg";
}

class FiguresTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Log::SetEcho(false);
    oldRoot = engine::Resources::Root();
    engine::Resources::SetRoot(Shipped());
    engine::SkeletonData::ClearCache();
  }
  void TearDown() override {
    engine::SkeletonData::ClearCache();
    engine::Resources::SetRoot(oldRoot);
  }
  /// The shipped skeleton at path; fails the test on any error line.
  std::shared_ptr<const engine::SkeletonData> Load(const std::string& path) {
    engine::LogCapture log;
    auto data = engine::SkeletonData::Shared(path);
    EXPECT_NE(data, nullptr) << path;
    EXPECT_EQ(log.Errors(), 0) << path;
    return data;
  }
  std::string oldRoot;
};

// The setup pose's box in figure units, over the slots that show something (optionally one slot).
engine::Rect PoseBounds(engine::Skeleton& sk, const std::string& onlySlot = "") {
  sk.SetToSetupPose();
  sk.UpdateWorldTransforms();
  float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
  for (size_t i = 0; i < sk.slots.size(); ++i) {
    if (!sk.slots[i].attachment) continue;
    if (!onlySlot.empty() && sk.Data().slots[i].name != onlySlot) continue;
    engine::Vec2 c[4];
    sk.AttachmentCorners(static_cast<int>(i), c);
    for (auto& p : c) {
      x0 = std::min(x0, p.x), y0 = std::min(y0, p.y);
      x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
    }
  }
  return {x0, y0, x1 - x0, y1 - y0};
}

class PersonFigure : public FiguresTest, public ::testing::WithParamInterface<std::string> {};

TEST_P(PersonFigure, HasTheSharedAnimationsAndItsPictures) {
  auto data = Load(GetParam());
  ASSERT_NE(data, nullptr);
  // the four entries of the shared animation list, each looping for a while
  nlohmann::json list = ReadJson("Config/ClerkSpineAimInfo.json")["ClerkSpineAimInfoList"];
  ASSERT_EQ(list.size(), 4u);
  for (auto& name : list) {
    const engine::AnimationData* a = data->FindAnimation(name.get<std::string>());
    ASSERT_NE(a, nullptr) << GetParam() << " has no " << name;
    EXPECT_GE(a->duration, 0.4f) << GetParam() << " " << name;
    EXPECT_FALSE(a->bones.empty()) << GetParam() << " " << name << " moves nothing";
  }
  // every picture a skin names is a shipped SVG in the palette
  int pictures = 0;
  for (auto& skin : data->skins)
    for (auto& slot : skin.slots)
      for (auto& [name, att] : slot) {
        std::string file = PictureFile(*data, att);
        ASSERT_TRUE(std::filesystem::exists(file)) << GetParam() << ": " << att.image;
        ExpectPaletteOnly(file);
        EXPECT_GT(att.width, 0) << att.image;
        EXPECT_GT(att.height, 0) << att.image;
        ++pictures;
      }
  EXPECT_GE(pictures, 7) << GetParam();
}

TEST_P(PersonFigure, StandsOnItsFeetAboutTenUnitsTall) {
  auto data = Load(GetParam());
  ASSERT_NE(data, nullptr);
  engine::Skeleton sk(data);
  engine::Rect all = PoseBounds(sk);
  engine::Rect head = PoseBounds(sk, "head");
  ASSERT_GT(head.h, 0) << GetParam() << " shows no head";
  // the soles at y 0, where the node stands
  EXPECT_NEAR(all.y, 0, 0.35f) << GetParam();
  // the shoulders about 6.4 units up and the head over them (a hat may reach higher): a grown-up is
  // about 10 units (3.5 world units at the figures' 0.35), the kid less
  bool kid = GetParam().find("Kid") != std::string::npos;
  engine::Rect body = PoseBounds(sk, "body");
  float shoulders = body.y + body.h, top = head.y + head.h;
  EXPECT_GE(shoulders, kid ? 4.2f : 5.8f) << GetParam();
  EXPECT_LE(shoulders, kid ? 5.4f : 7.2f) << GetParam();
  EXPECT_GE(top, kid ? 6.5f : 9.6f) << GetParam();
  EXPECT_LE(top, kid ? 9.5f : 13.0f) << GetParam();
  // the head is the big round one of the style: about 40 % of the height
  EXPECT_GE(head.h / top, 0.35f) << GetParam();
  // the figure is centred on its node, so mirroring it keeps it in place
  EXPECT_LT(std::abs(head.x + head.w / 2), 0.5f) << GetParam();
}

TEST_P(PersonFigure, WalkingAwayShowsTheBackOfTheHead) {
  auto data = Load(GetParam());
  ASSERT_NE(data, nullptr);
  auto headOf = [&](const std::string& anim) -> std::string {
    const engine::AnimationData* a = data->FindAnimation(anim);
    if (!a) return "?";
    int slot = data->FindSlot("head");
    for (auto& t : a->slots)
      if (t.slot == slot && !t.attachment.empty()) return t.attachment.front().name;
    return data->slots[slot].attachment;
  };
  EXPECT_EQ(headOf("walk"), "head");
  EXPECT_EQ(headOf("idle"), "head");
  EXPECT_EQ(headOf("work"), "head");
  EXPECT_EQ(headOf("walk_back"), "head_back");
}

std::string FigureName(const ::testing::TestParamInfo<std::string>& p) {
  return p.param.substr(std::string("Skeletons/").size(), p.param.find('/', 10) - 10) + "_" +
         p.param.substr(p.param.rfind('/') + 1);
}

INSTANTIATE_TEST_SUITE_P(Shipped, PersonFigure, ::testing::ValuesIn(People()), FigureName);

TEST_F(FiguresTest, EveryClerkUniformDiffersAndMatchesItsShopOrder) {
  std::vector<std::string> clerks = SheetPaths("ClerkInformationSheet.json");
  ASSERT_EQ(clerks.size(), 9u);
  nlohmann::json shops = ReadJson("Config/ShopDefaultConfig.json");
  ASSERT_EQ(shops.size(), 9u);
  std::set<std::string> bodies;
  for (size_t i = 0; i < clerks.size(); ++i) {
    // row i is the clerk of the shop kind of row i ("HotPotShop" -> "HotPotClerk")
    std::string kind = shops[i]["shopType"];
    EXPECT_EQ(clerks[i], "Skeletons/Clerk/" + kind.substr(0, kind.size() - 4) + "Clerk");
    bodies.insert(ReadText(Shipped() + "/" + clerks[i] + "/body.svg"));
  }
  EXPECT_EQ(bodies.size(), 9u) << "two shop kinds share a uniform";
}

struct VehicleCase {
  const char* path;
  float minLength, maxLength;  // on screen, at the figures' 0.35
};

void PrintTo(const VehicleCase& c, std::ostream* os) {
  *os << c.path;
}

class VehicleFigure : public FiguresTest, public ::testing::WithParamInterface<VehicleCase> {};

TEST_P(VehicleFigure, DrivesWithTurningWheels) {
  const VehicleCase& c = GetParam();
  auto data = Load(c.path);
  ASSERT_NE(data, nullptr);
  const engine::AnimationData* drive = data->FindAnimation("drive");
  ASSERT_NE(drive, nullptr) << c.path;
  int wheels = 0;
  for (auto& t : drive->bones) {
    if (data->bones[t.bone].name.rfind("wheel", 0) != 0) continue;
    ++wheels;
    ASSERT_GE(t.rotate.size(), 2u);
    // one whole clockwise turn per loop: the wheels roll to the right, where the vehicles drive
    EXPECT_NEAR(t.rotate.back().angle - t.rotate.front().angle, -360, 0.01) << c.path;
  }
  EXPECT_EQ(wheels, 2) << c.path;
  engine::Skeleton sk(data);
  engine::Rect r = PoseBounds(sk);
  EXPECT_NEAR(r.y, 0, 0.05f) << c.path << ": the wheels stand on y 0";
  EXPECT_GE(r.w * 0.35f, c.minLength) << c.path;
  EXPECT_LE(r.w * 0.35f, c.maxLength) << c.path;
  for (auto& skin : data->skins)
    for (auto& slot : skin.slots)
      for (auto& [name, att] : slot) ExpectPaletteOnly(PictureFile(*data, att));
}

INSTANTIATE_TEST_SUITE_P(Shipped, VehicleFigure,
                         ::testing::Values(VehicleCase{"Skeletons/Vehicle/Bus", 9, 11},
                                           VehicleCase{"Skeletons/Vehicle/Car", 5.5f, 7}),
                         [](const ::testing::TestParamInfo<VehicleCase>& p) {
                           std::string s = p.param.path;
                           return s.substr(s.rfind('/') + 1);
                         });

TEST_F(FiguresTest, ElevenDistinctPortraitsForTheCommentList) {
  std::set<std::string> seen;
  for (int k = 1; k <= 11; ++k) {
    std::string file = Shipped() + "/images/CustomerImg/Customer" + std::to_string(k) + ".svg";
    ASSERT_TRUE(std::filesystem::exists(file)) << file;
    ExpectPaletteOnly(file);
    seen.insert(ReadText(file));
  }
  EXPECT_EQ(seen.size(), 11u) << "two portraits are the same picture";
}

}  // namespace
