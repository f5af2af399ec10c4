/*
 * Keeps a process-wide table of shared materials, so everyone asking for one name gets the same
 * colour object. The table holds a strong reference, so a named material outlives its users until
 * ClearNames.
 */
#include "platform/render/Material.h"

#include <unordered_map>

#include "platform/log/Log.h"

namespace engine {

namespace {
std::unordered_map<std::string, std::shared_ptr<Material>>& Names() {
  static std::unordered_map<std::string, std::shared_ptr<Material>> names;
  return names;
}
}  // namespace

std::shared_ptr<Material> Material::Named(const std::string& name) {
  if (name.empty()) {
    Log::Error("Material::Named: a material needs a name");
    return nullptr;
  }
  auto& names = Names();
  auto it = names.find(name);
  if (it != names.end()) return it->second;
  auto m = std::make_shared<Material>(name);
  names.emplace(name, m);
  return m;
}

// Unlike Named, this adds nothing to the table, so it can test whether a name is in use.
std::shared_ptr<Material> Material::Find(const std::string& name) {
  auto& names = Names();
  auto it = names.find(name);
  return it == names.end() ? nullptr : it->second;
}

void Material::ClearNames() {
  // Marked destroyed so that tweens belonging to them end instead of writing on.
  for (auto& [name, m] : Names()) m->destroyed = true;
  // From here Named makes a new white material for an old name, separate from the one sprites may
  // still hold.
  Names().clear();
}

}  // namespace engine
