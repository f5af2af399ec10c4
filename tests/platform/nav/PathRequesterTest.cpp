// The one-shot path requester: answers on a later frame, never after a cancel or once its
// owner is gone, and callbacks that destroy the owner or ask again.
#include <gtest/gtest.h>

#include "platform/nav/NavFixture.h"
#include "platform/nav/PathRequester.h"

namespace engine {
namespace {

using navtest::Build;
using navtest::Map;

class PathRequesterTest : public navtest::NavTest {
 protected:
  void SetUp() override {
    NavTest::SetUp();
    Build(Map{{"S...G"}});
    seeker = Node::Create("Seeker")->AddComponent<PathRequester>();
  }
  // Dangles once a test destroys its node or resets the world; such tests make their own requester
  // for what follows.
  PathRequester* seeker = nullptr;
  const Vec2 from = Map::Cell(0, 0), to = Map::Cell(4, 0);
};

TEST_F(PathRequesterTest, AnswersOnALaterFrame) {
  int answers = 0;
  NavPath got;
  EXPECT_TRUE(seeker->IsDone());
  seeker->StartPath(from, to, [&](const NavPath& p) {
    ++answers;
    got = p;
  });
  EXPECT_FALSE(seeker->IsDone());
  EXPECT_EQ(answers, 0) << "never answered inside StartPath";
  Frames(1);
  EXPECT_EQ(answers, 1);
  EXPECT_TRUE(seeker->IsDone());
  // Has to stop the test on an error, since front() and back() of an empty list are undefined.
  ASSERT_FALSE(got.error);
  EXPECT_EQ(got.points.front(), from);
  EXPECT_EQ(got.points.back(), to);
  // More frames than an answer needs, to show that a request is answered once and not repeated.
  Frames(5);
  EXPECT_EQ(answers, 1);
}

// Asks from inside a frame: the answer comes the frame after.
class AskInUpdate : public Component {
 public:
  PathRequester* seeker = nullptr;
  long long askedAt = -1, answeredAt = -1;
  void Update() override {
    // -1 stands for not asked yet. The guard limits the component to one request, since a second
    // would replace the first and shift the frame being measured.
    if (askedAt >= 0) return;
    askedAt = Time::frameCount();
    seeker->StartPath({0.5f, 0.5f}, {4.5f, 0.5f}, [this](const NavPath&) { answeredAt = Time::frameCount(); });
  }
};

TEST_F(PathRequesterTest, ARequestMadeDuringAFrameIsAnsweredOnTheNext) {
  // The asker updates after the requester, and before it: either way one frame later.
  for (bool before : {false, true}) {
    SCOPED_TRACE(before ? "asker first" : "requester first");
    World::Get().Reset();
    Build(Map{{"S...G"}});
    Node* n = Node::Create("Npc");
    AskInUpdate* ask = nullptr;
    // Components are added in the order under test. With the asker first, the requester gets its
    // turn later in the same frame with the request already waiting, and must still hold the
    // answer back until the next one.
    if (before) ask = n->AddComponent<AskInUpdate>();
    auto* s = n->AddComponent<PathRequester>();
    if (!before) ask = n->AddComponent<AskInUpdate>();
    // Set before the first frame, so Update never sees a null seeker.
    ask->seeker = s;
    Frames(3);
    EXPECT_EQ(ask->answeredAt, ask->askedAt + 1);
  }
}

TEST_F(PathRequesterTest, CancelledReplacedOrOrphanedRequestsNeverCallBack) {
  struct Case {
    const char* name;
    std::function<void(PathRequester*)> after;
  };
  std::vector<Case> cases = {
      {"cancelled", [](PathRequester* s) { s->CancelCurrent(); }},
      {"owner node destroyed at once", [](PathRequester* s) { DestroyImmediate(s->GetNode()); }},
      {"owner node destroyed at the end of the frame", [](PathRequester* s) { Destroy(s->GetNode()); }},
      {"an ancestor destroyed at the end of the frame",
       [](PathRequester* s) {
         Node* parent = Node::Create("Parent");
         s->GetNode()->SetParent(parent);
         // Destroy is called on the parent alone, so the requester must notice that it is going
         // away through its ancestor.
         Destroy(parent);
       }},
      {"replaced by a new request",
       [](PathRequester* s) {
         // The new request has no callback, so a count above 0 could come only from the replaced
         // one. It also shows that a null callback is accepted.
         s->StartPath({0, 0}, {1, 1}, nullptr);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    World::Get().Reset();
    Build(Map{{"S...G"}});
    auto* s = Node::Create("Seeker")->AddComponent<PathRequester>();
    int answers = 0;
    s->StartPath(from, to, [&](const NavPath&) { ++answers; });
    c.after(s);
    // An answer is due after one frame; three leave room for a late one to show up.
    Frames(3);
    EXPECT_EQ(answers, 0);
  }
}

TEST_F(PathRequesterTest, ACallbackMayDestroyTheOwnerOrAskAgain) {
  int answers = 0;
  seeker->StartPath(from, to, [&](const NavPath& p) {
    ++answers;
    EXPECT_FALSE(p.error);
    // The requester is gone from here on, while the lambda still uses its captures and p. Neither
    // may live inside the requester during the call.
    DestroyImmediate(seeker->GetNode());
    EXPECT_EQ(p.points.back(), to) << "the answer outlives the owner during the call";
  });
  Frames(3);
  EXPECT_EQ(answers, 1);

  auto* again = Node::Create("Again")->AddComponent<PathRequester>();
  std::vector<long long> frames;
  // A std::function, so that the lambda can name itself and pass itself on. It is captured by
  // reference and must outlive the frames below.
  std::function<void(const NavPath&)> ask = [&](const NavPath&) {
    frames.push_back(Time::frameCount());
    if (frames.size() < 3) again->StartPath(from, to, ask);
  };
  again->StartPath(from, to, ask);
  // Three answers take three frames; the others would reveal a fourth.
  Frames(6);
  ASSERT_EQ(frames.size(), 3u);
  EXPECT_EQ(frames[1], frames[0] + 1);
  // A request made inside a callback counts as new: it is answered one frame later, neither within
  // the same frame nor lost when the finished one is cleared away.
  EXPECT_EQ(frames[2], frames[1] + 1);
  EXPECT_TRUE(again->IsDone());
}

TEST_F(PathRequesterTest, ACallbackMayRescanTheGridUnderTheNextAnswer) {
  // The first answer closes the corridor and rescans; a second requester answering in the same
  // frame already sees the wall.
  auto* second = Node::Create("Second")->AddComponent<PathRequester>();
  NavPath first, after;
  seeker->StartPath(from, to, [&](const NavPath& p) {
    first = p;
    navtest::Obstacle(Map::Cell(2, 0));
    NavGrid::Active()->Scan();
  });
  // Asked while the corridor is still open. To see the wall, the search must run when the answer
  // is given and not when StartPath is called.
  second->StartPath(from, to, [&](const NavPath& p) { after = p; });
  Frames(1);
  EXPECT_FALSE(first.error);
  EXPECT_TRUE(after.error);
}

TEST_F(PathRequesterTest, WithoutAGridTheAnswerIsAnError) {
  // Removes the grid made in SetUp, and the fixture's seeker with it, so a new requester is
  // needed.
  World::Get().Reset();
  auto* s = Node::Create("Seeker")->AddComponent<PathRequester>();
  NavPath got;
  // Cleared first, so that only the answer can make it true.
  got.error = false;
  s->StartPath(from, to, [&](const NavPath& p) { got = p; });
  Frames(1);
  EXPECT_TRUE(got.error);
  EXPECT_FALSE(got.errorText.empty());
}

}  // namespace
}  // namespace engine
