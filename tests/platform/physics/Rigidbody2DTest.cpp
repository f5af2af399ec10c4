// Rigidbody2D: forces, impulses and drag integrated over fixed steps, and the
// values it refuses.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/core/Node.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"
#include "platform/physics/Rigidbody2D.h"

namespace engine {
namespace {

// Checks a body's motion by running the world one fixed step at a time and comparing its velocity
// and position with values worked out by hand. Tests make a body with Body, queue forces or
// impulses with AddForce, then call Step to have them applied. The world is one shared object, so
// it is reset around each test and again between table rows.
class Rigidbody2DTest : public ::testing::Test {
 protected:
  void SetUp() override { World::Get().Reset(); }
  void TearDown() override { World::Get().Reset(); }
  static Rigidbody2D* Body(float mass, float drag) {
    auto* rb = Node::Create("Body")->AddComponent<Rigidbody2D>();
    rb->mass = mass;
    rb->drag = drag;
    return rb;
  }
  // One frame of exactly one fixed step.
  static void Step() { World::Get().Step(Time::fixedDeltaTime()); }
};

TEST_F(Rigidbody2DTest, ForcesImpulsesAndDragOverFixedSteps) {
  const float dt = Time::fixedDeltaTime();
  struct Case {
    const char* name;
    float mass, drag;
    Vec2 force;    // added before every step
    Vec2 impulse;  // given once at the start
    int steps;
    Vec2 velocity;  // expected after the steps
  };
  // Drag is expected to divide the velocity by 1 + drag * dt at each step. With drag 2 and a step
  // of 0.02 s that is 1 / 1.04, about 0.676 after ten steps, so a speed of 5 falls to about 3.38.
  const float decay = std::pow(1 / (1 + 2 * dt), 10.0f);
  // The force rows need a step of 0.02 s: 50 steps then make one second, so a force of 3 gives a
  // speed of 3 on mass 1 and 1.5 on mass 2. An impulse is divided by the mass once, whatever the
  // step length: 8 / 4 = 2.
  std::vector<Case> cases = {
      {"a constant force on a unit mass", 1, 0, {3, 0}, {0, 0}, 50, {3, 0}},
      {"the same force on twice the mass", 2, 0, {3, -1}, {0, 0}, 50, {1.5f, -0.5f}},
      {"an impulse", 4, 0, {0, 0}, {8, 4}, 5, {2, 1}},
      {"an impulse slowed by drag", 1, 2, {0, 0}, {5, 0}, 10, {5 * decay, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    World::Get().Reset();
    Rigidbody2D* rb = Body(c.mass, c.drag);
    rb->AddForce(c.impulse, ForceMode2D::Impulse);
    Vec2 travelled{0, 0};
    for (int i = 0; i < c.steps; ++i) {
      rb->AddForce(c.force);
      Vec2 before = rb->Position();
      Step();
      travelled = travelled + (rb->Position() - before);
      // Velocity must be updated before position. In the first row the first step raises the speed
      // from 0 to 0.06 and moves the body 0.0012; moving by the old velocity would give 0.
      EXPECT_NEAR((rb->Position() - before).x, rb->velocity.x * dt, 1e-5) << "moves by the new velocity";
    }
    EXPECT_NEAR(rb->velocity.x, c.velocity.x, 1e-4);
    EXPECT_NEAR(rb->velocity.y, c.velocity.y, 1e-4);
    EXPECT_EQ(rb->PendingForce(), Vec2(0, 0));
  }
}

// Forces queued before a step add up, 20 * 0.02 = 0.4, and are used up by it, so the second step
// leaves the speed unchanged.
TEST_F(Rigidbody2DTest, AForceActsOnceOnTheNextStep) {
  Rigidbody2D* rb = Body(1, 0);
  rb->AddForce({10, 0});
  rb->AddForce({10, 0});
  Step();
  EXPECT_NEAR(rb->velocity.x, 20 * Time::fixedDeltaTime(), 1e-6);
  Step();
  EXPECT_NEAR(rb->velocity.x, 20 * Time::fixedDeltaTime(), 1e-6);
}

TEST_F(Rigidbody2DTest, BadMassAndForcesAreRefusedWithAnError) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  for (float mass : {0.0f, -1.0f, nan}) {
    SCOPED_TRACE(mass);
    World::Get().Reset();
    Rigidbody2D* rb = Body(mass, 0);
    LogCapture log;
    rb->AddForce({1, 0}, ForceMode2D::Impulse);
    for (int i = 0; i < 5; ++i) Step();
    // The bad mass is in force for the impulse and all five steps, yet it may be logged only once
    // per body.
    EXPECT_EQ(log.Errors(), 1);
    EXPECT_FLOAT_EQ(rb->velocity.x, 1) << "a mass of 1 is used";
  }
  World::Get().Reset();
  Rigidbody2D* rb = Body(1, 0);
  LogCapture log;
  rb->AddForce({nan, 0});
  rb->AddForce({std::numeric_limits<float>::infinity(), 0}, ForceMode2D::Impulse);
  Step();
  // One error for each refused call, whichever force mode it used; neither value may leak into the
  // velocity or position.
  EXPECT_EQ(log.Errors(), 2);
  EXPECT_EQ(rb->velocity, Vec2(0, 0));
  EXPECT_EQ(rb->Position(), Vec2(0, 0));
}

}  // namespace
}  // namespace engine
