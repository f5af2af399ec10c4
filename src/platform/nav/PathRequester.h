#pragma once
// A one-shot path request (the "seeker"): StartPath asks the active NavGrid
// for a path and answers on a later frame, from this component's Update. A new
// request replaces a pending one, which then never answers; neither does a
// cancelled request, nor one whose node was destroyed or queued for destruction.
// A disabled requester answers once it is enabled again.
#include <functional>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/nav/NavPath.h"

namespace engine {

/// Answers one path request at a time.
class PathRequester : public Component {
 public:
  /// Idle: no request pending.
  bool IsDone() const { return !pending; }
  /// Asks for a path from one world point to another; done runs on a later frame with the answer
  /// (an error path when there is no grid or no path). A pending request is dropped unanswered.
  void StartPath(Vec2 from, Vec2 to, std::function<void(const NavPath&)> done);
  /// Drops the pending request; it never calls back.
  void CancelCurrent();

 protected:
  void Update() override;

 private:
  bool pending = false;
  Vec2 from{0, 0}, to{0, 0};
  long long askedFrame = 0;
  std::function<void(const NavPath&)> callback;
  NavPath answer;  // storage reused between requests
};

}  // namespace engine
