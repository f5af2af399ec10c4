// Nothing is freed under a caller: a destroyed node or component keeps its memory until the
// outermost engine call returns, so every path that calls a hook and then looks at what it was
// working on reads a destroyed object, never a freed one. Each case is a path that once read freed
// memory (run under AddressSanitizer), or reported on past a destruction.
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "app/Script.h"
#include "app/ScriptPlayer.h"
#include "platform/anim/AnimationState.h"
#include "platform/anim/Animator.h"
#include "platform/anim/SkeletonAnimation.h"
#include "platform/anim/SkeletonData.h"
#include "platform/anim/TestSkeletons.h"
#include "platform/core/Node.h"
#include "platform/core/Routine.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/input/EventSystem.h"
#include "platform/render/Screen.h"
#include "platform/tween/TweenManager.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventHandlers.h"
#include "platform/ui/RectTransform.h"

namespace engine {
namespace {

// Small scenes are built in which a callback destroys, switches off or replaces the very thing the
// engine is working on, and the tests then look at handles, counters and lists of heard calls.
// Helper components do the damage from OnEnable, a routine's condition or a pointer handler; the
// animation tests do it from completion and event handlers. Destruction shows at once in queries,
// while memory goes only when the outermost busy scope closes, so a test asks a Handle, not a raw
// pointer, once that point has passed. The world, the event system and the tween manager are
// shared by the tests, so the fixture clears them before and after.
constexpr float kFrame = 1.0f / 60;

class DeferredFreeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    World::Get().Reset();
    EventSystem::Reset();
    TweenManager::Get().KillAll();
  }
  // Runs after the test body's locals are gone. Callbacks registered there often capture those
  // locals by reference, so whatever is still pending has to be dropped here, not carried into the
  // next test.
  void TearDown() override {
    TweenManager::Get().KillAll();
    EventSystem::Reset();
    World::Get().Reset();
  }
};

// Destroys a node (its own by default) as soon as it is switched on.
class DestroyOnEnable : public Component {
 public:
  // A raw pointer passed on unchecked, so a victim that is set must still be in memory when
  // OnEnable runs.
  Node* victim = nullptr;
  int enables = 0;

 protected:
  // The count is raised first because the destruction may take this component with it.
  void OnEnable() override {
    ++enables;
    DestroyImmediate(victim ? victim : GetNode());
  }
};

// "Hidden" switches the child off, "Shown" switches it on.
const char* kShowChild = R"({
  "defaultState": "Hidden",
  "clips": [
    {"name": "Hide", "curves": [{"path": "Child", "property": "active", "keys": [{"time": 0, "value": 0}]},
                                {"path": "Child", "property": "localPosition.x", "keys": [{"time": 0, "value": 0}]}]},
    {"name": "Show", "curves": [{"path": "Child", "property": "active", "keys": [{"time": 0, "value": 1}]},
                                {"path": "Child", "property": "localPosition.x", "keys": [{"time": 0, "value": 2}]}]}],
  "states": [{"name": "Hidden", "clip": "Hide"}, {"name": "Shown", "clip": "Show"}]
})";

// A figure whose animator shows a child that destroys the figure when it comes on.
struct ShowingFigure {
  Node* root = nullptr;
  Animator* animator = nullptr;
  // Stays askable after the figure is freed, when root and animator must no longer be
  // dereferenced.
  Handle<Node> handle;
  ShowingFigure() {
    root = Node::Create("Figure");
    Node* child = Node::Create("Child");
    child->SetParent(root);
    animator = root->AddComponent<Animator>();
    // Loading the controller puts the figure in its default state, Hidden, which switches the
    // child off; the check on the next line depends on that.
    EXPECT_TRUE(animator->SetControllerText(kShowChild, "show.json"));
    EXPECT_FALSE(child->ActiveSelf());
    // The child has to be off by now. The victim is set only after AddComponent returns, so an
    // OnEnable during that call would find null and destroy the child instead of the root.
    child->AddComponent<DestroyOnEnable>()->victim = root;
    handle = root->Self();
  }
};

