// Panels holding the camera: holds nest, a panel holds once, and a destroyed panel holds nothing.
#include "mall/CameraMove.h"

#include <functional>

#include <gtest/gtest.h>

#include "platform/core/Node.h"
#include "platform/core/World.h"

namespace {

// The pan and drag switches and the panel holds are static in CameraMove, so they outlive a test.
// The fixture resets them on both sides, and no test then starts from what another one left.
class CameraMoveTest : public ::testing::Test {
 protected:
  // Also called by hand for each case below, so it has to work in a world that still holds the
  // previous case's panels. The reset destroys those first, and a and b then point at fresh ones.
  void SetUp() override {
    engine::World::Get().Reset();
    CameraMove::SetIsMove(true);
    CameraMove::SetUserPanning(true);
    CameraMove::ResetPanelHolds();
    a = engine::Node::Create("A")->AddComponent<engine::Component>();
    b = engine::Node::Create("B")->AddComponent<engine::Component>();
  }
  void TearDown() override {
    CameraMove::ResetPanelHolds();
    engine::World::Get().Reset();
  }
  // Owned by the world through their nodes. A case may destroy one, and that pointer must not be
  // used again until SetUp replaces it.
  engine::Component* a = nullptr;
  engine::Component* b = nullptr;
};

TEST_F(CameraMoveTest, TheCameraComesBackWithTheLastHold) {
  struct Case {
    const char* name;
    // The panels come in as arguments because the table is built once, while SetUp makes new ones
    // for each case.
    std::function<void(engine::Component* a, engine::Component* b)> play;
    bool panning, dragging;
  };
  const Case cases[] = {
      {"one panel open", [](auto* a, auto*) { CameraMove::HoldForPanel(a, true); }, false, false},
      {"one panel that leaves dragging alone", [](auto* a, auto*) { CameraMove::HoldForPanel(a, false); }, false, true},
      {"opened and closed", [](auto* a, auto*) { CameraMove::HoldForPanel(a, true), CameraMove::ReleaseForPanel(a); },
       true, true},
      {"the top of two closes",
       [](auto* a, auto* b) {
         CameraMove::HoldForPanel(a, true), CameraMove::HoldForPanel(b, true), CameraMove::ReleaseForPanel(b);
       },
       false, false},
      {"the top one closes over one that holds panning only",
       [](auto* a, auto* b) {
         // After b lets go, a still stops panning, but nobody holds dragging any more, so the
         // result is false, true.
         CameraMove::HoldForPanel(a, false), CameraMove::HoldForPanel(b, true), CameraMove::ReleaseForPanel(b);
       },
       false, true},
      {"both close",
       [](auto* a, auto* b) {
         CameraMove::HoldForPanel(a, true), CameraMove::HoldForPanel(b, true);
         CameraMove::ReleaseForPanel(b), CameraMove::ReleaseForPanel(a);
       },
       true, true},
      {"one panel opened twice, closed once",
       [](auto* a, auto*) {
         // Holds are kept per panel and not counted: two holds and one release leave none.
         CameraMove::HoldForPanel(a, true), CameraMove::HoldForPanel(a, true), CameraMove::ReleaseForPanel(a);
       },
       true, true},
      {"a panel destroyed without closing holds nothing",
       [](auto* a, auto* b) {
         CameraMove::HoldForPanel(a, true), CameraMove::HoldForPanel(b, true);
         // The panel goes away while it still holds. Once b releases too, both switches must be
         // back on.
         engine::DestroyImmediate(a->GetNode());
         CameraMove::ReleaseForPanel(b);
       },
       true, true},
      {"closing a panel that never held keeps the others' hold",
       [](auto* a, auto* b) { CameraMove::HoldForPanel(a, true), CameraMove::ReleaseForPanel(b); }, false, false},
      {"a panel that holds panning only gives back no dragging switched off elsewhere",
       [](auto* a, auto*) {
         // Dragging was off before the panel came, and its hold never covered dragging, so the
         // release must leave it off.
         CameraMove::SetIsMove(false), CameraMove::HoldForPanel(a, false), CameraMove::ReleaseForPanel(a);
       },
       true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    c.play(a, b);
    EXPECT_EQ(CameraMove::UserPanning(), c.panning);
    EXPECT_EQ(CameraMove::IsMove(), c.dragging);
  }
}

}  // namespace
