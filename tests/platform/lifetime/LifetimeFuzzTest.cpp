// Random handler actions from every kind of hook: a scene of actors (with animators, skeleton
// figures, trigger areas and bodies, UI controls) where every hook the engine or a facility calls
// may, drawn from the seed, destroy its node, a sibling or a parent, switch nodes off and on, move
// nodes, play an animation, swap skeleton data, run the trigger check, start a routine, a tween or a
// scheduled call, or tap a control. Run under AddressSanitizer: whatever happens, nothing may touch
// freed memory, and the lifecycle contract holds.
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "platform/anim/AnimationState.h"
#include "platform/anim/Animator.h"
#include "platform/anim/SkeletonAnimation.h"
#include "platform/anim/SkeletonData.h"
#include "platform/anim/TestSkeletons.h"
#include "platform/core/Node.h"
#include "platform/core/Routine.h"
#include "platform/core/World.h"
#include "platform/input/EventSystem.h"
#include "platform/log/Log.h"
#include "platform/physics/BoxArea.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/TriggerBody.h"
#include "platform/physics/TriggerHandlers.h"
#include "platform/render/Screen.h"
#include "platform/tween/TweenManager.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventHandlers.h"
#include "platform/ui/RectTransform.h"

namespace engine {
namespace {

enum class Hook {
  Awake,
  OnEnable,
  Start,
  Update,
  LateUpdate,
  FixedUpdate,
  OnDisable,
  OnDestroy,
  TriggerEnter,
  RoutineStep,
  RoutineCondition,
  TweenCompletion,
  SkeletonCompletion,
  SkeletonEvent,
  PointerDown,
  PointerUp,
  PointerClick,
  Scheduled,
  Count
};

enum class Act {
  DestroySelfNow,
  DestroySelfLater,
  DestroySiblingNow,
  DestroyParentNow,
  DestroyAnyNow,
  DeactivateSelf,
  DeactivateParent,
  ActivateAny,
  Reparent,
  PlayAnimation,
  SetSkeletonData,
  SetSkeletonAnimation,
  TriggerCheck,
  StartRoutine,
  StartTween,
  Schedule,
  TapControl,
  Count
};

const char* kShowChild = R"({
  "defaultState": "Hidden",
  "clips": [
    {"name": "Hide", "curves": [{"path": "Child", "property": "active", "keys": [{"time": 0, "value": 0}]}]},
    {"name": "Show", "curves": [{"path": "Child", "property": "active", "keys": [{"time": 0, "value": 1}]},
                                {"path": "", "property": "localPosition.x", "keys": [{"time": 0, "value": 0}, {"time": 0.2, "value": 3}]}]}],
  "states": [{"name": "Hidden", "clip": "Hide"}, {"name": "Shown", "clip": "Show"}]
})";

class Actor;

// The seed's draws and everything the actors may reach.
struct Fuzz {
  std::mt19937 rng;
  std::vector<Handle<Node>> nodes;
  std::vector<Handle<Node>> controls;
  std::shared_ptr<const SkeletonData> skeletons[2];
  std::array<long long, static_cast<size_t>(Hook::Count)> heard{};
  std::vector<std::string> faults;  // breaches of the lifecycle contract
  long long acts = 0;
  int depth = 0;  // actions running inside actions

  explicit Fuzz(unsigned seed) : rng(seed) {}
  int Draw(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); }
  bool Chance(double p) { return std::uniform_real_distribution<double>(0, 1)(rng) < p; }
  Node* AnyNode() {
    if (nodes.empty()) return nullptr;
    return nodes[static_cast<size_t>(Draw(static_cast<int>(nodes.size())))].Get();
  }
  void On(Actor& a, Hook h);
  void Do(Actor& a, Act act, Hook hook);
};

Fuzz* gFuzz = nullptr;

class Actor : public Component,
              public IPointerDownHandler,
              public IPointerUpHandler,
              public IPointerClickHandler,
              public ITriggerEnterHandler {
 public:
  int enables = 0, disables = 0;
  void Hear(Hook h);
  Task<> Loop() {
    for (int i = 0; i < 20; ++i) {
      if (i % 2) {
        co_await NextFrame();
      } else {
        // The condition is a hook too: it may end its own routine while it is checked.
        auto cond = Until([this] {
          Hear(Hook::RoutineCondition);
          return true;
        });
        co_await cond;
      }
      Hear(Hook::RoutineStep);
    }
  }
  void OnPointerDown(PointerEventData&) override { Hear(Hook::PointerDown); }
  void OnPointerUp(PointerEventData&) override { Hear(Hook::PointerUp); }
  void OnPointerClick(PointerEventData&) override { Hear(Hook::PointerClick); }
  void OnTriggerEnter(TriggerArea&) override { Hear(Hook::TriggerEnter); }

 protected:
  void Awake() override { Hear(Hook::Awake); }
  void OnEnable() override {
    ++enables;
    Hear(Hook::OnEnable);
  }
  void Start() override {
    if (auto* fig = GetNode()->GetComponent<SkeletonAnimation>()) Listen(*fig);
    Hear(Hook::Start);
  }
  void Update() override { Hear(Hook::Update); }
  void LateUpdate() override { Hear(Hook::LateUpdate); }
  void FixedUpdate() override {
    // Bodies wander in and out of the areas.
    if (GetNode()->GetComponent<TriggerBody>()) {
      Vec3 p = GetNode()->LocalPosition();
      GetNode()->SetLocalPosition({p.x > 0 ? -3.0f : 3.0f, p.y, p.z});
    }
    Hear(Hook::FixedUpdate);
  }
  void OnDisable() override {
    ++disables;
    Hear(Hook::OnDisable);
  }
  void OnDestroy() override { Hear(Hook::OnDestroy); }

 private:
  void Listen(SkeletonAnimation& fig) {
    Handle<Actor> self = Self<Actor>();
    fig.State().OnComplete([self](TrackEntry&) {
      if (Actor* a = self.Get()) a->Hear(Hook::SkeletonCompletion);
    });
    fig.State().OnEvent([self](TrackEntry&, const EventKey&) {
      if (Actor* a = self.Get()) a->Hear(Hook::SkeletonEvent);
    });
  }
};

