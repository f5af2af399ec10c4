#pragma once
// Timed routines: C++20 coroutines owned by a component.
//
// A routine runs synchronously until its first co_await, then the owner's
// scheduler resumes it once per frame whenever the thing it waits for is ready:
//   co_await NextFrame();  co_await Seconds(1.5f);  co_await Until(pred);
//   co_await WaitRealSeconds(2);       // real time: ignores the time scale
//   auto text = co_await SomeTask();   // waits for another routine's result
// Every wait is first checked in the routine pass (after Update) of the frame
// after the one it began in, wherever the routine runs: a wait that is already
// over (Until of a true predicate, Seconds(0)) still resumes one frame later.
// A routine dies with its owner's node (destroyed or deactivated); switching the
// component off alone keeps it (Component.h says the same), and it never runs
// on an inactive node: StartRoutine there is refused. Destroying a routine
// destroys every routine it is waiting on. A routine that destroys its own
// owner runs on to its next wait and ends there. See docs/engine-routines.md.
//
// g++ 12 destroys a lambda twice when it is written inside a co_await
// expression, so a capturing predicate must be wrapped in a named awaiter first:
//   auto ready = Until([req] { return req->Done(); });
//   co_await ready;
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

#include "platform/core/CoroutineCompat.h"
#include "platform/core/Time.h"

namespace engine {

/// Where a chain of routines stands: the innermost suspended frame and what it waits for.
struct RoutineState {
  std::coroutine_handle<> current;
  std::function<bool()> ready;
  long long waitingSince = -1;  // frame in which the current wait began; not checked in that frame
  bool done = false;
};

/// State shared by every routine's promise.
struct PromiseBase {
  RoutineState* state = nullptr;
  std::coroutine_handle<> continuation;
  void unhandled_exception() { std::terminate(); }
  std::suspend_always initial_suspend() noexcept { return {}; }
  struct FinalAwaiter {
    bool await_ready() noexcept { return false; }
    template <class P>
    std::coroutine_handle<> await_suspend(std::coroutine_handle<P> h) noexcept {
      auto& p = h.promise();
      if (p.continuation) return p.continuation;
      if (p.state) {
        p.state->done = true;
        p.state->current = nullptr;
      }
      return std::noop_coroutine();
    }
    void await_resume() noexcept {}
  };
  FinalAwaiter final_suspend() noexcept { return {}; }
};

template <class T>
class Task;

namespace detail {
template <class T>
struct Promise : PromiseBase {
  std::optional<T> value;
  Task<T> get_return_object();
  void return_value(T v) { value = std::move(v); }
};
template <>
struct Promise<void> : PromiseBase {
  Task<void> get_return_object();
  void return_void() {}
};
}  // namespace detail

/// A routine that produces a T (or nothing); await it from another routine or start it on a component.
template <class T = void>
class Task {
 public:
  using promise_type = detail::Promise<T>;
  using Handle = std::coroutine_handle<promise_type>;

  Task() = default;
  explicit Task(Handle h_) : h(h_) {}
  Task(Task&& o) noexcept : h(std::exchange(o.h, {})) {}
  Task& operator=(Task&& o) noexcept {
    if (this != &o) {
      if (h) h.destroy();
      h = std::exchange(o.h, {});
    }
    return *this;
  }
  Task(const Task&) = delete;
  ~Task() {
    if (h) h.destroy();
  }

  /// Whether the routine has run to its end.
  bool Done() const { return !h || h.done(); }
  /// The raw frame; used by the scheduler.
  Handle Raw() const { return h; }
  /// Gives up ownership of the frame.
  Handle Release() { return std::exchange(h, {}); }

  // Awaiting a task runs it at once inside the awaiting chain.
  bool await_ready() const noexcept { return !h || h.done(); }
  template <class P>
  std::coroutine_handle<> await_suspend(std::coroutine_handle<P> awaiting) {
    h.promise().state = awaiting.promise().state;
    h.promise().continuation = awaiting;
    return h;
  }
  T await_resume() {
    if constexpr (!std::is_void_v<T>) return std::move(*h.promise().value);
  }

 private:
  Handle h;
};

namespace detail {
template <class T>
Task<T> Promise<T>::get_return_object() {
  return Task<T>(std::coroutine_handle<Promise<T>>::from_promise(*this));
}
inline Task<void> Promise<void>::get_return_object() {
  return Task<void>(std::coroutine_handle<Promise<void>>::from_promise(*this));
}
}  // namespace detail

/// Suspends the routine until a predicate holds; checked once per frame from the next frame on.
class WaitAwaiter {
 public:
  explicit WaitAwaiter(std::function<bool()> pred) : ready(std::move(pred)) {}
  bool await_ready() const noexcept { return false; }
  template <class P>
  void await_suspend(std::coroutine_handle<P> h) {
    RoutineState* st = h.promise().state;
    st->current = h;
    st->ready = std::move(ready);
    st->waitingSince = Time::frameCount();
  }
  void await_resume() const noexcept {}

 private:
  std::function<bool()> ready;
};

/// Waits until the next frame.
WaitAwaiter NextFrame();
/// Waits for the given number of seconds of game time (scaled; paused while the time scale is 0);
/// ends in the first frame at or after that time.
WaitAwaiter Seconds(double seconds);
/// Waits for the given number of real seconds: unaffected by the time scale and by stalled frames.
WaitAwaiter WaitRealSeconds(double seconds);
/// Waits until the predicate is true, checked once per frame from the next frame on (even when already true).
WaitAwaiter Until(std::function<bool()> predicate);

}  // namespace engine
