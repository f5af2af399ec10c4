#pragma once
// What a component sees while it reads its fields from a template: the
// template's own nodes by path, and a place to report what is wrong.
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/Math.h"
#include "platform/core/Node.h"

namespace engine {

/// Field-reading helper handed to Component::Read.
class ReadContext {
 public:
  ReadContext(Node* root, std::string file) : root(root), file(std::move(file)) {}
  /// For a scene: paths start at one of these roots (the first that has the path wins).
  ReadContext(std::vector<Node*> sceneRoots, std::string file)
      : root(nullptr), sceneRoots(std::move(sceneRoots)), useSceneRoots(true), file(std::move(file)) {}

  /// Node by path relative to the template root ("" or "." is the root itself); nullptr when absent.
  Node* NodeAt(std::string_view path) const;
  /// Component of type T on the node at path, nullptr when absent.
  template <class T>
  T* ComponentAt(std::string_view path) const {
    Node* n = NodeAt(path);
    return n ? n->GetComponent<T>() : nullptr;
  }
  /// Records a problem with the template; loading then fails with every message.
  void Fail(const std::string& where, const std::string& what);
  /// Messages recorded by Fail.
  const std::vector<std::string>& Errors() const { return errors; }
  /// The template file being read.
  const std::string& File() const { return file; }
  /// Where in the file the current component sits (for messages).
  std::string where;

  // Typed field readers: each leaves `out` alone when the key is absent and
  // records a failure when the key has the wrong type.
  void Get(const nlohmann::json& j, const char* key, float& out);
  void Get(const nlohmann::json& j, const char* key, int& out);
  void Get(const nlohmann::json& j, const char* key, bool& out);
  void Get(const nlohmann::json& j, const char* key, std::string& out);
  void Get(const nlohmann::json& j, const char* key, Vec2& out);
  void Get(const nlohmann::json& j, const char* key, Vec3& out);
  void Get(const nlohmann::json& j, const char* key, Color& out);
  void Get(const nlohmann::json& j, const char* key, std::vector<std::string>& out);
  /// Reads a node reference given as a path relative to the template root.
  void GetNode(const nlohmann::json& j, const char* key, Handle<Node>& out);
  /// Reads a list of node references.
  void GetNodes(const nlohmann::json& j, const char* key, std::vector<Handle<Node>>& out);

 private:
  Node* root;
  std::vector<Node*> sceneRoots;
  bool useSceneRoots = false;
  std::string file;
  std::vector<std::string> errors;
};

}  // namespace engine
