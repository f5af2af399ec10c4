// Shared material tints: sprites draw in their colour times their material's,
// one material change recolours every sprite that shares it, scene files name
// materials, and a tween fades a material's colour.
#include "platform/render/Material.h"

#include <nlohmann/json.hpp>

#include "platform/core/ReadContext.h"
#include "platform/log/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/FrameRenderer.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/tween/TweenManager.h"
#include "platform/tween/Tweens.h"
#include "support/RenderFixture.h"

namespace engine::test {
namespace {

class MaterialTest : public RenderFixture {
 protected:
  // Named materials and running tweens are shared between tests. Clearing them keeps a colour
  // changed in one test from reaching the next.
  void SetUp() override {
    RenderFixture::SetUp();
    Material::ClearNames();
    TweenManager::Get().KillAll();
    Node* cam = Node::Create("Main Camera");
    cam->SetLocalPosition({0, 0, -10});
    cam->AddComponent<Camera>();  // 960 px tall view of 10 units: 96 px per unit
  }
  // Undoes this class's own setup before the base fixture takes down the rest.
  void TearDown() override {
    TweenManager::Get().KillAll();
    Material::ClearNames();
    RenderFixture::TearDown();
  }
  // A null material leaves the sprite's own colour, and an empty picture name draws a flat square,
  // 96 px wide.
  SpriteRenderer* Sprite(Vec3 at, Color c, std::shared_ptr<Material> m, const char* picture = "") {
    Node* n = Node::Create("s");
    n->SetLocalPosition(at);
    auto* s = n->AddComponent<SpriteRenderer>();
    s->size = {1, 1};
    s->color = c;
    s->sprite = picture;
    s->material = std::move(m);
    return s;
  }
  // Each call renders afresh and overwrites the same file, so pixels read from an earlier shot
  // don't carry over.
  PngPixels Shot() {
    std::string path = (dir / "shot.png").string();
    FrameRenderer fr(nullptr);
    EXPECT_TRUE(fr.SaveScreenshot(path));
    return PngPixels(path);
  }
};

// World (x, 0) is at pixel (270 + 96 x, 480).
TEST_F(MaterialTest, SpritesSharingAMaterialChangeTogether) {
  WritePng("white", 8, 8, 255, 255, 255);
  auto interior = Material::Named("Interior");
  Sprite({-2, 0, 0}, {1, 1, 1, 1}, interior);                 // flat
  Sprite({0, 0, 0}, {1, 1, 0, 1}, interior, "images/white");  // picture, yellow
  Sprite({2, 0, 0}, {1, 1, 1, 1}, nullptr);                   // no material
  {
    PngPixels png = Shot();
    EXPECT_EQ(png.Rgb(78, 480), 0xFFFFFFu);
    EXPECT_EQ(png.Rgb(270, 480), 0xFFFF00u);
    EXPECT_EQ(png.Rgb(462, 480), 0xFFFFFFu);
  }
  // The sprites aren't touched. They hold the same material object, and its colour is read when
  // they draw.
  interior->color = {1, 0, 0, 1};
  PngPixels png = Shot();
  EXPECT_EQ(png.Rgb(78, 480), 0xFF0000u);
  EXPECT_EQ(png.Rgb(270, 480), 0xFF0000u);  // yellow times red
  EXPECT_EQ(png.Rgb(462, 480), 0xFFFFFFu);  // untouched
}

TEST_F(MaterialTest, TheMaterialFieldNamesASharedMaterial) {
  // Reading needs only the JSON and the context, so these renderers have no node.
  SpriteRenderer a, b;
  ReadContext ctx(nullptr, "Prefabs/Shop.json");
  a.Read(nlohmann::json{{"material", "Interior"}}, ctx);
  b.Read(nlohmann::json{{"material", "Interior"}, {"color", {0.5, 0.5, 0.5, 1}}}, ctx);
  ASSERT_NE(a.material, nullptr);
  EXPECT_EQ(a.material, b.material);
  // Reading the name registers the material, so Find returns the very object both fields hold.
  EXPECT_EQ(a.material, Material::Find("Interior"));
  a.material->color = {0, 1, 0, 0.5f};
  // Multiplied channel by channel, alpha included: green 0.5 x 1, alpha 1 x 0.5.
  EXPECT_EQ(b.DrawnColor(), (Color{0, 0.5f, 0, 0.5f}));
  SpriteRenderer plain;
  plain.Read(nlohmann::json{{"color", {1, 0, 0, 1}}}, ctx);
  EXPECT_EQ(plain.material, nullptr);
  EXPECT_EQ(plain.DrawnColor(), (Color{1, 0, 0, 1}));
  EXPECT_TRUE(ctx.Errors().empty());
}

TEST_F(MaterialTest, ATweenFadesTheMaterialAndEndsWhenItsNameIsForgotten) {
  auto night = Material::Named("Night");
  SpriteRenderer* s = Sprite({0, 0, 0}, {1, 1, 1, 1}, night);
  int done = 0;
  Tweens::MaterialColor(night, Color{0, 0, 0, 1}, 1.0f)->SetEase(Ease::Linear)->OnComplete([&] { ++done; });
  // 30 steps of 1/60 s are half of the one second tween, so linear easing has brought white down
  // to 0.5.
  for (int i = 0; i < 30; ++i) World::Get().Step(1 / 60.f);
  EXPECT_NEAR(s->DrawnColor().r, 0.5f, 1e-3);
  EXPECT_TRUE(Tweens::IsTweening(night.get()));
  // 70 steps in total run past the end. The colour stays at the target and the callback fires
  // once.
  for (int i = 0; i < 40; ++i) World::Get().Step(1 / 60.f);
  EXPECT_EQ(s->DrawnColor(), (Color{0, 0, 0, 1}));
  EXPECT_EQ(done, 1);

  Tweens::MaterialColor(night, Color{1, 1, 1, 1}, 1.0f)->OnComplete([&] { ++done; });
  World::Get().Step(1 / 60.f);
  // Here night and the sprite still hold the material, so it is the loss of the name that ends the
  // tween, not the object's destruction.
  Material::ClearNames();  // the material is gone as a shared one: its tween ends without completing
  for (int i = 0; i < 70; ++i) World::Get().Step(1 / 60.f);
  // The 70 steps would have been enough to finish, so a count still at 1 shows that the callback
  // was dropped.
  EXPECT_EQ(done, 1);
  EXPECT_EQ(TweenManager::Get().ActiveCount(), 0);
}

TEST_F(MaterialTest, AnEmptyNameGivesNoMaterial) {
  LogCapture log;
  EXPECT_EQ(Material::Named(""), nullptr);
  // Counted before the tween call below, so the single error belongs to the empty name.
  EXPECT_EQ(log.Errors(), 1);
  // A null material still gives back a tween object that can be called, only an inactive one.
  EXPECT_EQ(Tweens::MaterialColor(std::shared_ptr<Material>(), Color{}, 1)->IsActive(), false);
}

}  // namespace
}  // namespace engine::test
