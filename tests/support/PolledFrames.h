#pragma once
// Steps frames against the real clock until a slow answer arrives, timing each frame: the tests of
// answers that must never hold a frame (the network clock, the text-table probe) read both figures.
#include <chrono>
#include <thread>

/// How many frames ran and how long the longest one took.
struct PolledFrames {
  int frames = 0;
  std::chrono::steady_clock::duration longest{};
};

/// Runs frame() (then sleeps 1 ms) until done() or after limit frames.
template <class Done, class Frame>
PolledFrames PollFramesUntil(Done done, Frame frame, int limit = 20000) {
  PolledFrames out;
  while (!done() && out.frames < limit) {
    auto before = std::chrono::steady_clock::now();
    frame();
    out.longest = std::max(out.longest, std::chrono::steady_clock::now() - before);
    ++out.frames;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return out;
}
