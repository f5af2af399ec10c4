#pragma once
// A small scene for the camera tests: a building whose "BG" box spans x 0..20
// and y 0..40 (centre (10, 20)), and the main camera with the camera
// controller, the player's dragging and their gestures, on a screen of a
// chosen size. Frames go through Input and the event system like the game's.
#include <gtest/gtest.h>

#include "mall/CameraMove.h"
#include "mall/CameraMoveOut.h"
#include "mall/SceneBounds.h"
#include "platform/core/Node.h"
#include "platform/core/World.h"
#include "platform/device/Device.h"
#include "platform/input/EventSystem.h"
#include "platform/input/Input.h"
#include "platform/log/Log.h"
#include "platform/physics/BoxArea.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"

namespace malltest {

class CameraTest : public ::testing::Test {
 protected:
  void SetUp() override { Build(540, 960); }
  void TearDown() override {
    CameraMove::ResetPanelHolds();
    engine::World::Get().Reset();
    engine::Input::Reset();
    engine::EventSystem::Reset();
    engine::EventSystem::SetWorldClickSlop(0);
  }
  /// A fresh scene on a w × h screen; the controller starts at zoom 8 looking at the box's centre.
  void Build(int w, int h) {
    engine::Log::SetEcho(false);
    TearDown();
    engine::Screen::SetSize(w, h);
    engine::Device::SetScreenSize(w, h);
    CameraMove::SetIsMove(true);
    CameraMove::SetUserPanning(true);
    building = engine::Node::Create("Building");
    engine::Node* bg = engine::Node::Create("BG");
    bg->SetParent(building);
    bg->SetLocalPosition({10, 20, 0});
    bg->AddComponent<engine::BoxArea>()->SetSize({20, 40});
    camNode = engine::Node::Create("MainCamera");
    camNode->SetLocalPosition({0, 0, -10});
    cam = camNode->AddComponent<engine::Camera>();
    camNode->AddComponent<SceneBounds>();
    out = camNode->AddComponent<CameraMoveOut>();
    out->MinmumZoom = 4;
    out->MaximumZoom = 30;
    out->CurNumZoom = 8;
    out->CameraOffset = {10, 20, 0};
    out->MainMarketGo = building->Self();
    move = camNode->AddComponent<CameraMove>();
  }
  void Frame() {
    engine::Input::BeginFrame();
    engine::EventSystem::Process();
    engine::World::Get().Step(1.0f / 60);
  }
  void Run(float seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5f); ++i) Frame();
  }
  /// A one-finger drag by d screen pixels in `steps` moves, released at the end.
  void Drag(engine::Vec2 from, engine::Vec2 d, int steps = 4) {
    engine::Input::InjectPointerDown(from);
    Frame();
    for (int i = 1; i <= steps; ++i) {
      engine::Input::InjectPointerMove(from + d * (static_cast<float>(i) / static_cast<float>(steps)));
      Frame();
    }
    engine::Input::InjectPointerUp(from + d);
    Frame();
  }
  /// Two fingers 100 pixels apart around the screen centre, spread by d pixels in total (negative: closed).
  void Pinch(float d, int steps = 4) {
    engine::Vec2 c{static_cast<float>(engine::Screen::Width()) / 2, static_cast<float>(engine::Screen::Height()) / 2};
    engine::Input::InjectPointerDown(c - engine::Vec2{50, 0});
    engine::Input::InjectPointerDown(c + engine::Vec2{50, 0}, 1);
    Frame();
    for (int i = 1; i <= steps; ++i) {
      float half = 50 + d / 2 * (static_cast<float>(i) / static_cast<float>(steps));
      engine::Input::InjectPointerMove(c - engine::Vec2{half, 0});
      engine::Input::InjectPointerMove(c + engine::Vec2{half, 0}, 1);
      Frame();
    }
    // The fingers lift where they are.
    float half = 50 + d / 2;
    engine::Input::InjectPointerUp(c - engine::Vec2{half, 0});
    engine::Input::InjectPointerUp(c + engine::Vec2{half, 0}, 1);
    Frame();
  }
  engine::Vec3 CamPos() const { return camNode->WorldPosition(); }

  engine::Node* building = nullptr;
  engine::Node* camNode = nullptr;
  engine::Camera* cam = nullptr;
  CameraMoveOut* out = nullptr;
  CameraMove* move = nullptr;
};

}  // namespace malltest
