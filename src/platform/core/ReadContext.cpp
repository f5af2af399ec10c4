/*
 * Turns JSON fields into typed values and node paths into nodes, collecting complaints instead of
 * stopping at the first. Each reader looks its key up, returns at once when it is absent, and
 * hands a bad value to Fail, which appends to one shared list, so a single pass can report several
 * mistakes. Node references go through NodeAt, which searches the scene roots, a single template
 * root or, with neither, the live world. The readers pass Fail an empty location, so `where` has
 * to be set before a component is read.
 */
#include "platform/core/ReadContext.h"

#include <limits>

#include "platform/core/Color.h"
#include "platform/core/JsonText.h"
#include "platform/core/World.h"

namespace engine {

// With scene roots, the first segment picks a root by name and Find takes the rest:
// "UI/Panel/Title" looks for "Panel/Title" under a root named "UI". Roots may share a name, so a
// miss under one moves on to the next.
Node* ReadContext::NodeAt(std::string_view path) const {
  if (useSceneRoots) {
    // A scene has several roots, so an empty path names none of them.
    if (path.empty()) return nullptr;
    size_t slash = path.find('/');
    std::string_view first = path.substr(0, slash);
    for (Node* r : sceneRoots) {
      if (r->IsDestroyed() || r->name != first) continue;
      if (slash == std::string_view::npos) return r;
      if (Node* n = r->Find(path.substr(slash + 1))) return n;
    }
    return nullptr;
  }
  if (!root) return path.empty() ? nullptr : World::Get().FindPath(path);
  if (path.empty() || path == ".") return root;
  return root->Find(path);
}

void ReadContext::Fail(const std::string& at, const std::string& what) {
  errors.push_back(file + ": " + (at.empty() ? where : at) + ": " + what);
}

namespace {
// Accepts 2 to n numbers and writes only as many as the list holds. Callers fill `out` with the
// current value first, so [5, 6] read over (1, 2, 3) gives (5, 6, 3). A bad later entry leaves
// `out` half written, which is why callers pass a local array and copy it only on success.
bool ReadFloats(const nlohmann::json& v, float* out, size_t n) {
  if (!v.is_array() || v.size() < 2 || v.size() > n) return false;
  for (size_t i = 0; i < v.size(); ++i) {
    if (!v[i].is_number() || !FitsFloat(v[i].get<double>())) return false;
    out[i] = v[i].get<float>();
  }
  return true;
}
}  // namespace

void ReadContext::Get(const nlohmann::json& j, const char* key, float& out) {
  auto it = j.find(key);
  if (it == j.end()) return;
  if (it->is_number() && FitsFloat(it->get<double>()))
    out = it->get<float>();
  else
    Fail("", std::string("'") + key + "' must be a number");
}

// The unsigned case is tested first because a huge unsigned value could turn negative when read as
// long long. 3000000000 exceeds 2147483647 and fails; 2.0 is stored as a floating-point number and
// fails too.
void ReadContext::Get(const nlohmann::json& j, const char* key, int& out) {
  auto it = j.find(key);
  if (it == j.end()) return;
  // A whole number outside the int range is as wrong as a fraction.
  const bool fits =
      it->is_number_unsigned()
          ? it->get<unsigned long long>() <= static_cast<unsigned long long>(std::numeric_limits<int>::max())
          : it->is_number_integer() && it->get<long long>() >= std::numeric_limits<int>::min() &&
                it->get<long long>() <= std::numeric_limits<int>::max();
  if (fits)
    out = it->get<int>();
  else
    Fail("", std::string("'") + key + "' must be an integer");
}

void ReadContext::Get(const nlohmann::json& j, const char* key, bool& out) {
  auto it = j.find(key);
  if (it == j.end()) return;
  if (it->is_boolean())
    out = it->get<bool>();
  else
    Fail("", std::string("'") + key + "' must be true or false");
}

void ReadContext::Get(const nlohmann::json& j, const char* key, std::string& out) {
  auto it = j.find(key);
  if (it == j.end()) return;
  if (it->is_string())
    out = it->get<std::string>();
  else
    Fail("", std::string("'") + key + "' must be a string");
}

void ReadContext::Get(const nlohmann::json& j, const char* key, Vec2& out) {
  auto it = j.find(key);
  if (it == j.end()) return;
  float f[2] = {out.x, out.y};
  if (!ReadFloats(*it, f, 2)) return Fail("", std::string("'") + key + "' must be [x, y]");
  out = {f[0], f[1]};
}

void ReadContext::Get(const nlohmann::json& j, const char* key, Vec3& out) {
  auto it = j.find(key);
  if (it == j.end()) return;
  float f[3] = {out.x, out.y, out.z};
  if (!ReadFloats(*it, f, 3)) return Fail("", std::string("'") + key + "' must be [x, y] or [x, y, z]");
  out = {f[0], f[1], f[2]};
}

void ReadContext::Get(const nlohmann::json& j, const char* key, Color& out) {
  auto it = j.find(key);
  if (it == j.end()) return;
  if (it->is_string()) {
    if (auto c = ParseHexColor(it->get<std::string>()))
      out = *c;
    else
      Fail("", std::string("'") + key + "' must be a colour like \"#RRGGBB\" or \"#RRGGBBAA\"");
    return;
  }
  float f[4] = {out.r, out.g, out.b, out.a};
  if (!ReadFloats(*it, f, 4)) return Fail("", std::string("'") + key + "' must be a colour");
  // A list without a fourth number means opaque: [1, 0, 0] gives alpha 1 even if the old alpha was
  // 0.5.
  out = {f[0], f[1], f[2], it->size() == 4 ? f[3] : 1.0f};
}

void ReadContext::Get(const nlohmann::json& j, const char* key, std::vector<std::string>& out) {
  auto it = j.find(key);
  if (it == j.end()) return;
  if (!it->is_array()) return Fail("", std::string("'") + key + "' must be a list of strings");
  // Cleared only once the value is known to be a list, so a wrong type leaves the defaults alone,
  // while a real list replaces them.
  out.clear();
  for (auto& v : *it) {
    if (!v.is_string()) return Fail("", std::string("'") + key + "' must be a list of strings");
    out.push_back(v.get<std::string>());
  }
}

// An empty string resolves to the root in a template, but is reported as a missing node in a
// scene.
void ReadContext::GetNode(const nlohmann::json& j, const char* key, Handle<Node>& out) {
  auto it = j.find(key);
  if (it == j.end()) return;
  if (!it->is_string()) return Fail("", std::string("'") + key + "' must be a node path");
  Node* n = NodeAt(it->get<std::string>());
  if (!n) return Fail("", std::string("'") + key + "': no node at path '" + it->get<std::string>() + "'");
  out = n->Self();
}

void ReadContext::GetNodes(const nlohmann::json& j, const char* key, std::vector<Handle<Node>>& out) {
  auto it = j.find(key);
  if (it == j.end()) return;
  if (!it->is_array()) return Fail("", std::string("'") + key + "' must be a list of node paths");
  out.clear();
  for (auto& v : *it) {
    // Anything but a string counts as a missing node, since get<std::string> would throw on it;
    // dump can print either kind in the message.
    Node* n = v.is_string() ? NodeAt(v.get<std::string>()) : nullptr;
    if (!n) return Fail("", std::string("'") + key + "': no node at path " + v.dump());
    out.push_back(n->Self());
  }
}

}  // namespace engine
