#pragma once
// The trigger check: after every fixed step (once every FixedUpdate of the
// step has moved things) each enabled body is tested against each enabled
// area it meets by layer; the areas a body has newly come inside send it one
// enter event, those it is no longer inside one exit. A body teleported into an
// area is caught the same way, since only where the body is now counts. With
// no body the check costs one test per step.
//
// Handlers run on strong references taken before the first one, so a handler
// may destroy its body, another body or an area; what was destroyed or
// switched off before its turn hears (or sends) nothing more, and its exits go
// out at the next check. A check asked for from inside a handler runs right
// after the one under way, so no event is ever sent twice.
#include <vector>

#include "platform/core/Math.h"

namespace engine {

class TriggerArea;
class TriggerBody;

/// Registry of areas and bodies and the check after each fixed step (static; one per process).
class Physics2D {
 public:
  /// Runs the trigger check now (the world calls it after each fixed step). From inside one of the
  /// check's handlers it runs once that check is over (at most a few times in a row; then at the next
  /// fixed step). From an OnDisable or OnDestroy hook it waits for the next fixed step.
  static void Step();
  /// Every enabled area whose shape holds the world point, in the order they were switched on.
  static void OverlapPoint(Vec2 world, std::vector<TriggerArea*>& out);
  /// Every enabled area on an active node, in the order they were switched on.
  static void EnabledAreas(std::vector<const TriggerArea*>& out);
  /// Every enabled body inside the area now (TriggerBody::IsInside), in the order they were switched on.
  static void BodiesInside(const TriggerArea* area, std::vector<TriggerBody*>& out);
  /// Number of enabled areas.
  static int AreaCount();
  /// Number of enabled bodies.
  static int BodyCount();

  // Component use: areas and bodies list themselves while enabled.
  /// Lists an area (its OnEnable).
  static void AddArea(TriggerArea* area);
  /// Unlists an area (its OnDisable); the bodies inside hear their exits at the next check.
  static void RemoveArea(TriggerArea* area);
  /// Lists a body (its OnEnable).
  static void AddBody(TriggerBody* body);
  /// Unlists a body (its OnDisable); the areas it was inside hear its exits at the next check.
  static void RemoveBody(TriggerBody* body);

 private:
  static void Check();
};

}  // namespace engine
