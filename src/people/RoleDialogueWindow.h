#pragma once
// The speech bubble over a customer. It lives on its own screen canvas as a
// child of the speaker's node: setUp places it over the speaker, pops it in,
// types the line two characters per frame, and five seconds after it appeared
// shrinks it away and tells the speaker (the ISpeaker on its parent node) that
// the line has been said. While the speaker is on screen the bubble follows it,
// and near the screen's edges it stays where it was rather than leave the view.
// A line with no words shows no bubble; a speaker hidden when the pop-in ends
// has its line typed once it shows again. A bubble that would run under the
// HUD's controls (the right-hand column, the fast-forward button) moves left,
// clear of them: it is drawn under the HUD, and would be hidden there.
#include <functional>
#include <string>
#include <vector>

#include "game/KeptComponent.h"
#include "people/KeptCanvas.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Math.h"
#include "platform/core/Node.h"
#include "platform/core/Routine.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

/// A speech bubble (template "Prefabs/People/RoleDialogueWindow").
class RoleDialogueWindow : public engine::Component {
 public:
  /// Seconds of the pop-in and of the pop-out.
  static constexpr float kScaleTime = 0.5f;
  /// Seconds from the pop-in's start to the pop-out's start.
  static constexpr float kShowSeconds = 5;
  /// Screen pixels between the speaker's point and the bubble.
  static constexpr float kRaise = 100;
  /// Screen pixels kept between a bubble and a HUD control.
  static constexpr float kHudMargin = 6;
  /// The screen rects (pixels, x, y the top-left corner) of the HUD controls bubbles keep clear of; none
  /// when unset.
  static inline std::function<std::vector<engine::Rect>()> hudAreas;

  /// x of a bubble's centre (screen pixels) moved left so that a bubble of that width and vertical span
  /// keeps clear of every area it would run under; the same x when it runs under none.
  static float ClearOf(float centreX, float width, float top, float bottom, const std::vector<engine::Rect>& areas);

  engine::Handle<engine::Text> contentLbl;
  /// The whole line being typed.
  std::string content;
  engine::Handle<engine::Image> ContentBg;
  /// The node of ContentBg (moved and scaled).
  engine::Handle<engine::Node> contentRect;
  /// The speaker it follows.
  engine::Handle<engine::Node> player;
  /// Screen width / 1440.
  float widthParam = 1;
  /// Characters added per frame.
  int wolrdShowCount = 2;

  /// Shows content over _player, from the start.
  void setUp(const std::string& _content, engine::Node* _player);
  /// Pops the bubble in and schedules Hide.
  void Show();
  /// The pop-in ended: typing starts.
  void contentShowFinish();
  /// Types content wolrdShowCount characters per frame.
  engine::Task<> showDialogeAnim();
  /// Pops the bubble out; realHide follows.
  void Hide();
  /// Switches the bubble off and tells the speaker on the parent node.
  void realHide();

  /// Where the bubble goes for a speaker at a screen point (pixels, top-left origin) on a screen of that
  /// size: true with the canvas point when the point keeps clear of the edges, false near an edge.
  bool PlaceFor(engine::Vec2 screenPoint, engine::Vec2 screenSize, engine::Vec2& canvasPoint) const;

  /// Reads contentLbl (path of a Text) and ContentBg (path of an Image).
  void Read(const nlohmann::json& fields, engine::ReadContext& ctx) override;

 protected:
  void Awake() override;
  void OnEnable() override;
  void LateUpdate() override;

 private:
  void Follow(bool always);
  void KeepClearOfHud(engine::RectTransform& rt);

  // The pop-in ended while the bubble was hidden: typing starts when it is shown again.
  bool typingDue = false;
  // Follow runs every frame: the bubble's canvas and the moved rect are kept once found.
  KeptCanvas canvasSeen;
  KeptComponent<engine::RectTransform> rectSeen;
};
