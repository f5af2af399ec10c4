/*
 * Fires the panel's close click three seconds after it wakes, and on exit toggles between scene
 * index 0 and 1 at the end of the frame.
 */
#include "shell/LoadingPanel.h"

#include <string>

#include "platform/core/Template.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"

const char* LoadingPanel::SceneAt(int buildIndex) {
  return buildIndex == 0 ? "Scenes/Main" : "Scenes/Loading";
}

void LoadingPanel::Awake() {
  Invoke(
      [self = Self<LoadingPanel>()] {
        if (auto* p = self.Get()) p->OnCloseButtonClick();
      },
      3.0f);
}

void LoadingPanel::OnExit() {
  int next = activeScene == 0 ? 1 : 0;
  // The load happens between frames, like an asynchronous scene load finishing.
  engine::World::Get().AtEndOfFrame([next] {
    std::string error;
    // The index moves only once the load succeeds, so after a failure the next exit aims at the
    // same scene again.
    if (engine::Template::LoadScene(SceneAt(next), &error))
      activeScene = next;
    else
      engine::Log::Error("LoadingPanel: " + error);
  });
}
