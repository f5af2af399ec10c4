/*
 * Keeps a cache of panels by type and a stack of the open ones. PushPanel pauses the top, takes
 * the new panel from the cache or builds it under the canvas, enters it and stacks it; PopPanel
 * exits the top and resumes the one below. Cache and stack hold handles, so a panel destroyed
 * elsewhere reads as null and gets no calls.
 */
#include "shell/UIManager.h"

#include <memory>

#include "platform/core/Template.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"
#include "shell/UIPanelTable.h"

namespace {
std::unique_ptr<UIManager>& Slot() {
  static std::unique_ptr<UIManager> slot;
  return slot;
}
}  // namespace

UIManager& UIManager::Instance() {
  if (!Slot()) Slot().reset(new UIManager());
  return *Slot();
}

void UIManager::ResetInstance() {
  Slot().reset();
}

UIManager::UIManager() {
  std::string error;
  // A failed read leaves the path map empty, so the manager still exists but refuses each panel
  // request with a log line.
  if (auto table = UIPanelTable::LoadShipped(error)) {
    panelPathDict = std::move(*table);
    loaded = true;
  } else {
    loadError = error;
    engine::Log::Error(error);
  }
}

engine::Node* UIManager::CanvasTransform() {
  if (!canvasTransform) {
    if (engine::Node* canvas = engine::World::Get().FindGlobal("Canvas")) canvasTransform = canvas->Self();
  }
  return canvasTransform.Get();
}

BasePanel* UIManager::GetPanel(UIPanelType panelType) {
  auto found = panelDict.find(panelType);
  if (found != panelDict.end() && found->second) return found->second.Get();

  auto pathIt = panelPathDict.find(panelType);
  if (pathIt == panelPathDict.end()) {
    engine::Log::Error("UIManager: no template path for panel " + ToString(panelType));
    return nullptr;
  }
  engine::Log::Info("path------>   " + pathIt->second);
  std::string error;
  auto tmpl = engine::Template::Load(pathIt->second, &error);
  engine::Node* parent = CanvasTransform();
  // Load and Instantiate write to the same error string, so the one message below serves whichever
  // step failed.
  engine::Node* node = tmpl ? tmpl->Instantiate(parent, &error) : nullptr;
  if (!node) {
    engine::Log::Error("UIManager: cannot create panel " + ToString(panelType) + ": " + error);
    return nullptr;
  }
  auto* panel = node->GetComponent<BasePanel>();
  if (!panel) {
    engine::Log::Error("UIManager: template " + pathIt->second + " has no panel component");
    // The node already hangs under the canvas at this point; without this it would stay in the
    // scene with nobody tracking it.
    engine::DestroyImmediate(node);
    return nullptr;
  }
  // An entry whose panel was destroyed stays as it is, so each later request builds a fresh node.
  if (found == panelDict.end()) panelDict[panelType] = panel->Self<BasePanel>();
  return panel;
}

void UIManager::PushPanel(UIPanelType panelType) {
  // A panel that has no template yet is one line in the log, and the stack stays as it is.
  auto live = panelDict.find(panelType);
  // A live cached panel needs no template path, so it may be pushed even when the table has no row
  // for its type.
  bool alive = live != panelDict.end() && live->second;
  if (!alive && !panelPathDict.count(panelType)) {
    engine::Log::Error("UIManager: no template for panel " + ToString(panelType) + "; not shown");
    return;
  }
  if (!panelStack.empty())
    if (auto* top = panelStack.back().panel.Get()) {
      top->paused = true;
      top->OnPause();
    }
  BasePanel* panel = GetPanel(panelType);
  if (!panel) {
    engine::Log::Error("UIManager: push of " + ToString(panelType) + " failed");
    // GetPanel can fail after the old top was paused, for instance when the template does not
    // load. Resuming it here undoes that pause; otherwise the open panel would stay paused with
    // nothing above it to pop.
    if (!panelStack.empty())
      if (auto* top = panelStack.back().panel.Get()) {
        top->paused = false;
        top->OnResume();
      }
    return;
  }
  // A live panel pushed again is the top once more, also where it stands lower down.
  panel->paused = false;
  panel->OnEnter();
  panelStack.push_back({panelType, panel->Self<BasePanel>()});
}

void UIManager::PopPanel() {
  if (panelStack.empty()) return;
  // The entry is copied and removed before OnExit runs, so during that call Top() already answers
  // with the panel below.
  Entry top = panelStack.back();
  panelStack.pop_back();
  if (auto* p = top.panel.Get()) {
    p->paused = false;
    p->OnExit();
  }
  if (!panelStack.empty())
    if (auto* next = panelStack.back().panel.Get()) {
      next->paused = false;
      next->OnResume();
    }
}

std::vector<std::string> UIManager::StackNames() const {
  std::vector<std::string> names;
  for (auto& e : panelStack) names.push_back(ToString(e.type));
  return names;
}

BasePanel* UIManager::Top() const {
  return panelStack.empty() ? nullptr : panelStack.back().panel.Get();
}
