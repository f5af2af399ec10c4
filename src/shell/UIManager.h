#pragma once
// The panel manager: a stack of open panels built from the templates of the
// panel table. The top panel takes input; the ones below are paused and take
// no pointer events (BasePanel) until the panels over them have been popped.
#include <map>
#include <string>
#include <vector>

#include "platform/core/Handle.h"
#include "platform/core/Node.h"
#include "shell/BasePanel.h"
#include "shell/UIPanelType.h"

/// Owns the open panels (plain object, one per process).
class UIManager {
 public:
  /// The manager; created on first use, which reads the panel table.
  static UIManager& Instance();
  /// Forgets the manager so the next Instance() builds a new one (tests, scene reloads).
  static void ResetInstance();

  /// The scene node named "Canvas", looked up again once the cached one is gone.
  engine::Node* CanvasTransform();
  /// Shows a panel on top.
  void PushPanel(UIPanelType panelType);
  /// Closes the top panel.
  void PopPanel();
  /// The panel for a type, created from its template when needed; nullptr when it cannot be made.
  BasePanel* GetPanel(UIPanelType panelType);

  /// Whether the panel table was read; otherwise LoadError says why.
  bool Loaded() const { return loaded; }
  const std::string& LoadError() const { return loadError; }
  /// The stack's panel types, bottom first (for the dump).
  std::vector<std::string> StackNames() const;
  /// The panel on top, or nullptr.
  BasePanel* Top() const;
  /// Template paths by type, as read from the table.
  const std::map<UIPanelType, std::string>& PanelPaths() const { return panelPathDict; }

 private:
  UIManager();
  struct Entry {
    UIPanelType type;
    engine::Handle<BasePanel> panel;
  };
  engine::Handle<engine::Node> canvasTransform;
  std::map<UIPanelType, std::string> panelPathDict;
  std::map<UIPanelType, engine::Handle<BasePanel>> panelDict;
  std::vector<Entry> panelStack;
  bool loaded = false;
  std::string loadError;
};
