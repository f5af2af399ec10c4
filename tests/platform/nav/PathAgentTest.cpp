// Path agents walking over small maps at a fixed frame time: arrival time, following a
// moving node, repaths after a teleport and a rescan, the movable flag, unreachable
// destinations reported once, and handlers that destroy things while agents walk.
#include <gtest/gtest.h>

#include <functional>
#include <limits>

#include "platform/nav/NavFixture.h"
#include "platform/nav/PathAgent.h"
#include "platform/physics/TriggerBody.h"
#include "platform/physics/TriggerHandlers.h"

namespace engine {
namespace {

using navtest::Build;
using navtest::Map;

// Each test builds a map, places agents on it and advances time by hand through Frames, so
// positions and search counts after a given number of frames can be stated exactly. At drops z,
// which lets positions compare directly with the 2D cell centres that Map::Cell gives.
class PathAgentTest : public navtest::NavTest {
 protected:
  static PathAgent* Agent(Vec2 at, const char* name = "Npc") {
    Node* n = Node::Create(name);
    n->SetLocalPosition({at.x, at.y, 0});
    return n->AddComponent<PathAgent>();
  }
  static Node* Target(Vec2 at) {
    Node* n = Node::Create("Target");
    n->SetLocalPosition({at.x, at.y, 0});
    return n;
  }
  static Vec2 At(const PathAgent* a) { return {a->GetNode()->LocalPosition().x, a->GetNode()->LocalPosition().y}; }
  // Frames until the agent stands at the point (at most limit); -1 when it never does.
  static int FramesUntilAt(PathAgent* a, Vec2 p, int limit) {
    // The frame runs before the check, so the smallest answer is 1 even for an agent already at
    // the point, and callers can test for arrival with > 0.
    for (int i = 1; i <= limit; ++i) {
      Frames(1);
      if ((At(a) - p).Length() < 1e-4f) return i;
    }
    return -1;
  }
};

const Map kCorridor{{"...................."}};  // 20 cells

TEST_F(PathAgentTest, WalksToItsDestinationInDistanceOverSpeed) {
  struct Case {
    float speed;
    float dt;
  };
  for (Case c : {Case{2, 1.0f / 60}, Case{10, 1.0f / 60}, Case{3, 1.0f / 30}, Case{2, 0.1f}}) {
    SCOPED_TRACE(::testing::Message() << "speed " << c.speed << ", dt " << c.dt);
    World::Get().Reset();
    Build(kCorridor);
    PathAgent* a = Agent(Map::Cell(0, 0));
    a->maxSpeed = c.speed;
    Node* t = Target(Map::Cell(19, 0));
    a->SetDestination(t->Self());
    // 19 cells at speed 2 and 1/60 s a frame give 19 / 2 * 60 = 570 frames; the other cases give
    // 114, 190 and 95.
    int expected = static_cast<int>(std::round(19 / c.speed / c.dt));
    int frames = 0;
    bool sawReached = false;
    for (; frames < expected + 5; ++frames) {
      Frames(1, c.dt);
      // Leaves before the velocity checks below, because on the frame of arrival the desired
      // velocity is already zero.
      if ((At(a) - Map::Cell(19, 0)).Length() < 1e-4f) break;
      EXPECT_FLOAT_EQ(a->DesiredVelocity().x, c.speed);
      EXPECT_FLOAT_EQ(a->DesiredVelocity().y, 0);
      sawReached = sawReached || a->ReachedDestination();
      EXPECT_FLOAT_EQ(At(a).y, 0.5f);
    }
    // The break skips the last increment, so frames + 1 is the number of frames run. One frame of
    // slack covers the rounding that adds up over many small steps.
    EXPECT_NEAR(frames + 1, expected, 1);
    EXPECT_TRUE(a->ReachedDestination());
    EXPECT_EQ(a->DesiredVelocity(), Vec2(0, 0));
    // A step longer than endReachedDistance can carry the agent from outside that distance onto
    // the end in one frame, with no earlier frame on which it reports arrival. Only shorter steps
    // must have shown it before the end.
    EXPECT_TRUE(sawReached || c.speed * c.dt > a->endReachedDistance) << "reached within endReachedDistance";
    Frames(10, c.dt);
    EXPECT_EQ(At(a), Map::Cell(19, 0)) << "it stands at the end";
    // The whole walk, and the ten frames of standing afterwards, cost a single search.
    EXPECT_EQ(a->SearchCount(), 1);
  }
}

TEST_F(PathAgentTest, SpeedsNotAbove0StandHugeOnesArriveAtOnce) {
  struct Case {
    float speed;
    bool arrives;
  };
  const float inf = std::numeric_limits<float>::infinity();
  // NaN compares false with everything, so a test of the form speed <= 0 would let it through; it
  // has to stand like zero and negative speeds. The huge speeds make a step far longer than the
  // path, which must end on the destination and not beyond it.
  for (Case c : {Case{std::numeric_limits<float>::quiet_NaN(), false}, Case{-2, false}, Case{0, false},
                 Case{1e30f, true}, Case{inf, true}}) {
    SCOPED_TRACE(c.speed);
    World::Get().Reset();
    Build(kCorridor);
    PathAgent* a = Agent(Map::Cell(0, 0));
    a->maxSpeed = c.speed;
    a->SetDestinationPoint(Map::Cell(19, 0));
    Frames(2);
    EXPECT_EQ(At(a), c.arrives ? Map::Cell(19, 0) : Map::Cell(0, 0));
    // Zero in every case: the agent either never started or has already arrived.
    EXPECT_EQ(a->DesiredVelocity(), Vec2(0, 0));
  }
}

TEST_F(PathAgentTest, ACrowdAfterARescanSearchesOverAFewFramesAndKeepsWalking) {
  NavGrid* grid = Build(kCorridor);
  std::vector<PathAgent*> crowd;
  // 150 agents at 64 searches a frame need three frames: 64, then 128, then all 150.
  for (int i = 0; i < 150; ++i) {
    crowd.push_back(Agent(Map::Cell(0, 0)));
    crowd.back()->SetDestinationPoint(Map::Cell(19, 0));
  }
  // Sums the counts since each agent was made, so after the rescan the first 150 are still
  // included and the second round ends at 300.
  auto searches = [&] {
    int sum = 0;
    for (auto* a : crowd) sum += a->SearchCount();
    return sum;
  };
  auto walking = [&] {
    int n = 0;
    for (auto* a : crowd) n += a->DesiredVelocity().x > 0;
    return n;
  };
  Frames(1);
  EXPECT_EQ(searches(), 64) << "at most 64 searches start in one frame";
  EXPECT_EQ(walking(), 64) << "the others wait for their path";
  Frames(2);
  EXPECT_EQ(searches(), 150);
  EXPECT_EQ(walking(), 150);
  navtest::Obstacle(Map::Cell(19, 0));  // a rescan that finds a change sends everyone searching
  grid->Scan();
  // The obstacle stands on the goal cell itself. After this frame 64 agents have searched again
  // and 86 still wait, yet all 150 are expected to be walking.
  Frames(1);
  EXPECT_EQ(searches(), 150 + 64);
  EXPECT_EQ(walking(), 150) << "those still waiting for a new path walk their old one";
  Frames(2);
  EXPECT_EQ(searches(), 300);
}

TEST_F(PathAgentTest, FollowsADestinationThatMovesByACell) {
  Build(kCorridor);
  PathAgent* a = Agent(Map::Cell(0, 0));
  Node* t = Target(Map::Cell(19, 0));
  a->SetDestination(t->Self());
  for (int i = 0; i < 60; ++i) {
    a->SetDestination(t->Self());  // the same node again changes nothing
    Frames(1);
  }
  EXPECT_EQ(a->SearchCount(), 1);
  // 60 frames of 1/60 s at the default speed of 2 cover 2 units, from x 0.5 to 2.5.
  EXPECT_NEAR(At(a).x, 2.5f, 1e-3);
  t->SetLocalPosition(t->LocalPosition().WithX(t->LocalPosition().x + 0.4f));  // less than a cell: the path stays
  Frames(1);
  EXPECT_EQ(a->SearchCount(), 1);
  t->SetLocalPosition({5.5f, 0.5f, 0});  // behind it now
  Frames(1);
  EXPECT_EQ(a->SearchCount(), 2);
  EXPECT_GT(FramesUntilAt(a, Map::Cell(5, 0), 600), 0);
  // Set directly, the field is noticed too.
  Node* other = Target(Map::Cell(12, 0));
  a->destination = other->Self();
  EXPECT_GT(FramesUntilAt(a, Map::Cell(12, 0), 600), 0);
}

TEST_F(PathAgentTest, RepathsWhenSomeoneElseMovesItsNode) {
  // The strings run from the top row down while y grows upward, so S is at y 0.5 and G at y 2.5.
  // The only way between them is the gap in the last column.
  Map m{{"G....", "####.", "S...."}};
  Build(m);
  PathAgent* a = Agent(m.Find('S'));
  a->SetDestinationPoint(m.Find('G'));
  Frames(20);
  // 20 frames cover about 0.67 units, to x 1.17. This proves that the agent was already following
  // its first path when it is moved.
  ASSERT_GT(At(a).x, 0.6f);
  a->GetNode()->SetLocalPosition({3.5f, 2.5f, 0});  // moved at once onto the top row
  int frames = 0;
  // The frame limit ends the loop if the agent never arrives; the check on the frame count below
  // then fails.
  while ((At(a) - m.Find('G')).Length() > 1e-4f && frames < 400) {
    Frames(1);
    ++frames;
    ASSERT_FLOAT_EQ(At(a).y, 2.5f) << "walks the old path through the wall at frame " << frames;
    // Going right from 3.5 would mean heading for the gap of the old path.
    ASSERT_LE(At(a).x, 3.5f);
  }
  EXPECT_NEAR(frames, 90, 1);  // 3 units at 2 per second
  // One search for the destination and one for the move from outside; the agent's own steps must
  // not count as being moved.
  EXPECT_EQ(a->SearchCount(), 2);
}

TEST_F(PathAgentTest, RepathsAfterARescan) {
  Map m{{".....", ".....", "S...G"}};
  NavGrid* grid = Build(m);
  PathAgent* a = Agent(m.Find('S'));
  a->SetDestinationPoint(m.Find('G'));
  Frames(2);
  // A straight walk needs just its two end points; the detour after the rescan needs corners
  // between them.
  EXPECT_EQ(a->Path().size(), 2u);
  // Columns are blocked in rows 0 and 1, which leaves the top row as the only way past.
  navtest::Obstacle(Map::Cell(2, 0));
  navtest::Obstacle(Map::Cell(2, 1));
  grid->Scan();
  Frames(1);
  EXPECT_EQ(a->SearchCount(), 2);
  EXPECT_GT(a->Path().size(), 2u);
  // The detour climbs to the top row and never enters a blocked cell.
  float top = 0;
  for (int i = 0; i < 600 && (At(a) - m.Find('G')).Length() > 1e-4f; ++i) {
    Frames(1);
    top = std::max(top, At(a).y);
    // Above y 2 lies the top row, where no obstacle stands, so a position there is accepted
    // without asking the grid.
    ASSERT_TRUE(grid->IsWalkable(At(a)) || At(a).y > 2) << At(a).x << ", " << At(a).y;
  }
  EXPECT_EQ(At(a), m.Find('G'));
  EXPECT_GE(top, 2.5f);
}

// The lift doors rescan on every trip without changing what is walkable: a scan that finds the
// grid it already had leaves the walkers' paths alone, and one that finds a change does not.
TEST_F(PathAgentTest, ARescanThatChangesNothingKeepsThePaths) {
  Map m{{".....", ".....", "S...G"}};
  NavGrid* grid = Build(m);
  PathAgent* a = Agent(m.Find('S'));
  a->SetDestinationPoint(m.Find('G'));
  Frames(2);
  ASSERT_EQ(a->SearchCount(), 1);
  const int version = grid->Version();
  // The second scan compares against the outcome of a scan that itself changed nothing.
  grid->Scan();
  grid->Scan();
  Frames(2);
  EXPECT_EQ(grid->Version(), version);
  EXPECT_EQ(a->SearchCount(), 1);
  navtest::Obstacle(Map::Cell(2, 0));
  grid->Scan();
  Frames(1);
  EXPECT_NE(grid->Version(), version);
  EXPECT_EQ(a->SearchCount(), 2);
}

TEST_F(PathAgentTest, StandsStillWhileItCannotMove) {
  Build(kCorridor);
  PathAgent* a = Agent(Map::Cell(0, 0));
  a->canMove = false;
  // The destination is set while the agent is held, so the order of the two calls must not matter:
  // it has to start as soon as canMove is true again.
  a->SetDestination(Target(Map::Cell(10, 0))->Self());
  for (int i = 0; i < 60; ++i) {
    Frames(1);
    EXPECT_EQ(At(a), Map::Cell(0, 0));
    EXPECT_EQ(a->DesiredVelocity(), Vec2(0, 0));
  }
  a->canMove = true;
  Frames(1);
  EXPECT_GT(At(a).x, 0.5f);
  EXPECT_FLOAT_EQ(a->DesiredVelocity().x, 2);
  a->canMove = false;
  Frames(1);
  EXPECT_EQ(a->DesiredVelocity(), Vec2(0, 0));
  // Carried somewhere while it cannot move (a lift), it finds a new path once it may move again.
  a->GetNode()->SetLocalPosition({15.5f, 0.5f, 0});
  Frames(5);
  a->canMove = true;
  Frames(1);
  // The destination is at x 10.5, so the agent must now walk left. Its old path led right from x
  // 0.5.
  EXPECT_LT(At(a).x, 15.5f);
  // One search for the destination and one for the carry; holding and releasing the agent costs
  // none by itself.
  EXPECT_EQ(a->SearchCount(), 2);
}

TEST_F(PathAgentTest, AnUnreachableDestinationIsReportedOncePerDestination) {
  Map m{{"S.#.G"}};
  NavGrid* grid = Build(m);
  PathAgent* a = Agent(m.Find('S'));
  int reports = 0;
  a->onUnreachable = [&] { ++reports; };
  Node* goal = Target(m.Find('G'));
  a->SetDestination(goal->Self());
  for (int i = 0; i < 30; ++i) {
    a->SetDestination(goal->Self());  // game code sets it every frame: still one report
    Frames(1);
  }
  EXPECT_TRUE(a->Unreachable());
  EXPECT_EQ(reports, 1);
  EXPECT_EQ(At(a), m.Find('S'));
  EXPECT_EQ(a->DesiredVelocity(), Vec2(0, 0));
  EXPECT_FALSE(a->ReachedDestination());
  EXPECT_EQ(a->SearchCount(), 1) << "an unreachable agent does not search every frame";
  grid->Scan();
  Frames(5);
  EXPECT_EQ(reports, 1);
  EXPECT_EQ(a->SearchCount(), 1) << "a rescan that finds the same grid changes nothing for it";
  // A new destination that cannot be reached either is reported again.
  a->SetDestination(Target(Map::Cell(3, 0))->Self());
  Frames(5);
  EXPECT_EQ(reports, 2);
  // The wall goes: it walks.
  a->SetDestination(goal->Self());
  // The map has one blocked cell, so removing this one node opens the corridor.
  DestroyImmediate(World::Get().FindGlobal("Obs"));
  grid->Scan();
  EXPECT_GT(FramesUntilAt(a, m.Find('G'), 300), 0);
  EXPECT_FALSE(a->Unreachable());
  EXPECT_EQ(reports, 2);
}

TEST_F(PathAgentTest, WithoutAGridTheDestinationIsUnreachable) {
  // Build is not called here, so the world holds no grid at all. The agent treats that like a
  // wall: one report, however many frames pass.
  PathAgent* a = Agent({0, 0});
  int reports = 0;
  a->onUnreachable = [&] { ++reports; };
  a->SetDestinationPoint({5, 0});
  Frames(10);
  EXPECT_TRUE(a->Unreachable());
  EXPECT_EQ(reports, 1);
  EXPECT_EQ(At(a), Vec2(0, 0));
}

TEST_F(PathAgentTest, TheGridDestroyedWhileWalkingStandsTheAgentUntilAnotherComes) {
  NavGrid* grid = Build(kCorridor);
  PathAgent* a = Agent(Map::Cell(0, 0));
  int reports = 0;
  a->onUnreachable = [&] { ++reports; };
  a->SetDestinationPoint(Map::Cell(19, 0));
  Frames(30);
  Node* gridNode = grid->GetNode();
  DestroyImmediate(gridNode);
  // One frame lets the agent notice the loss; the position taken after it must then hold.
  Frames(1);
  Vec2 stop = At(a);
  Frames(30);
  EXPECT_EQ(At(a), stop);
  EXPECT_TRUE(a->Unreachable());
  EXPECT_EQ(reports, 1);
  Build(kCorridor);  // a new building
  // The destination is not set again: the agent keeps it and picks up the new grid by itself.
  EXPECT_GT(FramesUntilAt(a, Map::Cell(19, 0), 600), 0);
  EXPECT_FALSE(a->Unreachable());
}

TEST_F(PathAgentTest, TheDestinationNodeDestroyedWhileWalkingStopsTheAgent) {
  for (bool now : {true, false}) {
    SCOPED_TRACE(now ? "at once" : "at the end of the frame");
    World::Get().Reset();
    Build(kCorridor);
    PathAgent* a = Agent(Map::Cell(0, 0));
    Node* t = Target(Map::Cell(19, 0));
    a->SetDestination(t->Self());
    Frames(30);
    now ? DestroyImmediate(t) : Destroy(t);
    // Destroy takes effect at the end of a frame, so the agent may still step during this one. The
    // stopping place is read only afterwards, which suits both cases.
    Frames(1);
    Vec2 stop = At(a);
    Frames(30);
    EXPECT_EQ(At(a), stop);
    EXPECT_EQ(a->DesiredVelocity(), Vec2(0, 0));
    // A lost destination is not an unreachable one: the agent just has nowhere to go.
    EXPECT_FALSE(a->Unreachable());
  }
}

TEST_F(PathAgentTest, OnUnreachableMayDestroyTheAgentOrRescanOrRedirect) {
  Map m{{"S.#.G", "....."}};
  NavGrid* grid = Build(m);
  navtest::Obstacle(Map::Cell(2, 0));  // close the bottom row too
  grid->Scan();
  // One agent destroys its own node, one rescans and goes elsewhere, one destroys the other walker.
  PathAgent* self = Agent(m.Find('S'), "Self");
  self->onUnreachable = [self] { DestroyImmediate(self->GetNode()); };
  PathAgent* walker = Agent(Map::Cell(0, 0), "Walker");
  walker->SetDestinationPoint(Map::Cell(1, 1));
  PathAgent* killer = Agent(m.Find('S'), "Killer");
  killer->onUnreachable = [walker] { DestroyImmediate(walker->GetNode()); };
  PathAgent* redirect = Agent(m.Find('S'), "Redirect");
  // Both calls happen while the agent is still reporting its old destination. The new one is a
  // cell below S, on the near side of the wall, so the agent can reach it: 1 unit takes 30 of the
  // 60 frames.
  redirect->onUnreachable = [redirect] {
    NavGrid::Active()->Scan();
    redirect->SetDestinationPoint(Map::Cell(0, 0));
  };
  // Taken before any frame runs, because self and walker dangle once their nodes are destroyed. A
  // handle turns false instead and can still be tested.
  Handle<Node> selfNode = self->GetNode()->Self(), walkerNode = walker->GetNode()->Self();
  for (PathAgent* p : {self, killer, redirect}) p->SetDestinationPoint(m.Find('G'));
  Frames(60);
  EXPECT_FALSE(selfNode);
  EXPECT_FALSE(walkerNode);
  EXPECT_EQ(At(redirect), Map::Cell(0, 0));
  EXPECT_FALSE(redirect->Unreachable());
}

// Destroys its node when the body enters an area.
class DieAtDoor : public Component, public ITriggerEnterHandler {
 public:
  // This destroys the component whose method is running, so nothing of the object may be used
  // after the call.
  void OnTriggerEnter(TriggerArea&) override { DestroyImmediate(GetNode()); }
};

TEST_F(PathAgentTest, ATriggerHandlerMayDestroyTheWalkingAgent) {
  Build(kCorridor);
  Node* door = Node::Create("Door");
  door->tag = "Door";
  door->SetLocalPosition({8, 0.5f, 0});
  door->AddComponent<BoxArea>()->SetSize({1, 1});
  std::vector<Handle<Node>> walkers;
  for (int i = 0; i < 3; ++i) {
    // The walkers start one cell apart, so they reach the door about 30 frames after one another
    // and each is destroyed in a different frame.
    PathAgent* a = Agent(Map::Cell(i, 0));
    a->GetNode()->AddComponent<TriggerBody>();
    a->GetNode()->AddComponent<DieAtDoor>();
    a->SetDestinationPoint(Map::Cell(19, 0));
    walkers.push_back(a->GetNode()->Self());
  }
  // It has neither a body nor the handler, so it walks through the door. It shows that the updates
  // of the other agents go on after a walker dies.
  PathAgent* survivor = Agent(Map::Cell(0, 0), "Survivor");
  survivor->SetDestinationPoint(Map::Cell(19, 0));
  // 300 frames cover 10 units: the last walker needs about 7 to the door, and the survivor gets to
  // x 10.5.
  Frames(300);
  for (auto& w : walkers) EXPECT_FALSE(w);
  EXPECT_GT(At(survivor).x, 8);
}

}  // namespace
}  // namespace engine