void Actor::Hear(Hook h) {
  if (gFuzz) gFuzz->On(*this, h);
}

void Fuzz::On(Actor& a, Hook h) {
  ++heard[static_cast<size_t>(h)];
  // The frame hooks reach only live components enabled on active nodes; OnEnable and OnDisable alternate.
  if ((h == Hook::Update || h == Hook::LateUpdate || h == Hook::FixedUpdate) && !a.IsActiveAndEnabled())
    faults.push_back("a frame hook reached a component that is not active and enabled");
  if (h != Hook::OnDestroy && h != Hook::Scheduled && a.IsDestroyed())
    faults.push_back("a destroyed component heard a hook");
  if (a.enables < a.disables || a.enables > a.disables + 1)
    faults.push_back("OnEnable and OnDisable did not alternate");
  // Nested actions die out quickly, so a draw cannot recurse without end.
  if (depth > 3 || !Chance(depth == 0 ? 0.25 : 0.1)) return;
  ++depth;
  Do(a, static_cast<Act>(Draw(static_cast<int>(Act::Count))), h);
  --depth;
}

void Fuzz::Do(Actor& a, Act act, Hook hook) {
  ++acts;
  Node* me = a.GetNode();
  if (!me) return;  // the component is destroyed: it answers so
  Node* parent = me->Parent();
  Node* other = AnyNode();
  switch (act) {
    case Act::DestroySelfNow:
      DestroyImmediate(me);
      break;
    case Act::DestroySelfLater:
      Destroy(me);
      break;
    case Act::DestroySiblingNow:
      if (parent && parent->ChildCount() > 1) DestroyImmediate(parent->Child(Draw(parent->ChildCount())));
      break;
    case Act::DestroyParentNow:
      if (parent) DestroyImmediate(parent);
      break;
    case Act::DestroyAnyNow:
      if (other) DestroyImmediate(other);
      break;
    case Act::DeactivateSelf:
      me->SetActive(false);
      break;
    case Act::DeactivateParent:
      if (parent && !parent->IsDestroyed()) parent->SetActive(false);
      break;
    case Act::ActivateAny:
      if (other) other->SetActive(true);
      break;
    case Act::Reparent:
      if (other && other != me) me->SetParent(Chance(0.2) ? nullptr : other);
      break;
    case Act::PlayAnimation:
      if (other)
        if (auto* an = other->GetComponent<Animator>()) an->Play(Chance(0.5) ? "Shown" : "Hidden");
      break;
    case Act::SetSkeletonData:
      if (other)
        if (auto* fig = other->GetComponent<SkeletonAnimation>()) {
          fig->State().SetData(skeletons[Draw(2)]);
          fig->State().SetAnimation(0, "ticks", true);
        }
      break;
    case Act::SetSkeletonAnimation:
      if (other)
        if (auto* fig = other->GetComponent<SkeletonAnimation>())
          fig->State().SetAnimation(0, Chance(0.5) ? "ticks" : "shot", Chance(0.5));
      break;
    case Act::TriggerCheck:
      Physics2D::Step();
      break;
    case Act::StartRoutine:
      // Not from its own OnDestroy: a destroyed component takes no more work (a debug build stops).
      if (!a.IsDestroyed()) a.StartRoutine(a.Loop());
      break;
    case Act::StartTween: {
      Handle<Actor> self = a.Self<Actor>();
      Tweens::MoveLocal(me, {1, 1, 0}, 0.05f)->OnComplete([self] {
        if (Actor* x = self.Get()) x->Hear(Hook::TweenCompletion);
      });
      break;
    }
    case Act::Schedule: {
      if (a.IsDestroyed()) break;
      Handle<Actor> self = a.Self<Actor>();
      a.Invoke(
          [self] {
            if (Actor* x = self.Get()) x->Hear(Hook::Scheduled);
          },
          0.03);
      break;
    }
    case Act::TapControl:
      if (!controls.empty())
        if (Node* c = controls[static_cast<size_t>(Draw(static_cast<int>(controls.size())))].Get()) EventSystem::Tap(c);
      break;
    case Act::Count:
      break;
  }
}

