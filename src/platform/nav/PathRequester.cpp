#include "platform/nav/PathRequester.h"

#include "platform/core/Node.h"
#include "platform/core/Time.h"
#include "platform/nav/NavGrid.h"

namespace engine {

void PathRequester::StartPath(Vec2 a, Vec2 b, std::function<void(const NavPath&)> done) {
  from = a;
  to = b;
  callback = std::move(done);
  askedFrame = Time::frameCount();
  pending = true;
}

void PathRequester::CancelCurrent() {
  pending = false;
  callback = nullptr;
}

void PathRequester::Update() {
  if (!pending || Time::frameCount() <= askedFrame) return;
  pending = false;
  auto done = std::move(callback);
  callback = nullptr;
  if (GetNode()->DestroyQueued()) return;  // the owner goes at the end of this frame: nobody to tell
  if (NavGrid* grid = NavGrid::Active()) {
    if (grid->ScanCount() == 0) grid->Scan();
    grid->FindPath(from, to, answer);
  } else {
    answer.error = true;
    answer.points.clear();
    answer.errorText = "no path-finding grid";
  }
  if (!done) return;
  // The callback may destroy this component or start the next request; the answer it reads stays put
  // (only this Update writes it).
  auto keep = shared_from_this();
  done(answer);
}

}  // namespace engine