// The callers differ in what surrounds Play. The first two run it inside World::Step, which is
// then the outermost call; with Outside, Play is itself the outermost call and must keep the
// figure in memory until it returns.
enum class PlayFrom { EndOfFrame, TweenCompletion, Outside };

// The result becomes part of the test's name, so GoogleTest needs it to be unique and made of
// letters, digits or underscores.
std::string PlayFromName(const ::testing::TestParamInfo<PlayFrom>& info) {
  switch (info.param) {
    case PlayFrom::EndOfFrame:
      return "EndOfFrameCall";
    case PlayFrom::TweenCompletion:
      return "TweenCompletion";
    case PlayFrom::Outside:
      return "DirectCall";
  }
  return "?";
}

class AnimatorPlayTest : public DeferredFreeTest, public ::testing::WithParamInterface<PlayFrom> {};

// In the Show clip the child's localPosition.x curve is listed after the curve that switches the
// child on. When OnEnable destroys the figure, sampling therefore still has a curve left whose
// target is already destroyed.
TEST_P(AnimatorPlayTest, PlayWhoseClipDestroysTheAnimatorsNodeStopsSampling) {
  ShowingFigure fig;
  bool played = false;
  auto play = [&fig, &played] { played = fig.animator->Play("Shown"); };
  switch (GetParam()) {
    case PlayFrom::EndOfFrame:
      World::Get().AtEndOfFrame(play);
      World::Get().Step(kFrame);
      break;
    case PlayFrom::TweenCompletion: {
      float v = 0;
      // The tween lasts 0.05 s, about three frames of 1/60 s, and the ten steps cover about 0.167
      // s. It must finish inside this block, because its getter and setter refer to the local v.
      Tweens::To<float>([&v] { return v; }, [&v](float x) { v = x; }, 1.0f, 0.05f)->OnComplete(play);
      for (int i = 0; i < 10; ++i) World::Get().Step(kFrame);
      break;
    }
    case PlayFrom::Outside:
      play();
      break;
  }
  // Play still reports success: the state was found and started, even though its first sample
  // ended the figure.
  EXPECT_TRUE(played);
  EXPECT_FALSE(fig.handle) << "the child's OnEnable destroyed the figure";
  // One more frame would expose anything that still ticks the dead animator.
  World::Get().Step(kFrame);
}

INSTANTIATE_TEST_SUITE_P(Paths, AnimatorPlayTest,
                         ::testing::Values(PlayFrom::EndOfFrame, PlayFrom::TweenCompletion, PlayFrom::Outside),
                         PlayFromName);

// A routine whose Until condition switches off or destroys its own node.
class SelfEndingWait : public Component {
 public:
  bool destroy = false;
  int checks = 0;
  bool resumed = false;
  void Begin() { StartRoutine(Run()); }

 private:
  Task<> Run() {
    // cond is a local of the coroutine and lives in its frame. Ending the routine from inside the
    // condition must therefore not release that frame while the condition is still running.
    auto cond = Until([this] {
      ++checks;
      if (destroy)
        DestroyImmediate(GetNode());
      else
        GetNode()->SetActive(false);
      // True means the wait is over, so if resumed stays false it is because the routine was
      // ended, not because the condition held it back.
      return true;
    });
    co_await cond;
    resumed = true;
  }
};

TEST_F(DeferredFreeTest, UntilConditionThatDeactivatesItsNodeEndsTheRoutine) {
  Node* n = Node::Create("Waiter");
  auto* w = n->AddComponent<SelfEndingWait>();
  w->Begin();
  for (int i = 0; i < 4; ++i) World::Get().Step(kFrame);
  // Four frames pass but the condition is asked once, so the ended routine is not polled again.
  EXPECT_EQ(w->checks, 1);
  EXPECT_FALSE(w->resumed) << "deactivation ends the routine, even from its own condition";
  EXPECT_EQ(w->RunningRoutines(), 0);
  EXPECT_FALSE(n->ActiveSelf());
}

