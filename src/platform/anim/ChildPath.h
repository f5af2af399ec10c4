#pragma once
// A child path ("A/B/C") below a node, resolved once and re-checked on every use
// instead of searched again. The check walks up from the node found last time:
// each node on the way must still be alive, carry its part of the path, sit under
// the next one up and be the first live child of that name there (as Node::Find
// takes it), ending at the node the path starts from. Anything else (the node
// destroyed, replaced, renamed, moved, or a same-named sibling put before it)
// fails the check and the path is searched again, so Resolve always answers what
// Find would.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Node;

/// A path below a node with the last node it led to.
class ChildPath {
 public:
  /// A path as Node::Find reads it (empty: the start node itself).
  explicit ChildPath(std::string path = {});
  ChildPath(const ChildPath& other);
  ChildPath& operator=(const ChildPath& other);

  /// The node the path leads to from start, as start->Find(path) answers; nullptr when absent.
  Node* Resolve(const Node* start);
  /// The path as given.
  const std::string& Path() const { return path; }

 private:
  void Split();
  bool StillLeadsTo(const Node* start, const Node* n) const;

  std::string path;
  std::vector<std::string_view> parts;  // into path, split as Find splits it
  Node* last = nullptr;                 // the node found last time, if any
  std::weak_ptr<Node> lastAlive;        // whether that node still exists
};

}  // namespace engine
