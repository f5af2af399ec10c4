#pragma once
// Downloads on the frame loop against a loopback server: a clean world, the
// HTTP client polled and the world stepped once per frame (as the game does),
// and a bare component to own the routines that await the downloads.
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <thread>

#include <gtest/gtest.h>

#include "platform/core/Component.h"
#include "platform/core/Node.h"
#include "platform/core/Routine.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"
#include "platform/net/HttpClient.h"
#include "platform/net/HttpOptions.h"
#include "support/LoopbackServer.h"

namespace contenttest {

/// A component with no behaviour of its own: the owner of a test's routines.
class RoutineOwner : public engine::Component {};

class DownloadTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Log::SetEcho(false);
    engine::World::Get().Reset();
    savedOptions = engine::HttpOptions::Defaults();
    owner = engine::Node::Create("Caller")->AddComponent<RoutineOwner>();
  }
  void TearDown() override {
    engine::HttpClient::Shared().CancelAll();
    engine::HttpOptions::Defaults() = savedOptions;
    engine::World::Get().Reset();
  }

  /// One frame: the client is polled, then the world steps 1/60 s.
  static void Frame() {
    engine::HttpClient::Shared().Poll();
    engine::World::Get().Step(1 / 60.f);
  }
  /// Steps frames until done() holds; false when maxFrames pass first (about 1 ms of real time each).
  static bool StepUntil(const std::function<bool()>& done, int maxFrames = 5000) {
    for (int i = 0; i < maxFrames; ++i) {
      if (done()) return true;
      Frame();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return done();
  }

  /// Where a started task leaves its value.
  template <class T>
  struct Outcome {
    bool done = false;
    std::optional<T> value;
  };
  /// Starts awaiting the task on the test's own component; the outcome fills in when it ends.
  template <class T>
  std::shared_ptr<Outcome<T>> Start(engine::Task<T> task) {
    auto out = std::make_shared<Outcome<T>>();
    owner->StartRoutine(Await(std::move(task), out));
    return out;
  }
  /// Starts the task and steps frames until it ends; the outcome is done unless the bound ran out.
  template <class T>
  std::shared_ptr<Outcome<T>> Finish(engine::Task<T> task, int maxFrames = 5000) {
    auto out = Start(std::move(task));
    EXPECT_TRUE(StepUntil([&] { return out->done; }, maxFrames)) << "the download did not end";
    return out;
  }

  engine::LoopbackServer server;
  RoutineOwner* owner = nullptr;
  engine::HttpOptions savedOptions;

 private:
  template <class T>
  static engine::Task<> Await(engine::Task<T> task, std::shared_ptr<Outcome<T>> out) {
    out->value = co_await task;
    out->done = true;
  }
};

}  // namespace contenttest
