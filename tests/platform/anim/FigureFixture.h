#pragma once
// A render fixture for figure tests: the test skeleton as Skeletons/Box, red and blue pictures,
// a picture source counting lookups, figures made from templates and a main camera.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "platform/anim/AnimComponents.h"
#include "platform/anim/SkeletonAnimation.h"
#include "platform/anim/SkeletonData.h"
#include "platform/anim/TestSkeletons.h"
#include "platform/core/Template.h"
#include "platform/core/World.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/TextureSource.h"
#include "platform/resources/TextureCache.h"
#include "support/RenderFixture.h"

namespace engine::test {

// Counts the pictures asked for, passing on to the real cache.
class CountingSource : public TextureSource {
 public:
  std::shared_ptr<Texture> Find(const std::string& path, int w, int h) override {
    ++finds;
    return TextureCache::Shared().Find(path, w, h);
  }
  bool NaturalSize(const std::string& path, Vec2& out) override {
    return TextureCache::Shared().NaturalSize(path, out);
  }
  int finds = 0;
};

class FigureFixture : public RenderFixture {
 protected:
  void SetUp() override {
    RenderFixture::SetUp();
    RegisterAnimComponents();
    SkeletonData::ClearCache();
    std::filesystem::create_directories(dir / "Skeletons");
    std::ofstream(dir / "Skeletons/Box.json") << kTestSkeleton;
    WritePng("red", 8, 8, 255, 0, 0);
    WritePng("blue", 8, 8, 0, 0, 255);
    oldSource = TextureSource::Current();
    TextureSource::Install(&source);
  }
  void TearDown() override {
    TextureSource::Install(oldSource);
    SkeletonData::ClearCache();
    Material::ClearNames();
    RenderFixture::TearDown();
  }
  SkeletonAnimation* Figure(const std::string& fields = R"("skeleton": "Skeletons/Box")") {
    std::string text = R"({"name": "Figure", "components": [{"type": "SkeletonAnimation", )" + fields + "}]}";
    std::string error;
    auto t = Template::FromText(text, "figure.json", &error);
    EXPECT_TRUE(t) << error;
    Node* n = t ? t->Instantiate(nullptr, &error) : nullptr;
    EXPECT_TRUE(n) << error;
    return n ? n->GetComponent<SkeletonAnimation>() : nullptr;
  }
  void MainCamera() {
    Node* n = Node::Create("Main Camera");
    n->SetLocalPosition({0, 0, -10});
    n->AddComponent<Camera>();  // 5 units half height: 96 pixels per unit at 540 x 960
  }
  static void Frames(int n) {
    for (int i = 0; i < n; ++i) World::Get().Step(1.0f / 60);
  }

  CountingSource source;
  TextureSource* oldSource = nullptr;
};

}  // namespace engine::test
