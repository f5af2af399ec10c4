#pragma once
// A clean world and tween manager for each test, and frame stepping at 60 fps.
#include <gtest/gtest.h>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Node.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"
#include "platform/tween/TweenManager.h"

namespace engine {

/// A component with a colour, standing in for a graphic.
struct Swatch : Component {
  Color color{1, 1, 1, 1};
};

/// A component with an anchored position, standing in for a rect.
struct Anchor : Component {
  Vec2 anchoredPosition{0, 0};
};

class TweenFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    Log::SetEcho(false);
    Clean();
  }
  void TearDown() override { Clean(); }
  static void Clean() {
    TweenManager::Get().KillAll();
    TweenManager::Get().SetAutoDrive(true);
    TweenManager::Get().SetDefaultEase(Ease::OutQuad);
    World::Get().Reset();
  }
  /// Steps n frames of 1/60 s.
  static void Frames(int n) {
    for (int i = 0; i < n; ++i) World::Get().Step(1 / 60.f);
  }
};

}  // namespace engine