TEST_F(DeferredFreeTest, UntilConditionThatDestroysItsNodeEndsTheRoutine) {
  Node* n = Node::Create("Waiter");
  auto* w = n->AddComponent<SelfEndingWait>();
  w->destroy = true;
  w->Begin();
  // After the loop n and w point to freed memory, so checks and resumed cannot be read as in the
  // test above; only the handles can still answer.
  Handle<Node> h = n->Self();
  Handle<SelfEndingWait> hw = w->Self<SelfEndingWait>();
  for (int i = 0; i < 4; ++i) World::Get().Step(kFrame);
  EXPECT_FALSE(h);
  EXPECT_FALSE(hw);
}

// Counts its own frees.
class Freed : public Component {
 public:
  // The counter is written from the destructor, so it must outlive the component.
  explicit Freed(int* count) : count(count) {}
  // Counting in the destructor, not in OnDestroy, measures the release of memory and not the
  // moment of destruction.
  ~Freed() override { ++*count; }
  int* count;
};

TEST_F(DeferredFreeTest, DestroyedObjectsStayInMemoryUntilTheOutermostCallReturns) {
  int frees = 0;
  Node* parent = Node::Create("Parent");
  Node* child = Node::Create("Child");
  child->SetParent(parent);
  child->AddComponent<Freed>(&frees);
  Freed* own = parent->AddComponent<Freed>(&frees);
  // Watches the child's memory without keeping it alive, which a shared_ptr would do.
  std::weak_ptr<Node> weak = child->weak_from_this();
  {
    // Stands in for an engine call in progress. The inner scope closes first, but as it is not the
    // outermost one, nothing may be freed there.
    World::BusyScope outer;
    {
      World::BusyScope inner;
      DestroyImmediate(parent);
    }
    // Destroyed, answering so, and still there.
    EXPECT_EQ(frees, 0);
    EXPECT_FALSE(weak.expired());
    EXPECT_TRUE(parent->IsDestroyed());
    EXPECT_TRUE(child->IsDestroyed());
    EXPECT_FALSE(child->ActiveInHierarchy());
    EXPECT_EQ(own->GetNode(), nullptr);
    EXPECT_FALSE(own->IsActiveAndEnabled());
    // Lookup skips the destroyed component although own still points to it in memory.
    EXPECT_EQ(parent->GetComponent<Freed>(), nullptr);
    EXPECT_EQ(World::Get().FindPath("Parent"), nullptr);
    // A handle made after the destruction, from a valid shared_ptr, is empty too: it answers for
    // the destroyed state, not for whether the memory exists.
    EXPECT_FALSE(Handle<Node>(child->shared_from_this()));
    EXPECT_GT(World::Get().ParkedCount(), 0u);
  }
  // One component on the parent and one on the child, both freed as the outer scope closed.
  EXPECT_EQ(frees, 2);
  EXPECT_TRUE(weak.expired());
  EXPECT_EQ(World::Get().ParkedCount(), 0u);
  // Outside any engine call a destruction is its own outermost call.
  Node* alone = Node::Create("Alone");
  alone->AddComponent<Freed>(&frees);
  DestroyImmediate(alone);
  EXPECT_EQ(frees, 3);
}

// EXPECT_DEBUG_DEATH runs its statement in a child process and expects it to die, but with NDEBUG
// defined it simply runs the statement here. In such a build these calls really do work on
// destroyed objects, one after another.
TEST_F(DeferredFreeTest, WorkingADestroyedObjectStopsADebugBuild) {
  Node* n = Node::Create("Gone");
  Node* other = Node::Create("Other");
  auto* c = n->AddComponent<SelfEndingWait>();
  Animator* an = other->AddComponent<Animator>();
  ASSERT_TRUE(an->SetControllerText(kShowChild, "show.json"));
  World::BusyScope call;  // keeps both in memory while the calls are tried
  DestroyImmediate(n);
  DestroyImmediate(other);
  n->SetActive(false);  // letting go is harmless
  c->SetEnabled(false);
  // The text is a regular expression matched against stderr, hence the escaped parentheses.
  EXPECT_DEBUG_DEATH(n->SetActive(true), "Node::SetActive\\(true\\) on a destroyed object");
  EXPECT_DEBUG_DEATH(n->SetParent(nullptr), "Node::SetParent on a destroyed object");
  EXPECT_DEBUG_DEATH(c->SetEnabled(true), "Component::SetEnabled\\(true\\) on a destroyed object");
  EXPECT_DEBUG_DEATH(c->Begin(), "Component::StartRoutine on a destroyed object");
  EXPECT_DEBUG_DEATH(c->Invoke([] {}, 1), "Component::Invoke on a destroyed object");
  EXPECT_DEBUG_DEATH(an->Play("Shown"), "Animator::Play on a destroyed object");
}

