// Random handler actions, seed by seed: bodies wander among areas while every enter and exit handler
// may destroy, switch off, move, re-parent or re-layer bodies and areas, or run a check. Whatever they
// do, one side of every pair hears enters and exits strictly in turn, starting with an enter, and
// once the pair is over for good the last thing it heard is an exit. The run also has to pass the
// sanitizers.
//
// Each run keeps one side whole, so that side hears everything: with the bodies kept, bodies are only
// moved, re-layered or their body components switched off, while areas suffer everything; with the
// areas kept, the other way round.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "platform/core/Node.h"
#include "platform/core/World.h"
#include "platform/physics/BoxArea.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/TriggerBody.h"
#include "platform/physics/TriggerHandlers.h"

namespace engine {
namespace {

struct FuzzRun;

// Hears all four events; the side kept whole tracks each pair, and every handler may act.
class FuzzHandler : public Component,
                    public ITriggerEnterHandler,
                    public ITriggerExitHandler,
                    public IAreaEnterHandler,
                    public IAreaExitHandler {
 public:
  FuzzRun* run = nullptr;
  void OnTriggerEnter(TriggerArea& area) override;
  void OnTriggerExit(TriggerArea& area) override;
  void OnBodyEnter(TriggerArea& area, TriggerBody& body) override;
  void OnBodyExit(TriggerArea& area, TriggerBody& body) override;
};

struct FuzzRun {
  bool keepBodies;
  std::mt19937 rng;
  std::vector<Handle<Node>> bodies, areas;
  // Per pair (body id, area id): +1 after an enter, 0 after an exit, as the kept side heard them.
  std::map<std::pair<int, int>, int> inside;
  std::map<const TriggerBody*, int> bodyIds;  // a destroyed body has no node, hence no name
  std::vector<std::string> faults;
  int actions = 0, depth = 0;
  bool ending = false;  // the last checks: nobody acts any more
  int Pick(size_t n) { return static_cast<int>(rng() % n); }
  float Place() { return static_cast<float>(Pick(16)) * 0.5f; }

  void Heard(const TriggerBody& body, const TriggerArea& area, bool enter) {
    int b = bodyIds.at(&body), a = std::stoi(area.Tag());
    int& state = inside[{b, a}];
    if (enter && state != 0) faults.push_back("b" + std::to_string(b) + " entered a" + std::to_string(a) + " twice");
    if (!enter && state != 1)
      faults.push_back("b" + std::to_string(b) + " left a" + std::to_string(a) + " without entering");
    state = enter ? 1 : 0;
    MaybeAct();
  }

  void MaybeAct() {
    if (ending || depth > 3 || Pick(3) != 0) return;
    ++depth;
    ++actions;
    Act();
    --depth;
  }

  Node* Any(std::vector<Handle<Node>>& list) {
    Node* n = list[static_cast<size_t>(Pick(list.size()))].Get();
    return n && !n->IsDestroyed() ? n : nullptr;
  }

