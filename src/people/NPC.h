#pragma once
// The base of every person walking through the mall: who it is, where it came
// in and where it is going, and the pieces it walks and shows itself with (the
// path agent and the one-shot path requester on its node, the figure on the
// node or its child "Girl").
//
// Every fixed step asks for the agent and the figure, so both are kept in
// handles once found. A kept piece is used only while it is alive and still
// sits where it was found (the figure on the person's node or on its child
// "Girl"); once it is destroyed, rebuilt or moved away it is looked up again.
#include <string>
#include <vector>

#include "game/KeptComponent.h"
#include "game/NPCType.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Math.h"

namespace engine {
class Node;
struct NavPath;
class PathAgent;
class PathRequester;
class SkeletonAnimation;
}  // namespace engine

/// A person of the mall.
class NPC : public engine::Component {
 public:
  /// The person's name (a customer's figure, a clerk's shop kind).
  std::string npcName;
  /// Where the person came in and leaves again.
  engine::Handle<engine::Node> startPos;
  /// The places the person visits, in order.
  std::vector<engine::Handle<engine::Node>> endPosList;
  /// What kind of person this is.
  NPCType npcType = NPCType::None;
  /// Hourly ticks of the game clock heard since the person listened to them: its age in game hours.
  int hoursLived = 0;

  /// Sets who the person is, where it starts and where it goes.
  virtual void Init(NPCType type, std::string name, engine::Handle<engine::Node> start,
                    std::vector<engine::Handle<engine::Node>> ends);
  /// Hears the hour of the game clock (the hub's hourly action event).
  virtual void ShowActionTime(int /*curHour*/) {}
  /// The walking speed for the fast-forward button: 10 when up, 2 otherwise.
  void NpcSpeed(bool isUp);
  /// The path agent on the person's node, or nullptr.
  engine::PathAgent* Agent() const;
  /// The one-shot path requester on the person's node, or nullptr.
  engine::PathRequester* Seeker() const;
  /// The figure renderer (on the node itself or its child "Girl"), or nullptr.
  engine::SkeletonAnimation* Figure() const;
  /// Mirrors the figure by the walking direction: x scale -0.35 when walking right, 0.35 otherwise.
  void FaceByVelocity();
  /// Plays the clerk animation list's entry by index on track 0.
  void PlayEntry(int index, bool loop = true);

  /// Keeps a finished path that has no error (the path requester's answer).
  void OnPathComplete(const engine::NavPath& p);
  /// The last path kept from the path requester.
  const std::vector<engine::Vec2>& Path() const { return path; }
  /// The floor the person is on now (0 = ground floor).
  int CurFloor() const { return curFloor; }
  /// What the person is doing, for the dump ("waiting", "walking", "working", "leaving", ...).
  virtual std::string StateName() const;

  /// Sets the path agent's movable flag.
  void SetMovable(bool on);
  /// Sets the path agent's maximum speed.
  void SetMaxSpeed(float speed);
  /// Walks towards a node (nullptr: stands).
  void GoTo(engine::Node* target);
  /// Puts the person at a node's position at once (the elevator jump) and notes the floor.
  void MoveNow(engine::Node* target, int floor);
  /// Asks the path requester for a path when it is idle.
  void RequestPath(engine::Vec2 from, engine::Vec2 to);
  /// Listens to the hub's hourly event (ShowActionTime) until LeaveHour or destruction.
  void ListenHour();
  /// Stops listening to the hourly event.
  void LeaveHour();
  /// The node the path agent walks to, or nullptr.
  engine::Node* Destination() const;
  /// Walks towards home: this floor's lift, or the entrance on the ground floor.
  void WalkTowardsHome();
  /// Whether the way home itself is what cannot be reached (the lift of this floor, or the entrance).
  bool HomeWayIsTheTarget() const;

 protected:
  /// Called when the path agent reports that the destination cannot be reached.
  virtual void OnUnreachable() {}
  /// The subclass's part of the destruction (the base leaves the hub and counts itself out).
  virtual void OnNpcDestroy() {}
  void OnDestroy() final;

  std::vector<engine::Vec2> path;
  int curFloor = 0;

 private:
  int speedToken = -1;
  int hourToken = -1;
  bool counted = false;
  // Gives the person a Separation moving its figure child.
  void DrawApartWhenStanding();
  // Looks the figure up and keeps it (kept out of line, so the kept answer stays cheap).
  [[gnu::noinline]] engine::SkeletonAnimation* SearchFigure() const;
  // The pieces last found (see the top of the file); empty until first asked for.
  KeptComponent<engine::PathAgent> agentSeen;
  mutable engine::Handle<engine::SkeletonAnimation> figureSeen;
};
