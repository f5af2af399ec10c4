#pragma once
// A fresh world with a 540 x 960 output and one root canvas (with its RectTransform).
#include <gtest/gtest.h>

#include "platform/core/Node.h"
#include "platform/core/World.h"
#include "platform/render/Screen.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/DrawingUiComponents.h"
#include "platform/ui/RectTransform.h"

namespace engine::test {

class UiFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    World::Get().Reset();
    Screen::SetSize(540, 960);
    RegisterDrawingUiComponents();
    canvasNode = Node::Create("Canvas");
    canvas = canvasNode->AddComponent<Canvas>();
    canvasNode->AddComponent<RectTransform>();
  }
  void TearDown() override { World::Get().Reset(); }

  /// A child with a RectTransform set from the arguments.
  RectTransform* Child(Node* parent, const char* name, Vec2 aMin, Vec2 aMax, Vec2 pivot, Vec2 pos, Vec2 size) {
    Node* n = Node::Create(name);
    n->SetParent(parent);
    auto* rt = n->AddComponent<RectTransform>();
    rt->anchorMin = aMin;
    rt->anchorMax = aMax;
    rt->pivot = pivot;
    rt->anchoredPosition = pos;
    rt->sizeDelta = size;
    return rt;
  }

  Node* canvasNode = nullptr;
  Canvas* canvas = nullptr;
};

/// Rect comparison with a small tolerance, printing both on failure.
inline ::testing::AssertionResult RectNear(Rect a, Rect b, float eps = 0.01f) {
  auto near = [eps](float x, float y) { return std::abs(x - y) <= eps; };
  if (near(a.x, b.x) && near(a.y, b.y) && near(a.w, b.w) && near(a.h, b.h)) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "got (" << a.x << ", " << a.y << ", " << a.w << ", " << a.h << ") expected ("
                                       << b.x << ", " << b.y << ", " << b.w << ", " << b.h << ")";
}

}  // namespace engine::test