  void Act() {
    // The kept side is only moved, re-layered or has its trigger component toggled; the other side
    // takes anything.
    Node* b = Any(bodies);
    Node* a = Any(areas);
    Node* victim = keepBodies ? a : b;
    Node* kept = keepBodies ? b : a;
    switch (Pick(9)) {
      case 0:
        if (kept) kept->SetLocalPosition({Place(), 0, 0});
        break;
      case 1:
        if (victim) victim->SetLocalPosition({Place(), 0, 0});
        break;
      case 2:
        if (victim) DestroyImmediate(victim);
        break;
      case 3:
        if (victim) Destroy(victim);
        break;
      case 4:
        if (victim) victim->SetActive(!victim->ActiveSelf());
        break;
      case 5:
        if (b && b->GetComponent<TriggerBody>()) {
          auto* body = b->GetComponent<TriggerBody>();
          body->SetEnabled(!body->Enabled());
        }
        break;
      case 6:
        if (a && a->GetComponent<BoxArea>()) {
          auto* area = a->GetComponent<BoxArea>();
          area->SetEnabled(!area->Enabled());
        }
        break;
      case 7: {
        TriggerLayers l{TriggerLayers::kDefaultLayers, Pick(2) ? TriggerLayers::kEveryLayer : 0b10u};
        if (a && Pick(2)) a->GetComponent<BoxArea>()->SetLayers(l);
        if (b && Pick(2)) b->GetComponent<TriggerBody>()->SetLayers({Pick(2) ? 1u : 0b10u, TriggerLayers::kEveryLayer});
        break;
      }
      case 8:
        // A re-parented victim moves with its new parent; a check run from here runs after this one.
        if (victim && kept && Pick(2)) victim->SetParent(kept);
        Physics2D::Step();
        break;
    }
  }
};

// The area's tag is its number; a destroyed area keeps its tag.
void FuzzHandler::OnTriggerEnter(TriggerArea& area) {
  if (run->keepBodies) run->Heard(*GetNode()->GetComponent<TriggerBody>(), area, true);
}
void FuzzHandler::OnTriggerExit(TriggerArea& area) {
  if (run->keepBodies) run->Heard(*GetNode()->GetComponent<TriggerBody>(), area, false);
}
void FuzzHandler::OnBodyEnter(TriggerArea& area, TriggerBody& body) {
  if (!run->keepBodies) run->Heard(body, area, true);
}
void FuzzHandler::OnBodyExit(TriggerArea& area, TriggerBody& body) {
  if (!run->keepBodies) run->Heard(body, area, false);
}

struct Mode {
  const char* name;
  bool keepBodies;
};
void PrintTo(const Mode& m, std::ostream* os) {
  *os << m.name;
}

class TriggerFuzz : public ::testing::TestWithParam<std::tuple<Mode, int>> {
 protected:
  void SetUp() override { World::Get().Reset(); }
  void TearDown() override { World::Get().Reset(); }
};

TEST_P(TriggerFuzz, EachPairHearsEntersAndExitsInTurn) {
  auto [mode, seed] = GetParam();
  FuzzRun run{mode.keepBodies, std::mt19937(static_cast<unsigned>(seed))};
  auto handler = [&run](Node* n) { n->AddComponent<FuzzHandler>()->run = &run; };
  for (int i = 0; i < 5; ++i) {
    Node* a = Node::Create("a" + std::to_string(i));
    a->tag = std::to_string(i);
    a->SetLocalPosition({run.Place(), 0, 0});
    a->AddComponent<BoxArea>()->SetSize({1.5f, 2});
    handler(a);
    run.areas.push_back(a->Self());
  }
  for (int i = 0; i < 5; ++i) {
    Node* b = Node::Create("b" + std::to_string(i));
    b->SetLocalPosition({run.Place(), 0, 0});
    run.bodyIds[b->AddComponent<TriggerBody>()] = i;
    handler(b);
    run.bodies.push_back(b->Self());
  }
  for (int frame = 0; frame < 300 && run.faults.empty(); ++frame) {
    // The kept side wanders; now and then something happens between the checks too.
    for (auto& h : mode.keepBodies ? run.bodies : run.areas)
      if (Node* n = h.Get(); n && run.Pick(4) == 0) n->SetLocalPosition({run.Place(), 0, 0});
    if (run.Pick(10) == 0) run.Act();
    World::Get().Step(0.021f);
  }
  // The end: the other side goes for good, and every pair's last word is an exit.
  run.ending = true;
  for (auto& h : mode.keepBodies ? run.areas : run.bodies)
    if (Node* n = h.Get()) DestroyImmediate(n);
  World::Get().Step(0.021f);
  World::Get().Step(0.021f);
  for (auto& [pair, state] : run.inside)
    if (state != 0)
      run.faults.push_back("b" + std::to_string(pair.first) + " still inside a" + std::to_string(pair.second));
  EXPECT_EQ(run.faults, std::vector<std::string>{});
  EXPECT_GT(run.actions, 0) << "no handler acted";
}

INSTANTIATE_TEST_SUITE_P(Seeds, TriggerFuzz,
                         ::testing::Combine(::testing::Values(Mode{"keepBodies", true}, Mode{"keepAreas", false}),
                                            ::testing::Range(1, 31)),
                         [](const ::testing::TestParamInfo<std::tuple<Mode, int>>& p) {
                           return std::string(std::get<0>(p.param).name) + "_seed" +
                                  std::to_string(std::get<1>(p.param));
                         });

}  // namespace
}  // namespace engine