// A button-like control whose pointer-down or pointer-up handler destroys its own node.
class SelfDestroyingControl : public Component,
                              public IPointerDownHandler,
                              public IPointerUpHandler,
                              public IPointerClickHandler {
 public:
  bool onDown = false;
  // Must be set before the first pointer event, since the handlers write through it unchecked.
  std::vector<std::string>* heard = nullptr;
  void OnPointerDown(PointerEventData&) override {
    heard->push_back("down");
    if (onDown) DestroyImmediate(GetNode());
  }
  void OnPointerUp(PointerEventData&) override {
    heard->push_back("up");
    if (!onDown) DestroyImmediate(GetNode());
  }
  // A tap would end with a click, so its absence from the expected lists shows that the command
  // stopped at the destruction.
  void OnPointerClick(PointerEventData&) override { heard->push_back("click"); }
};

struct ScriptCase {
  const char* name;
  const char* script;
  bool destroyOnDown;
  std::vector<std::string> heard;
};
// GoogleTest finds this by argument lookup and prints the case's name; without it a failure would
// show the struct's raw bytes.
void PrintTo(const ScriptCase& c, std::ostream* os) {
  *os << c.name;
}

class ScriptedPointerTest : public DeferredFreeTest, public ::testing::WithParamInterface<ScriptCase> {};

TEST_P(ScriptedPointerTest, HandlerThatDestroysTheControlEndsTheCommandCleanly) {
  const ScriptCase& c = GetParam();
  Screen::SetSize(540, 960);
  Node* canvasNode = Node::Create("Canvas");
  canvasNode->AddComponent<Canvas>();
  canvasNode->AddComponent<RectTransform>();
  Node* button = Node::Create("Button");
  button->SetParent(canvasNode);
  auto* rt = button->AddComponent<RectTransform>();
  rt->sizeDelta = {200, 100};
  std::vector<std::string> heard;
  auto* control = button->AddComponent<SelfDestroyingControl>();
  control->onDown = c.destroyOnDown;
  control->heard = &heard;
  Handle<Node> h = button->Self();

  // The game's own host: find the node by path, then the event system's script calls.
  ScriptHost host;
  // A missing node and one that cannot be interacted with both give null and set the error.
  auto find = [](const std::string& path, std::string& error) -> Node* {
    Node* n = World::Get().FindPath(path);
    if (!n || !EventSystem::Interactable(n)) error = "not there";
    return n && EventSystem::Interactable(n) ? n : nullptr;
  };
  host.tap = [find](const std::string& p, std::string& e) {
    Node* n = find(p, e);
    // n may be destroyed once Tap returns, so only the call's result is used.
    return n && EventSystem::Tap(n);
  };
  host.press = [find](const std::string& p, std::string& e) {
    Node* n = find(p, e);
    return n && EventSystem::Press(n);
  };
  host.release = [find](const std::string& p, std::string& e) {
    Node* n = find(p, e);
    return n && EventSystem::Release(n);
  };
  host.now = [] { return Time::time(); };
  std::string error;
  auto script = Script::Parse(c.script, error);
  ASSERT_TRUE(script) << error;
  ScriptPlayer player(std::move(*script), host);
  // A single Advance has to carry the press and release case through both of its lines, as nothing
  // calls it again.
  EXPECT_TRUE(player.Advance()) << player.Error();
  World::Get().Step(kFrame);
  EXPECT_FALSE(h);
  EXPECT_EQ(heard, c.heard);
}

