#pragma once
// A child path ("A/B/C") below a node, split once so that following it every
// frame costs only the name comparisons: at each step the first live child with
// that part's name, exactly as Node::Find takes it. No node is remembered, so a
// node destroyed, replaced, renamed or moved is simply not (or newly) found the
// next time; remembering the node would not be cheaper, since checking that
// it is still the one Find would take means comparing the same names.
#include <cstddef>
#include <string>
#include <vector>

namespace engine {

class Node;

/// A path below a node, split into its parts.
class ChildPath {
 public:
  /// A path as Node::Find reads it (empty: the start node itself).
  explicit ChildPath(std::string path = {});

  /// The node the path leads to from start, as start->Find(path) answers; nullptr when absent.
  Node* Resolve(const Node* start) const;
  /// The path as given.
  const std::string& Path() const { return path; }

 private:
  struct Part {
    size_t begin = 0, size = 0;  // a piece of path
  };
  std::string path;
  std::vector<Part> parts;  // split as Find splits it
};

}  // namespace engine
