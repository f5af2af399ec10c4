#pragma once
// Templates (prefabs) and scenes: JSON node trees whose components are created
// by registered type name and read their own fields.
//
// A node is {"name", "tag", "active", "position", "rotation", "scale",
// "components": [{"type": "...", ...fields}], "children": [...]}; a scene file
// is {"roots": [node, ...]}. Instantiating creates the whole tree, lets every
// component read its fields (references are paths inside the tree), then runs
// Awake for every component before OnEnable for any.
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/Node.h"

namespace engine {

/// A loaded template, ready to instantiate any number of times.
class Template {
 public:
  /// Loads (and caches) a template by resource path; nullptr with a message naming the file when it is bad.
  static std::shared_ptr<Template> Load(const std::string& path, std::string* error = nullptr);
  /// Builds a template from JSON text; `file` names it in messages.
  static std::shared_ptr<Template> FromText(const std::string& text, const std::string& file, std::string* error);
  /// Drops cached templates (tests).
  static void ClearCache();

  /// Creates the tree under parent (nullptr: a root). nullptr, with the reason, when a field is bad or
  /// the parent is being destroyed.
  Node* Instantiate(Node* parent = nullptr, std::string* error = nullptr) const;
  /// The file the template came from.
  const std::string& File() const { return file; }
  /// Checks every node and component type; the first problem, or "" when the tree is sound.
  std::string Validate() const;
  /// Builds the tree and reads every field without running any hook, then drops it;
  /// the first problem, or "" when the template would instantiate.
  std::string DryRun() const;

  /// Replaces the scene (nodes kept across loads stay) with the scene file at path. The new
  /// scene is read in full first: when it is bad the running scene stays, and the one-line
  /// reason goes to `error` (or, without one, to the log).
  static bool LoadScene(const std::string& path, std::string* error = nullptr);

 private:
  static bool LoadSceneOrExplain(const std::string& path, std::string& error);
  static std::string CheckNode(const nlohmann::json& n, const std::string& where);
  nlohmann::json root;
  std::string file;
};

}  // namespace engine
