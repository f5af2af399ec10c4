#pragma once
// Switches between the first two scenes of the build; nothing in the game opens it.
#include "shell/BasePanel.h"

/// Loading panel (no panel type maps to it).
class LoadingPanel : public BasePanel {
 public:
  void OnEnter() override {}
  void OnExit() override;
  /// The scenes of the build, by build index.
  static const char* SceneAt(int buildIndex);
  /// Build index of the scene loaded last.
  static int ActiveSceneIndex() { return activeScene; }
  static void SetActiveSceneIndex(int index) { activeScene = index; }

 protected:
  void Awake() override;

 private:
  static inline int activeScene = 0;
};
