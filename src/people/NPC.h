#pragma once
// The base of every person walking through the mall: who it is, where it came
// in and where it is going, and the pieces it walks and shows itself with (the
// path agent and the one-shot path requester on its node, the figure on the
// node or its child "Girl").
#include <string>
#include <vector>

#include "game/NPCType.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace engine {
class Node;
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

  /// Sets who the person is, where it starts and where it goes.
  virtual void Init(NPCType type, std::string name, engine::Handle<engine::Node> start,
                    std::vector<engine::Handle<engine::Node>> ends);
  /// Hears the hour of the game clock (the hub's hourly action event).
  virtual void ShowActionTime(int curHour) {}
  /// The walking speed for the fast-forward button: 10 when up, 2 otherwise.
  void NpcSpeed(bool isUp);
  /// The path agent on the person's node, or nullptr.
  engine::PathAgent* Agent() const;
  /// The one-shot path requester on the person's node, or nullptr.
  engine::PathRequester* Seeker() const;
  /// The figure renderer (on the node itself or its child "Girl"), or nullptr.
  engine::SkeletonAnimation* Figure() const;
  /// Mirrors the figure by the walking direction and picks the walking animation for it.
  void FaceByVelocity();
  /// Plays the clerk animation list's entry by index on track 0.
  void PlayEntry(int index, bool loop = true);
};
