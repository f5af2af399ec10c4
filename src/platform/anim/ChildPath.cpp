#include "platform/anim/ChildPath.h"

#include <string_view>
#include <utility>

#include "platform/core/Node.h"

namespace engine {

namespace {

// Names are short: compared in place rather than through a library call.
bool SameName(const std::string& name, const char* part, size_t size) {
  if (name.size() != size) return false;
  const char* a = name.data();
  for (size_t i = 0; i < size; ++i)
    if (a[i] != part[i]) return false;
  return true;
}

}  // namespace

ChildPath::ChildPath(std::string p) : path(std::move(p)) {
  // The parts Find walks: every piece between slashes, but no empty piece after a final slash.
  std::string_view rest = path;
  size_t at = 0;
  while (!rest.empty()) {
    size_t slash = rest.find('/');
    size_t size = slash == std::string_view::npos ? rest.size() : slash;
    parts.push_back({at, size});
    if (slash == std::string_view::npos) break;
    rest.remove_prefix(slash + 1);
    at += slash + 1;
  }
}

Node* ChildPath::Resolve(const Node* start) const {
  const Node* cur = start;
  for (const Part& part : parts) {
    if (!cur) break;
    const char* name = path.data() + part.begin;
    const Node* next = nullptr;
    for (const auto& ch : cur->Children())
      if (!ch->IsDestroyed() && SameName(ch->name, name, part.size)) {
        next = ch.get();
        break;
      }
    cur = next;
  }
  return const_cast<Node*>(cur);
}

}  // namespace engine
