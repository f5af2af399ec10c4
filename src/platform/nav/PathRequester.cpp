#include "platform/nav/PathRequester.h"

namespace engine {

void PathRequester::StartPath(Vec2 a, Vec2 b, std::function<void(const NavPath&)> done) {
  from = a;
  to = b;
  callback = std::move(done);
  pending = true;
}

void PathRequester::CancelCurrent() {
  pending = false;
  callback = nullptr;
}

void PathRequester::Update() {
  // TODO: answer
}

}  // namespace engine
