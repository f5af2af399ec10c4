#pragma once
// A canvas on a 720 x 1280 screen (half a pixel per canvas unit) for tests of
// the interactive UI, with helpers that make boxes at canvas rects and play
// pointer input through Input and the EventSystem frame by frame.
#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/Node.h"
#include "platform/core/World.h"
#include "platform/input/EventSystem.h"
#include "platform/input/Input.h"
#include "platform/render/Screen.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventHandlers.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace engine::test {

/// Records every pointer event it hears, as "down", "up", "click", "begin", "drag", "end".
class Recorder : public Component, public IPointerDownHandler, public IPointerUpHandler, public IPointerClickHandler {
 public:
  std::vector<std::string> heard;
  void OnPointerDown(PointerEventData&) override { heard.push_back("down"); }
  void OnPointerUp(PointerEventData&) override { heard.push_back("up"); }
  void OnPointerClick(PointerEventData&) override { heard.push_back("click"); }
  int Clicks() const { return static_cast<int>(std::count(heard.begin(), heard.end(), "click")); }
};

/// Records drag events.
class DragRecorder : public Component, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
 public:
  std::vector<std::string> heard;
  Vec2 lastCanvasDelta;
  void OnBeginDrag(PointerEventData&) override { heard.push_back("begin"); }
  void OnDrag(PointerEventData& e) override {
    heard.push_back("drag");
    lastCanvasDelta = e.canvasDelta;
  }
  void OnEndDrag(PointerEventData&) override { heard.push_back("end"); }
};

class UiTestScene : public ::testing::Test {
 protected:
  void SetUp() override {
    World::Get().Reset();
    Input::Reset();
    EventSystem::Reset();
    Screen::SetSize(720, 1280);
    canvasNode = Node::Create("Canvas");
    canvasNode->AddComponent<RectTransform>();
    canvas = canvasNode->AddComponent<Canvas>();
  }
  void TearDown() override {
    World::Get().Reset();
    Input::Reset();
    EventSystem::Reset();
  }

  /// A node under parent covering r (lower-left corner and size, in the parent's rect), with an Image.
  Node* Box(Node* parent, const std::string& name, Rect r, bool image = true) {
    Node* n = Node::Create(name);
    n->SetParent(parent);
    auto* rt = n->AddComponent<RectTransform>();
    rt->anchorMin = rt->anchorMax = {0, 0};
    rt->pivot = {0, 0};
    rt->anchoredPosition = {r.x, r.y};
    rt->sizeDelta = {r.w, r.h};
    if (image) n->AddComponent<Image>();
    return n;
  }

  /// Screen pixels of a canvas point.
  Vec2 Px(Vec2 canvasPt) const { return canvas->CanvasToScreen(canvasPt); }
  /// One frame: input, events, world.
  void Frame() {
    Input::BeginFrame();
    EventSystem::Process();
    World::Get().Step(1.0f / 60);
  }
  void Down(Vec2 canvasPt) {
    Input::InjectPointerDown(Px(canvasPt));
    Frame();
  }
  void Move(Vec2 canvasPt) {
    Input::InjectPointerMove(Px(canvasPt));
    Frame();
  }
  void Up(Vec2 canvasPt) {
    Input::InjectPointerUp(Px(canvasPt));
    Frame();
  }
  /// Down and up at one point in one frame.
  void Click(Vec2 canvasPt) {
    Input::InjectPointerDown(Px(canvasPt));
    Input::InjectPointerUp(Px(canvasPt));
    Frame();
  }
  /// Press at from, move in steps to to, release there.
  void Drag(Vec2 from, Vec2 to, int steps = 5) {
    Down(from);
    for (int i = 1; i <= steps; ++i) Move(from + (to - from) * (static_cast<float>(i) / static_cast<float>(steps)));
    Up(to);
  }

  Node* canvasNode = nullptr;
  Canvas* canvas = nullptr;
};

}  // namespace engine::test
