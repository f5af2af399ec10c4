// The path-finding components come from templates by type name with their fields, and a
// building template's grid scans its own walkable areas on its first frame.
#include <gtest/gtest.h>

#include "platform/core/Template.h"
#include "platform/nav/NavComponents.h"
#include "platform/nav/NavFixture.h"
#include "platform/nav/PathAgent.h"
#include "platform/nav/PathRequester.h"
#include "platform/physics/PhysicsComponents.h"

namespace engine {
namespace {

class NavTemplateTest : public navtest::NavTest {};

TEST_F(NavTemplateTest, ABuildingAndAWalkerFromTemplates) {
  // Type names in template text are looked up among registered components, so registration comes
  // before the first template.
  RegisterPhysicsComponents();
  RegisterNavComponents();
  std::string error;
  auto building = Template::FromText(R"({"name": "Building",
      "components": [{"type": "NavGrid", "cellSize": 0.25, "center": [5, 1], "size": [10, 2]}],
      "children": [
        {"name": "Street", "tag": "Walkable", "position": [5, 0.5], "components": [{"type": "BoxArea", "size": [10, 1]}]},
        {"name": "Obs", "position": [5, 0.5], "components": [{"type": "BoxArea", "size": [1, 0.4]}]}]})",
                                     "Prefabs/Building.json", &error);
  ASSERT_NE(building, nullptr) << error;
  Node* b = building->Instantiate(nullptr, &error);
  ASSERT_NE(b, nullptr) << error;
  auto walker = Template::FromText(R"({"name": "Npc", "position": [0.5, 0.5], "components": [
        {"type": "PathAgent", "canMove": true, "maxSpeed": 4, "endReachedDistance": 0.1},
        {"type": "PathRequester"}, {"type": "TriggerBody"}]})",
                                   "Prefabs/Npc.json", &error);
  ASSERT_NE(walker, nullptr) << error;
  Node* npc = walker->Instantiate(nullptr, &error);
  ASSERT_NE(npc, nullptr) << error;

  auto* grid = b->GetComponent<NavGrid>();
  ASSERT_NE(grid, nullptr);
  EXPECT_FLOAT_EQ(grid->cellSize, 0.25f);
  EXPECT_EQ(grid->center, Vec2(5, 1));
  EXPECT_EQ(grid->size, Vec2(10, 2));
  auto* agent = npc->GetComponent<PathAgent>();
  ASSERT_NE(agent, nullptr);
  EXPECT_FLOAT_EQ(agent->maxSpeed, 4);
  EXPECT_FLOAT_EQ(agent->endReachedDistance, 0.1f);
  ASSERT_NE(npc->GetComponent<PathRequester>(), nullptr);

  // The destination is set before the grid has scanned; the walk must still begin once the first
  // frame has built it.
  agent->SetDestinationPoint({9.5f, 0.5f});
  Frames(1);
  EXPECT_EQ(grid->ScanCount(), 1) << "scanned on its first frame";
  // 10 units at 0.25 a cell. The obstacle spans y 0.3 to 0.7 in a street from 0 to 1, which leaves
  // the lowest row of cells, 0 to 0.25, open for passing.
  EXPECT_EQ(grid->Width(), 40);
  EXPECT_FALSE(grid->IsWalkable({5, 0.5f})) << "the obstacle";
  EXPECT_TRUE(grid->IsWalkable({5, 0.1f}));
  // Round the obstacle to the far end: a bit more than 9 units at 4 per second.
  Frames(180);
  // The 180 frames are 3 seconds, enough for 12 units at this speed. The agent must end on the
  // point itself, far closer than its endReachedDistance of 0.1, so that distance does not stop it
  // short.
  EXPECT_LT((Vec2(npc->LocalPosition().x, npc->LocalPosition().y) - Vec2(9.5f, 0.5f)).Length(), 1e-4f);
}

TEST_F(NavTemplateTest, FieldsOfTheWrongTypeFailTheLoad) {
  RegisterNavComponents();
  // One fault a text: a word for a number, one number where a size takes two, a list for a number,
  // and a number for a flag.
  for (const char* text : {R"({"name": "G", "components": [{"type": "NavGrid", "cellSize": "big"}]})",
                           R"({"name": "G", "components": [{"type": "NavGrid", "size": [1]}]})",
                           R"({"name": "A", "components": [{"type": "PathAgent", "maxSpeed": [2]}]})",
                           R"({"name": "A", "components": [{"type": "PathAgent", "canMove": 3}]})"}) {
    SCOPED_TRACE(text);
    std::string error;
    auto t = Template::FromText(text, "Prefabs/Bad.json", &error);
    // Either stage may refuse the text. When FromText gives null, the || keeps Instantiate from
    // being called on it.
    EXPECT_TRUE(t == nullptr || t->Instantiate(nullptr, &error) == nullptr);
    EXPECT_NE(error.find("Prefabs/Bad.json"), std::string::npos) << error;
  }
}

}  // namespace
}  // namespace engine
