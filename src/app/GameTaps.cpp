#include "app/GameTaps.h"

#include <string_view>
#include <typeinfo>

#include "platform/core/Node.h"
#include "platform/core/World.h"
#include "platform/input/EventSystem.h"
#include "platform/ui/Text.h"
#include "shell/PuzzleNetworkErrorPanel.h"

namespace {

// The dump walks the active nodes from every root, a parent before its children; so do these.
template <class F>
void Walk(engine::Node* n, F&& f) {
  if (!n->ActiveSelf()) return;
  f(n);
  for (auto& ch : n->Children()) Walk(ch.get(), f);
}

// What a finger could tap now, as the dump's "clickable" says: taking input and not covered at its point.
bool TakesATap(engine::Node* n) {
  return engine::EventSystem::Interactable(n) && engine::EventSystem::ReachableByTouch(n);
}

// Whether a node at the rest of the path, under one of these siblings, takes a tap. Every sibling
// of the name is tried, as the dump lists each of them.
bool AnyTakesATap(const std::vector<std::shared_ptr<engine::Node>>& nodes, std::string_view path) {
  const size_t cut = path.find('/');
  const std::string_view name = path.substr(0, cut);
  for (const auto& n : nodes) {
    if (!n->ActiveSelf() || n->name != name) continue;
    if (cut == std::string_view::npos) {
      if (TakesATap(n.get())) return true;
    } else if (AnyTakesATap(n->Children(), path.substr(cut + 1))) {
      return true;
    }
  }
  return false;
}

bool EndsWith(std::string_view s, std::string_view tail) {
  return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

}  // namespace

bool GameTaps::Has(const std::string& path) const {
  return !path.empty() && AnyTakesATap(engine::World::Get().Roots(), path);
}

std::vector<std::string> GameTaps::Matching(const std::string& head, const std::string& tail) const {
  // A tail "/X" is a node named X; a tail without a '/' ends the node's name. Only a node whose name
  // fits has its path made and is asked whether it takes a tap.
  const bool wholeName = !tail.empty() && tail.front() == '/';
  const std::string_view nameTail = wholeName ? std::string_view(tail).substr(1) : std::string_view(tail);
  std::vector<std::string> out;
  for (auto& root : engine::World::Get().Roots())
    Walk(root.get(), [&](engine::Node* n) {
      if (wholeName ? n->name != nameTail : !EndsWith(n->name, nameTail)) return;
      std::string path = n->Path();
      if (path.compare(0, head.size(), head) != 0 || !EndsWith(path, tail)) return;
      if (TakesATap(n)) out.push_back(std::move(path));
    });
  return out;
}

nlohmann::json GameTaps::Tips() {
  // The tip panel has no subclass, so its exact type finds it; a dynamic_cast of every component
  // of every node is what made the dump's walk dear.
  nlohmann::json tips = nlohmann::json::array();
  for (auto& root : engine::World::Get().Roots())
    Walk(root.get(), [&](engine::Node* n) {
      for (auto& c : n->Components())
        if (typeid(*c) == typeid(PuzzleNetworkErrorPanel) && !c->IsDestroyed()) {
          auto* tip = static_cast<PuzzleNetworkErrorPanel*>(c.get());
          tips.push_back(tip->Err_Text ? tip->Err_Text->text : std::string());
          break;
        }
    });
  return tips;
}
