#include "people/RoleDialogueWindow.h"

#include <nlohmann/json.hpp>

#include "people/ISpeaker.h"
#include "people/SAUtil.h"
#include "platform/core/ReadContext.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Utf8Edit.h"

void RoleDialogueWindow::Read(const nlohmann::json& fields, engine::ReadContext& ctx) {
  if (auto* t = ctx.ComponentAt<engine::Text>(fields.value("contentLbl", std::string())))
    contentLbl = t->Self<engine::Text>();
  else
    ctx.Fail("contentLbl", "must name a node with a Text");
  if (auto* i = ctx.ComponentAt<engine::Image>(fields.value("ContentBg", std::string())))
    ContentBg = i->Self<engine::Image>();
  else
    ctx.Fail("ContentBg", "must name a node with an Image");
  ctx.Get(fields, "wolrdShowCount", wolrdShowCount);
  if (wolrdShowCount < 1) ctx.Fail("wolrdShowCount", "must be at least 1");
}

void RoleDialogueWindow::Awake() {
  widthParam = static_cast<float>(engine::Screen::Width()) / 1440.f;
}

bool RoleDialogueWindow::PlaceFor(engine::Vec2 p, engine::Vec2 size, engine::Vec2& canvasPoint) const {
  // The edge rule counts from the screen's bottom, y up.
  float x = p.x;
  float y = (size.y - p.y) + kRaise;
  if (!(y > 100 && x > 200 && x < size.x - 200 && y < size.y - 100)) return false;
  engine::Vec2 screen{x, size.y - y};
  if (engine::Canvas* c = canvasSeen.Of(GetNode()))
    canvasPoint = c->ScreenToCanvas(screen);
  else
    canvasPoint = {x / widthParam, y / widthParam};
  return true;
}

void RoleDialogueWindow::Follow(bool always) {
  engine::Node* target = player.Get();
  engine::Camera* cam = engine::Camera::Main();
  engine::Node* rectNode = contentRect.Get();
  auto* rt = rectSeen.On(rectNode);
  if (!target || !cam || !rt) return;
  engine::Vec3 s = cam->WorldToScreenPoint(target->WorldPosition());
  engine::Vec2 size{static_cast<float>(engine::Screen::Width()), static_cast<float>(engine::Screen::Height())};
  engine::Vec2 at;
  if (PlaceFor({s.x, s.y}, size, at)) {
    rt->anchoredPosition = at;
  } else if (always) {
    // The first placement has no earlier place to keep: it goes over the speaker, edge or not.
    engine::Canvas* c = canvasSeen.Of(GetNode());
    rt->anchoredPosition = c ? c->ScreenToCanvas({s.x, s.y - kRaise}) : engine::Vec2{s.x, s.y};
  } else {
    return;
  }
  KeepClearOfHud(*rt);
}

float RoleDialogueWindow::ClearOf(float centreX, float width, float top, float bottom,
                                  const std::vector<engine::Rect>& areas) {
  // Moving left past one control may bring the bubble under another: go on until none is in the way.
  for (size_t round = 0; round <= areas.size(); ++round) {
    bool moved = false;
    for (const engine::Rect& a : areas) {
      const float left = centreX - width / 2, right = centreX + width / 2;
      const bool across = right > a.x - kHudMargin && left < a.x + a.w + kHudMargin;
      const bool level = bottom > a.y && top < a.y + a.h;
      if (across && level) {
        centreX = a.x - kHudMargin - width / 2;
        moved = true;
      }
    }
    if (!moved) break;
  }
  return centreX;
}

void RoleDialogueWindow::KeepClearOfHud(engine::RectTransform& rt) {
  if (!hudAreas) return;
  engine::Canvas* c = canvasSeen.Of(GetNode());
  if (!c) return;
  const std::vector<engine::Rect> areas = hudAreas();
  if (areas.empty()) return;
  // The bubble's box on the screen: its anchored point is the middle of its lower edge.
  const float scale = c->ScaleFactor();
  const float w = rt.sizeDelta.x * scale, h = rt.sizeDelta.y * scale;
  const engine::Vec2 base = c->CanvasToScreen(rt.anchoredPosition);
  const float x = ClearOf(base.x, w, base.y - h, base.y, areas);
  if (x != base.x) rt.anchoredPosition = c->ScreenToCanvas({x, base.y});
}

