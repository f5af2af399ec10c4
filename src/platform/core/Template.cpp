/*
 * Turns JSON descriptions into live node trees, either one tree under a parent or a whole scene.
 * Text is parsed and checked for shape, then BuildTree creates nodes and components, ApplyActive
 * sets the active flags and ReadAll lets components read their fields. Only once the tree is
 * attached to a parent or the world does RunCreationHooks wake it. The list of Built entries links
 * these stages by pairing each node with its JSON, so the template must outlive that list. A tree
 * that fails to read is dropped unattached.
 */
#include "platform/core/Template.h"

#include <map>

#include "platform/core/ComponentRegistry.h"
#include "platform/core/JsonText.h"
#include "platform/core/ReadContext.h"
#include "platform/core/Resources.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"

namespace engine {
namespace {

// Keyed by the path exactly as the caller gave it, so "A" and "A.json" become separate entries
// even when they name one file.
std::map<std::string, std::shared_ptr<Template>>& Cache() {
  static std::map<std::string, std::shared_ptr<Template>> cache;
  return cache;
}

// Two or three numbers, each within float range, so the later get<float>() calls cannot overflow.
// [1] and [1, 2, 3, 4] are both refused.
bool IsVec(const nlohmann::json& v) {
  if (!v.is_array() || v.size() < 2 || v.size() > 3) return false;
  for (auto& x : v)
    if (!x.is_number() || !FitsFloat(x.get<double>())) return false;
  return true;
}

// `def` stands in for the whole vector when v is not one, and for z alone when only two numbers
// are given: scale [2, 3] with a default of {1, 1, 1} gives (2, 3, 1).
Vec3 ToVec(const nlohmann::json& v, Vec3 def) {
  if (!IsVec(v)) return def;
  return {v[0].get<float>(), v[1].get<float>(), v.size() > 2 ? v[2].get<float>() : def.z};
}

// Both pointers are borrowed: the node is kept alive by the builder's `holder`, the JSON by the
// Template.
struct Built {
  Node* node;
  const nlohmann::json* desc;
  std::string where;
};

}  // namespace

// Stops at the first problem, depth first, and returns "" when there is none. BuildTree reads
// types and lists without checking them again, so it depends on this having passed. `where` grows
// on the way down, as in root/children[0]/components[1].
std::string Template::CheckNode(const nlohmann::json& n, const std::string& where) {
  if (!n.is_object()) return where + ": a node must be an object";
  static const char* strings[] = {"name", "tag"};
  for (const char* k : strings)
    if (n.contains(k) && !n[k].is_string()) return where + ": '" + k + "' must be a string";
  if (n.contains("active") && !n["active"].is_boolean()) return where + ": 'active' must be true or false";
  for (const char* k : {"position", "scale"})
    if (n.contains(k) && !IsVec(n[k])) return where + ": '" + k + "' must be [x, y] or [x, y, z]";
  if (n.contains("rotation") && !(n["rotation"].is_number() && FitsFloat(n["rotation"].get<double>())) &&
      !IsVec(n["rotation"]))
    return where + ": 'rotation' must be a number or [x, y, z]";
  if (n.contains("components")) {
    const auto& cs = n["components"];
    if (!cs.is_array()) return where + ": 'components' must be a list";
    for (size_t i = 0; i < cs.size(); ++i) {
      std::string w = where + "/components[" + std::to_string(i) + "]";
      if (!cs[i].is_object() || !cs[i].contains("type") || !cs[i]["type"].is_string())
        return w + ": a component needs a \"type\" string";
      if (!ComponentRegistry::Has(cs[i]["type"].get<std::string>()))
        return w + ": unknown component type '" + cs[i]["type"].get<std::string>() + "'";
    }
  }
  if (n.contains("children")) {
    const auto& ch = n["children"];
    if (!ch.is_array()) return where + ": 'children' must be a list";
    for (size_t i = 0; i < ch.size(); ++i) {
      std::string e = CheckNode(ch[i], where + "/children[" + std::to_string(i) + "]");
      if (!e.empty()) return e;
    }
  }
  return {};
}

// The presence of "roots" alone decides whether the JSON is treated as a scene or as a single
// node.
std::string Template::Validate() const {
  if (root.contains("roots")) {
    if (!root["roots"].is_array()) return file + ": 'roots' must be a list";
    for (size_t i = 0; i < root["roots"].size(); ++i) {
      std::string e = CheckNode(root["roots"][i], "roots[" + std::to_string(i) + "]");
      if (!e.empty()) return file + ": " + e;
    }
    return {};
  }
  std::string e = CheckNode(root, "root");
  return e.empty() ? e : file + ": " + e;
}

std::shared_ptr<Template> Template::FromText(const std::string& text, const std::string& file, std::string* error) {
  auto t = std::make_shared<Template>();
  t->file = file;
  std::string why;
  if (!ParseJson(text, t->root, why)) {
    if (error) *error = file + ": " + why;
    return nullptr;
  }
  std::string e = t->Validate();
  if (!e.empty()) {
    if (error) *error = e;
    return nullptr;
  }
  return t;
}

// Only successes are cached, so a failed path is read again on the next call. Callers asking for
// the same path share one Template.
std::shared_ptr<Template> Template::Load(const std::string& path, std::string* error) {
  auto it = Cache().find(path);
  if (it != Cache().end()) return it->second;
  std::string text;
  if (!Resources::LoadText(path, text)) {
    if (error) *error = Resources::FileFor(path) + ": template not found";
    return nullptr;
  }
  auto t = FromText(text, Resources::FileFor(path), error);
  if (t) Cache()[path] = t;
  return t;
}

void Template::ClearCache() {
  Cache().clear();
}

namespace {

// Creates nodes and components of one described subtree, without hooks.
std::shared_ptr<Node> BuildTree(const nlohmann::json& d, const std::string& where, std::vector<Built>& out,
                                std::vector<std::shared_ptr<Node>>& holder);

}  // namespace

// Friend access to Node's private constructor goes through this helper class scope.
struct TemplateBuilder {
  static std::shared_ptr<Node> NewNode() { return std::shared_ptr<Node>(new Node); }
};

namespace {

// Records a node before its children, so ReadAll visits parents first. `holder` takes a strong
// reference to every node, which keeps the raw pointers in `out` valid.
std::shared_ptr<Node> BuildTree(const nlohmann::json& d, const std::string& where, std::vector<Built>& out,
                                std::vector<std::shared_ptr<Node>>& holder) {
  auto n = TemplateBuilder::NewNode();
  holder.push_back(n);
  n->name = d.value("name", std::string("Node"));
  n->tag = d.value("tag", std::string());
  if (d.contains("position")) n->SetLocalPosition(ToVec(d["position"], {}));
  if (d.contains("scale")) n->SetLocalScale(ToVec(d["scale"], {1, 1, 1}));
  if (d.contains("rotation")) {
    // A plain number turns the node about z: 90 becomes (0, 0, 90).
    if (d["rotation"].is_number())
      n->SetLocalRotation({0, 0, d["rotation"].get<float>()});
    else
      n->SetLocalRotation(ToVec(d["rotation"], {}));
  }
  out.push_back({n.get(), &d, where});
  if (d.contains("components")) {
    // Attached in list order because ReadAll matches components to their JSON by index.
    for (auto& c : d["components"]) n->Attach(ComponentRegistry::Create(c["type"].get<std::string>()), false);
  }
  if (d.contains("children")) {
    const auto& ch = d["children"];
    for (size_t i = 0; i < ch.size(); ++i) {
      auto child = BuildTree(ch[i], where + "/children[" + std::to_string(i) + "]", out, holder);
      n->AdoptChild(child);
    }
  }
  return n;
}

// The component list is gathered in full before the first hook, so components that a hook creates
// are not added to this pass. A top that is inactive in the hierarchy is skipped.
void RunCreationHooks(const std::vector<Node*>& tops) {
  // Nothing a hook destroys is freed before the scope ends, so the list needs no strong references.
  World::BusyScope busy;
  std::vector<Component*> comps;
  for (Node* t : tops)
    if (t->ActiveInHierarchy()) t->CollectActiveComponents(comps);
  for (auto* c : comps) c->NotifyAwake();
  for (auto* c : comps) c->NotifyEnable();
}

// Needs the whole tree built, since a reference may point at a node that comes later. Reading goes
// on after a failure so that the count is complete: three messages give the first one plus " (and
// 2 more)".
bool ReadAll(std::vector<Built>& built, ReadContext& ctx, std::string* error) {
  for (auto& b : built) {
    // The temporary array makes this expression a copy, which lives for one pass of the loop. A
    // component must therefore not keep a reference to the JSON it gets in Read.
    const auto& cs = b.desc->contains("components") ? (*b.desc)["components"] : nlohmann::json::array();
    const auto& comps = b.node->Components();
    for (size_t i = 0; i < cs.size() && i < comps.size(); ++i) {
      ctx.where = b.where + "/components[" + std::to_string(i) + "] (" + cs[i]["type"].get<std::string>() + ")";
      comps[i]->Read(cs[i], ctx);
    }
  }
  if (ctx.Errors().empty()) return true;
  if (error) {
    *error = ctx.Errors().front();
    if (ctx.Errors().size() > 1) *error += " (and " + std::to_string(ctx.Errors().size() - 1) + " more)";
  }
  return false;
}

// Active flags are applied after reading so that Awake sees finished fields.
void ApplyActive(std::vector<Built>& built) {
  // Nodes without an "active" key keep the state they were built with.
  for (auto& b : built)
    if (b.desc->contains("active")) b.node->SetActiveQuiet((*b.desc)["active"].get<bool>());
}

}  // namespace

Node* Template::Instantiate(Node* parent, std::string* error) const {
  if (root.contains("roots")) {
    if (error) *error = file + ": a scene cannot be instantiated as a template";
    return nullptr;
  }
  World::BusyScope call;  // one engine call: what the creation hooks destroy is freed as it returns
  std::vector<Built> built;
  std::vector<std::shared_ptr<Node>> holder;
  // Checked before anything is built, so a refused parent costs no component creation.
  if (parent && (parent->IsDestroyed() || parent->Dying())) {
    std::string why = file + ": cannot instantiate under '" + parent->name + "', which is being destroyed";
    if (error)
      *error = why;
    else
      Log::Error("Template::Instantiate: " + why);
    return nullptr;
  }
  auto top = BuildTree(root, "root", built, holder);
  ApplyActive(built);
  ReadContext ctx(top.get(), file);
  if (!ReadAll(built, ctx, error)) return nullptr;  // never attached: freed with `holder`
  if (parent)
    parent->AdoptChild(top);
  else
    World::Get().AdoptRoot(top);
  // Runs after attaching, so the parent's state counts: under an inactive parent no hook runs
  // here.
  RunCreationHooks({top.get()});
  // The parent or the world owns the tree; the returned pointer does not keep it alive.
  return top.get();
}

std::string Template::DryRun() const {
  std::vector<Built> built;
  std::vector<std::shared_ptr<Node>> holder;
  std::string error;
  // A scene's references resolve against the world's roots, so scenes are checked for shape only.
  if (root.contains("roots")) return Validate();
  // Real components are created and their Read runs, but the tree is never attached and is freed
  // on return.
  auto top = BuildTree(root, "root", built, holder);
  ApplyActive(built);
  ReadContext ctx(top.get(), file);
  if (!ReadAll(built, ctx, &error)) return error;
  return {};
}

bool Template::LoadScene(const std::string& path, std::string* error) {
  std::string problem;
  if (LoadSceneOrExplain(path, problem)) return true;
  if (error)
    *error = problem;
  else
    Log::Error("Template::LoadScene: " + problem);
  return false;
}

bool Template::LoadSceneOrExplain(const std::string& path, std::string& error) {
  World::BusyScope call;  // one engine call: the old scene is freed as the load returns
  std::string text;
  if (!Resources::LoadText(path, text)) {
    error = Resources::FileFor(path) + ": scene not found";
    return false;
  }
  // Bypasses the template cache, so each load parses the file afresh. `t` must stay alive until
  // reading ends, as `built` points into its JSON.
  auto t = FromText(text, Resources::FileFor(path), &error);
  if (!t) return false;
  // FromText also accepts a single node, so a template file gets this far and is turned away here.
  if (!t->root.contains("roots")) {
    error = t->file + ": a scene needs a 'roots' list";
    return false;
  }
  // The new scene is built and read in full, detached, before the running one is touched:
  // a scene that fails to read leaves the running one as it was.
  std::vector<Built> built;
  std::vector<std::shared_ptr<Node>> holder;
  std::vector<std::shared_ptr<Node>> tops;
  const auto& rs = t->root["roots"];
  for (size_t i = 0; i < rs.size(); ++i)
    tops.push_back(BuildTree(rs[i], "roots[" + std::to_string(i) + "]", built, holder));
  ApplyActive(built);
  // References resolve as they will once loaded: the kept roots first, then the new ones.
  std::vector<Node*> resolveIn;
  for (auto& r : World::Get().Roots())
    if (r->KeptAcrossLoads() && !r->IsDestroyed()) resolveIn.push_back(r.get());
  for (auto& top : tops) resolveIn.push_back(top.get());
  ReadContext ctx(std::move(resolveIn), t->file);
  if (!ReadAll(built, ctx, &error)) return false;  // never attached: freed with `holder`
  World::Get().ClearScene();
  std::vector<Node*> added;
  // Every root joins the world before any hook runs, so Awake in the first root can already find
  // the last one.
  for (auto& top : tops) {
    World::Get().AdoptRoot(top);
    added.push_back(top.get());
  }
  RunCreationHooks(added);
  return true;
}

}  // namespace engine
