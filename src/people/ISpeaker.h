#pragma once
// Whoever a speech bubble speaks for. The bubble looks for this on its parent
// node when it closes, so a person learns that its line has been said.

/// A component that a speech bubble reports back to.
class ISpeaker {
 public:
  virtual ~ISpeaker() = default;
  /// Called once when the bubble over this speaker closes (state true: the line was shown to the end).
  virtual void NpcSay(bool state) = 0;
};