// Builds the scene: a canvas of controls, and a random tree of actors with facilities.
void Build(Fuzz& f) {
  Node* canvasNode = Node::Create("Canvas");
  canvasNode->AddComponent<Canvas>();
  canvasNode->AddComponent<RectTransform>();
  for (int i = 0; i < 4; ++i) {
    Node* c = Node::Create("Control" + std::to_string(i));
    c->SetParent(canvasNode);
    c->AddComponent<RectTransform>()->sizeDelta = {100, 60};
    c->AddComponent<Actor>();
    f.controls.push_back(c->Self());
    f.nodes.push_back(c->Self());
  }
  std::vector<Node*> made;
  for (int i = 0; i < 24; ++i) {
    Node* n = Node::Create("Actor" + std::to_string(i));
    if (!made.empty() && f.Chance(0.7)) n->SetParent(made[static_cast<size_t>(f.Draw(static_cast<int>(made.size())))]);
    made.push_back(n);
    f.nodes.push_back(n->Self());
    switch (f.Draw(5)) {
      case 0: {
        Node* child = Node::Create("Child");
        child->SetParent(n);
        child->AddComponent<Actor>();
        f.nodes.push_back(child->Self());
        n->AddComponent<Animator>()->SetControllerText(kShowChild, "show.json");
        break;
      }
      case 1: {
        auto* fig = n->AddComponent<SkeletonAnimation>();
        fig->SetSkeletonData(f.skeletons[0]);
        fig->animationName = "ticks";
        fig->timeScale = 3;
        fig->Initialize(true);
        break;
      }
      case 2:
        n->AddComponent<BoxArea>()->SetSize({4, 4});
        break;
      case 3:
        n->AddComponent<TriggerBody>();
        break;
      default:
        break;
    }
    n->AddComponent<Actor>();
    if (f.Chance(0.15)) n->SetActive(false);
  }
}

// One seed's run: the scene built, ninety frames with taps between them, then a reset.
Fuzz* RunSeed(unsigned seed) {
  World::Get().Reset();
  EventSystem::Reset();
  TweenManager::Get().KillAll();
  Screen::SetSize(540, 960);
  LogCapture quiet;  // refusals (a move under a dying node, a routine on an inactive one) are logged
  static std::unique_ptr<Fuzz> f;
  f = std::make_unique<Fuzz>(seed);
  f->skeletons[0] = SkeletonData::Parse(test::kTestSkeleton, "a");
  f->skeletons[1] = SkeletonData::Parse(test::kTestSkeleton, "b");
  gFuzz = f.get();
  {
    // Building is one engine call: the hooks it runs may already destroy what it goes on to use.
    World::BusyScope building;
    Build(*f);
  }
  for (int frame = 0; frame < 90; ++frame) {
    // Taps from outside the frame too, as a script makes them.
    if (f->Chance(0.3))
      if (Node* c = f->controls[static_cast<size_t>(f->Draw(static_cast<int>(f->controls.size())))].Get())
        EventSystem::Tap(c);
    World::Get().Step(1.0f / 30);
  }
  World::Get().Reset();
  gFuzz = nullptr;
  TweenManager::Get().KillAll();
  EventSystem::Reset();
  return f.get();
}

class LifetimeFuzzTest : public ::testing::TestWithParam<unsigned> {};

TEST_P(LifetimeFuzzTest, RandomActionsFromEveryHookTouchNothingFreed) {
  Fuzz* f = RunSeed(GetParam());
  EXPECT_GT(f->acts, 0);
  EXPECT_TRUE(f->faults.empty()) << f->faults.front();
  for (Hook h : {Hook::Awake, Hook::OnEnable, Hook::Update, Hook::FixedUpdate})
    EXPECT_GT(f->heard[static_cast<size_t>(h)], 0) << static_cast<int>(h);
}

std::vector<unsigned> Seeds() {
  std::vector<unsigned> s;
  for (unsigned i = 1; i <= 200; ++i) s.push_back(i);
  return s;
}

INSTANTIATE_TEST_SUITE_P(Seeds, LifetimeFuzzTest, ::testing::ValuesIn(Seeds()),
                         [](const ::testing::TestParamInfo<unsigned>& p) { return "Seed" + std::to_string(p.param); });

// Over many seeds every kind of hook is heard, so that a hook the scene never reaches shows here
// instead of passing quietly.
TEST(LifetimeFuzzCoverage, EveryHookKindIsReached) {
  std::array<long long, static_cast<size_t>(Hook::Count)> heard{};
  for (unsigned seed = 1; seed <= 30; ++seed) {
    Fuzz* f = RunSeed(seed);
    for (size_t i = 0; i < heard.size(); ++i) heard[i] += f->heard[i];
  }
  for (size_t i = 0; i < heard.size(); ++i) EXPECT_GT(heard[i], 0) << "hook kind " << i << " never heard";
}

}  // namespace
}  // namespace engine
