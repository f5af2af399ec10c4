// The pictures a figure keeps: a frame with nothing changed looks no picture up, and whatever
// changes what a slot shows (a skin switch, an attachment key, new data, the size drawn at, another
// picture source) is drawn with its new picture the very next frame.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>

#include "platform/anim/FigureFixture.h"
#include "platform/render/FrameRenderer.h"
#include "support/RecordingBackend.h"

namespace engine::test {
namespace {

struct ChangeCase {
  const char* name;
  std::function<void(SkeletonAnimation*)> change;
  const char* bodyPicture;  // what the body slot shows after the change
  int lookups;              // new lookups the change causes
};

void PrintTo(const ChangeCase& c, std::ostream* os) {
  *os << c.name;
}

class AttachmentChange : public FigureFixture, public ::testing::WithParamInterface<ChangeCase> {};

TEST_P(AttachmentChange, IsDrawnWithItsNewPictureTheNextFrame) {
  const ChangeCase& c = GetParam();
  MainCamera();
  SkeletonAnimation* fig = Figure();
  ASSERT_TRUE(fig);
  auto* rec = new RecordingBackend(540, 960);
  FrameRenderer fr{std::unique_ptr<RenderBackend>(rec)};
  auto body = [&] {
    fr.Render();
    EXPECT_FALSE(rec->geometry.empty());
    return rec->geometry.empty() ? nullptr : rec->geometry[0].texture;
  };
  auto picture = [](const char* name) {
    return TextureCache::Shared().Find(std::string("images/") + name, 8, 8).get();
  };
  EXPECT_EQ(body(), picture("red"));
  EXPECT_EQ(source.finds, 2);  // body and arm
  Frames(3);
  EXPECT_EQ(body(), picture("red"));
  EXPECT_EQ(source.finds, 2) << "nothing changed, so nothing is looked up again";
  c.change(fig);
  EXPECT_EQ(body(), picture(c.bodyPicture));
  EXPECT_EQ(source.finds, 2 + c.lookups);
  EXPECT_EQ(body(), picture(c.bodyPicture));
  EXPECT_EQ(source.finds, 2 + c.lookups) << "the new picture is kept in turn";
}

std::shared_ptr<const SkeletonData> BlueBodied() {
  std::string text = kTestSkeleton;
  text.replace(text.find(R"("image": "red")"), 14, R"("image": "blue")");
  return SkeletonData::Parse(text, "blue-bodied");
}

INSTANTIATE_TEST_SUITE_P(Changes, AttachmentChange,
                         ::testing::Values(ChangeCase{"NothingAtAll", [](SkeletonAnimation*) {}, "red", 0},
                                           ChangeCase{"SkinSwitch", [](SkeletonAnimation* f) { f->SetSkin("blue"); },
                                                      "blue", 1},  // the arm is the default's
                                           ChangeCase{"AttachmentKey",
                                                      [](SkeletonAnimation* f) {
                                                        f->State().SetAnimation(0, "swap", false);
                                                        f->State().GetCurrent(0)->trackTime =
                                                            0.3f;  // past the key to "alt"
                                                      },
                                                      "blue", 1},
                                           ChangeCase{"NewData",
                                                      [](SkeletonAnimation* f) {
                                                        f->SetSkeletonData(BlueBodied());
                                                        f->Initialize(true);
                                                      },
                                                      "blue", 2},
                                           ChangeCase{"SameDataRebuilt",
                                                      [](SkeletonAnimation* f) { f->Initialize(true); }, "red", 2},
                                           ChangeCase{"ZoomedIn",
                                                      [](SkeletonAnimation*) {
                                                        Camera::Main()->orthographicSize = 2.5f;
                                                      },  // drawn twice the size
                                                      "red", 2}),
                         [](const ::testing::TestParamInfo<ChangeCase>& p) { return std::string(p.param.name); });

TEST_F(FigureFixture, AnotherPictureSourceIsAskedTheNextFrame) {
  MainCamera();
  SkeletonAnimation* fig = Figure();
  ASSERT_TRUE(fig);
  auto* rec = new RecordingBackend(540, 960);
  FrameRenderer fr{std::unique_ptr<RenderBackend>(rec)};
  fr.Render();
  EXPECT_EQ(source.finds, 2);
  CountingSource other;
  TextureSource::Install(&other);
  fr.Render();
  EXPECT_EQ(other.finds, 2);
  EXPECT_EQ(rec->geometry.size(), 2u);
  TextureSource::Install(nullptr);  // no pictures at all: nothing drawn, nothing kept from before
  fr.Render();
  EXPECT_TRUE(rec->geometry.empty());
  TextureSource::Install(&source);
  fr.Render();
  EXPECT_EQ(source.finds, 4);
  EXPECT_EQ(rec->geometry.size(), 2u);
}

}  // namespace
}  // namespace engine::test