void RoleDialogueWindow::setUp(const std::string& _content, engine::Node* _player) {
  contentRect = ContentBg ? ContentBg->GetNode()->Self() : engine::Handle<engine::Node>();
  player = _player ? _player->Self() : engine::Handle<engine::Node>();
  typingDue = false;
  if (_content.empty()) {
    // No words, no bubble: an empty one would hang over the speaker. The speaker still hears when the
    // bubble would have closed, and walks on as after any line.
    StopAllRoutines();
    CancelInvoke();
    if (engine::Node* r = contentRect.Get()) engine::Tweens::Kill(r);
    content.clear();
    if (auto* t = contentLbl.Get()) t->text.clear();
    GetNode()->SetActive(false);
    auto self = Self<RoleDialogueWindow>();
    Invoke(
        [self] {
          if (self) self->realHide();
        },
        kShowSeconds + kScaleTime);
    return;
  }
  widthParam = static_cast<float>(engine::Screen::Width()) / 1440.f;
  Follow(true);
  GetNode()->SetActive(true);
  if (auto* t = contentLbl.Get()) t->text.clear();
  content = _content;
  if (engine::Node* r = contentRect.Get()) r->SetLocalScale({0, 0, 0});
  StopAllRoutines();
  // A bubble set up again while it shows keeps it up for the full time from now.
  CancelInvoke();
  Show();
}

void RoleDialogueWindow::Show() {
  GetNode()->SetActive(true);
  auto self = Self<RoleDialogueWindow>();
  if (engine::Node* r = contentRect.Get())
    SAUtil::WindowScaleShow(r, kScaleTime, [self] {
      if (self) self->contentShowFinish();
    });
  else
    contentShowFinish();
  // Counted from the start of the pop-in, so scaling and typing both use up part of this time.
  Invoke(
      [self] {
        if (self) self->Hide();
      },
      kShowSeconds);
}

void RoleDialogueWindow::contentShowFinish() {
  // A speaker hidden now (in the lift) gets its line typed when it shows again.
  if (!GetNode()->ActiveInHierarchy()) {
    typingDue = true;
    return;
  }
  StartRoutine(showDialogeAnim());
}

void RoleDialogueWindow::OnEnable() {
  if (!typingDue) return;
  typingDue = false;
  StartRoutine(showDialogeAnim());
}

engine::Task<> RoleDialogueWindow::showDialogeAnim() {
  if (auto* t = contentLbl.Get()) t->text.clear();
  // A copy, so the length and the prefixes belong to the same text across frames even if content
  // changes.
  const std::string text = content;
  const int length = engine::Utf8Length(text);
  // A step of 0 would never end the loop. Five characters at step 2 show 2, 4, then 5 of them.
  const int step = std::max(1, wolrdShowCount);
  for (int j = 0; j < length; j += step) {
    // Cuts by whole characters, not bytes, so a multi-byte character is not split.
    std::string_view shown = engine::Utf8Prefix(text, std::min(length, j + step));
    if (auto* t = contentLbl.Get()) t->text.assign(shown);
    co_await engine::NextFrame();
  }
}

void RoleDialogueWindow::Hide() {
  auto self = Self<RoleDialogueWindow>();
  engine::Node* r = contentRect.Get();
  if (!r) {
    realHide();
    return;
  }
  SAUtil::HideWindowScale(r, kScaleTime, [self] {
    if (self) self->realHide();
  });
}

void RoleDialogueWindow::realHide() {
  // Off first, so a speaker that sets the bubble up again from NpcSay keeps it on.
  GetNode()->SetActive(false);
  engine::Node* owner = GetNode()->Parent();
  if (!owner || owner->DestroyQueued()) return;
  for (auto& c : owner->Components())
    if (auto* speaker = dynamic_cast<ISpeaker*>(c.get())) {
      // The first ISpeaker found is the one told; returning at once also avoids walking on through
      // a component list that NpcSay may have changed.
      speaker->NpcSay(true);
      return;
    }
}

void RoleDialogueWindow::LateUpdate() {
  Follow(false);
}
