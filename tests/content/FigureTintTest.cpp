// The figures darken with the tower at night: every person and vehicle template draws its figure
// in one of the two materials the scene's day/night tint fades (the people inside the tower in
// the interior's, the vehicles and the guide, who waits out on the pavement, in the exterior's),
// and the colour a figure is drawn in follows that material.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "ShippedTemplateFixture.h"
#include "mall/SkinItemDayNight.h"
#include "platform/anim/SkeletonAnimation.h"
#include "platform/render/Material.h"

namespace {

// The material names the scene's SkinItemDayNight fades: {interior, exterior}.
std::pair<std::string, std::string> SceneTintMaterials() {
  std::ifstream in(contenttest::ShippedResources() + "/Scenes/Main.json");
  nlohmann::json scene = nlohmann::json::parse(in, nullptr, false);
  std::pair<std::string, std::string> names;
  std::function<void(const nlohmann::json&)> walk = [&](const nlohmann::json& n) {
    if (!n.is_object()) return;
    for (const auto& c : n.value("components", nlohmann::json::array()))
      if (c.value("type", "") == "SkinItemDayNight")
        names = {c.value("dayNight_within", ""), c.value("dayNight_Outside", "")};
    for (const auto& k : n.value("children", nlohmann::json::array())) walk(k);
  };
  if (scene.is_object())
    for (const auto& r : scene.value("roots", nlohmann::json::array())) walk(r);
  return names;
}

class FigureTintTest : public contenttest::ShippedTemplateTest {
 protected:
  void TearDown() override {
    engine::Material::ClearNames();
    ShippedTemplateTest::TearDown();
  }
};

TEST_F(FigureTintTest, EveryFigureIsDrawnInTheTowersDayNightMaterial) {
  auto [interior, exterior] = SceneTintMaterials();
  ASSERT_FALSE(interior.empty());
  ASSERT_FALSE(exterior.empty());
  struct Case {
    const char* templ;
    const char* figure;
    bool outside;
  };
  const Case cases[] = {
      {"Prefabs/People/CustomerNPC", "Girl", false}, {"Prefabs/People/ClerkNPC", "Girl", false},
      {"Prefabs/People/FupoNPC", "Girl", false},     {"Prefabs/People/GuideNPC", "Girl", true},
      {"Prefabs/People/Bus", "Body", true},          {"Prefabs/People/Car", "Body", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.templ);
    engine::Node* n = Make(c.templ);
    ASSERT_NE(n, nullptr);
    engine::Node* fig = n->Find(c.figure);
    ASSERT_NE(fig, nullptr);
    auto* anim = fig->GetComponent<engine::SkeletonAnimation>();
    ASSERT_NE(anim, nullptr);
    auto material = engine::Material::Named(c.outside ? exterior : interior);
    EXPECT_EQ(anim->material, material);
    // the tint's night colour, then day again: the figure is drawn in it
    engine::Color night = c.outside ? SkinItemDayNight::kNightOutside : SkinItemDayNight::kNightWithin;
    material->color = night;
    EXPECT_EQ(anim->DrawnColor(), night);
    material->color = engine::Color::White();
    EXPECT_EQ(anim->DrawnColor(), engine::Color::White());
    engine::DestroyImmediate(n);
  }
}

}  // namespace
