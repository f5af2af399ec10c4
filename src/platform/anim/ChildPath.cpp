#include "platform/anim/ChildPath.h"

#include <utility>

#include "platform/core/Node.h"

namespace engine {

namespace {

// Names are short: compared in place rather than through a library call.
bool SameName(const std::string& name, std::string_view part) {
  if (name.size() != part.size()) return false;
  const char* a = name.data();
  const char* b = part.data();
  for (size_t i = 0; i < part.size(); ++i)
    if (a[i] != b[i]) return false;
  return true;
}

}  // namespace

ChildPath::ChildPath(std::string p) : path(std::move(p)) {
  Split();
}

ChildPath::ChildPath(const ChildPath& other) : path(other.path), last(other.last), lastAlive(other.lastAlive) {
  Split();
}

ChildPath& ChildPath::operator=(const ChildPath& other) {
  if (this == &other) return *this;
  path = other.path;
  last = other.last;
  lastAlive = other.lastAlive;
  Split();
  return *this;
}

void ChildPath::Split() {
  // The parts Find walks: every piece between slashes, but no empty piece after a final slash.
  parts.clear();
  std::string_view rest = path;
  while (!rest.empty()) {
    size_t slash = rest.find('/');
    parts.push_back(rest.substr(0, slash));
    if (slash == std::string_view::npos) break;
    rest.remove_prefix(slash + 1);
  }
}

bool ChildPath::StillLeadsTo(const Node* start, const Node* n) const {
  for (size_t i = parts.size(); i-- > 0;) {
    const std::string_view part = parts[i];
    if (n->IsDestroyed() || !SameName(n->name, part)) return false;
    const Node* up = n->Parent();
    if (!up) return false;
    // Find takes the first live child of the name: none may come before n.
    for (const auto& ch : up->Children()) {
      if (ch.get() == n) break;
      if (!ch->IsDestroyed() && SameName(ch->name, part)) return false;
    }
    n = up;
  }
  return n == start;
}

Node* ChildPath::Resolve(const Node* start) {
  if (!start) return nullptr;
  if (parts.empty()) return const_cast<Node*>(start);
  // expired() only reads the count (no reference is taken); while it is not, last is that node.
  if (last && !lastAlive.expired() && StillLeadsTo(start, last)) return last;
  last = start->Find(path);
  lastAlive = last ? last->weak_from_this() : std::weak_ptr<Node>();
  return last;
}

}  // namespace engine