// In the release case the press leaves the control alive, because it destroys itself only on
// pointer up, so the second command can still find it by path.
INSTANTIATE_TEST_SUITE_P(
    Commands, ScriptedPointerTest,
    ::testing::Values(ScriptCase{"TapDownDestroys", "tap Canvas/Button\n", true, {"down"}},
                      ScriptCase{"TapUpDestroys", "tap Canvas/Button\n", false, {"down", "up"}},
                      ScriptCase{"PressDownDestroys", "press Canvas/Button\n", true, {"down"}},
                      ScriptCase{
                          "ReleaseUpDestroys", "press Canvas/Button\nrelease Canvas/Button\n", false, {"down", "up"}}),
    [](const ::testing::TestParamInfo<ScriptCase>& p) { return std::string(p.param.name); });

// Completion handlers of a state whose data only the state holds.
class CompletionHandlerTest : public DeferredFreeTest {
 protected:
  void SetUp() override {
    DeferredFreeTest::SetUp();
    state = std::make_unique<AnimationState>(SkeletonData::Parse(test::kTestSkeleton, "test"));
    ASSERT_TRUE(state->SetAnimation(0, "ticks", true));
  }
  std::unique_ptr<AnimationState> state;
};

TEST_F(CompletionHandlerTest, SetDataInAHandlerEndsTheReportsOfTheOldData) {
  std::vector<std::string> second;
  // Registered first so that it runs before the listener below. SetData drops the state's hold on
  // the old data while a completion of that data is being reported.
  state->OnComplete([this](TrackEntry&) { state->SetData(SkeletonData::Parse(test::kTestSkeleton, "other")); });
  state->OnComplete(
      [&second](TrackEntry& e) { second.push_back(e.animationName + " " + std::to_string(e.Duration())); });
  state->Update(1.2f);  // two loop ends of the 0.5 s "ticks"
  // The message is evaluated only on failure, so front() is never called on an empty vector.
  EXPECT_TRUE(second.empty()) << "the entry the first handler cleared reported on: " << second.front();
  EXPECT_EQ(state->GetCurrent(0), nullptr);
}

TEST_F(CompletionHandlerTest, SetAnimationInAHandlerSilencesTheReplacedEntry) {
  std::vector<std::string> heard;
  state->OnComplete([this, &heard](TrackEntry& e) {
    heard.push_back("first " + e.animationName);
    // The name check keeps a completion of "spin" from restarting it.
    if (e.animationName == "ticks") state->SetAnimation(0, "spin", true);
  });
  state->OnComplete([&heard](TrackEntry& e) { heard.push_back("second " + e.animationName); });
  state->Update(1.2f);
  // The 1.2 s update passes loop ends at 0.5 s and 1.0 s. The first handler hears the one at 0.5 s
  // and replaces the entry, so the second handler misses it and neither hears the one at 1.0 s.
  EXPECT_EQ(heard, (std::vector<std::string>{"first ticks"}));
  ASSERT_TRUE(state->GetCurrent(0));
  EXPECT_EQ(state->GetCurrent(0)->animationName, "spin");
}

TEST_F(DeferredFreeTest, EventHandlerThatDestroysItsFigureHearsNothingMore) {
  Node* n = Node::Create("Figure");
  auto* fig = n->AddComponent<SkeletonAnimation>();
  ASSERT_TRUE(fig->SetSkeletonData(SkeletonData::Parse(test::kTestSkeleton, "test")));
  fig->Initialize(true);
  fig->timeScale = 10;  // one frame of 0.1 s plays 1 s: two loops of "ticks", four events, two completions
  ASSERT_TRUE(fig->State().SetAnimation(0, "ticks", true));
  int events = 0, completions = 0;
  fig->State().OnEvent([n, &events](TrackEntry&, const EventKey&) {
    ++events;
    DestroyImmediate(n);
  });
  fig->State().OnComplete([&completions](TrackEntry&) { ++completions; });
  Handle<Node> h = n->Self();
  World::Get().Step(0.1f);
  // The figure is gone by now; this frame checks that it stays silent.
  World::Get().Step(0.1f);
  EXPECT_FALSE(h);
  // One event out of the four that the first frame would have played, and neither of its two
  // completions.
  EXPECT_EQ(events, 1);
  EXPECT_EQ(completions, 0);
}

}  // namespace
}  // namespace engine
