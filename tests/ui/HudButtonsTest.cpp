// The HUD's buttons never hide one another: with both visitors' buttons slid in, the fast-forward button,
// the right-hand column and its tab each keep their own place on the screen.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "HudFixture.h"
#include "app/AppWindow.h"
#include "game/MesCallBack.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"

namespace {

class HudButtonsTest : public HudFixture {
 protected:
  // A fatal assertion inside Boot only leaves Boot, but gtest skips the test body after a fatal
  // failure in SetUp, so no test runs without a HUD.
  void SetUp() override { Boot(); }
};

TEST_F(HudButtonsTest, NoTwoButtonsOverlapWithBothVisitorsWaiting) {
  MesCallBack::Instance()->NpcPanelMove(NPCType::Fupo, true);
  MesCallBack::Instance()->NpcPanelMove(NPCType::Tours, true);
  // The slides must have ended, since the rectangles below are measured once and have to be the
  // resting places.
  game.Run(1);
  ASSERT_TRUE(Hud()->fupoButtonIn);
  ASSERT_TRUE(Hud()->lvxingtuanButtonIn);
  // With the column slid out of view its buttons could not collide with the others, and the test
  // would pass without proving anything.
  ASSERT_TRUE(Hud()->isRightViewMove);
  // MALLTOWER_SHOTS=DIR keeps the picture there.
  if (const char* keep = std::getenv("MALLTOWER_SHOTS"))
    AppWindow::SaveHeadlessScreenshot((std::filesystem::path(keep) / "screenshot-hud-visitors.png").string(), 540, 960);
  struct Placed {
    std::string name;
    engine::Rect r;
  };
  std::vector<Placed> buttons;
  for (const char* path :
       {"IconPanel/fupoGo/fupoButton", "IconPanel/lvxingtuanGo/lvxingtuanButton", "IconPanel/ClickSpeedUp",
        "IconPanel/RightViewPanel/RightViewMoveBtn", "IconPanel/RightViewPanel/RightViewBG/TaskButton",
        "IconPanel/RightViewPanel/RightViewBG/SettingButton", "IconPanel/RightViewPanel/RightViewBG/SatisfactionButton",
        "IconPanel/RightViewPanel/RightViewBG/GratitudeButton"}) {
    engine::Node* n = Node(path);
    ASSERT_NE(n, nullptr) << path;
    ASSERT_TRUE(n->ActiveInHierarchy()) << path;
    buttons.push_back({path, n->GetComponent<engine::RectTransform>()->CanvasRect()});
  }
  // Starting j at i + 1 compares each pair once and no button with itself: eight buttons give 28
  // pairs.
  for (size_t i = 0; i < buttons.size(); ++i)
    for (size_t j = i + 1; j < buttons.size(); ++j) {
      const engine::Rect& a = buttons[i].r;
      const engine::Rect& b = buttons[j].r;
      // The comparisons are strict, so buttons that merely touch do not overlap: one spanning x 0
      // to 100 and one starting at 100 fail 100 < 100.
      const bool overlap = a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
      EXPECT_FALSE(overlap) << buttons[i].name << " overlaps " << buttons[j].name;
    }
}

}  // namespace
