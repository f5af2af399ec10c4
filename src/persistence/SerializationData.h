#pragma once
// A name-to-node table that survives the engine's serialisation: the working
// table is written out as a list of entries before saving and rebuilt from
// them after loading.
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Node.h"

namespace Brisk::Jason {

/// One serialised entry.
struct KeyValue {
  std::string name;
  engine::Handle<engine::Node> target;
};

/// Component holding a name → object table.
class SerializationData : public engine::Component {
 public:
  /// The serialised form.
  std::vector<KeyValue> listData;
  /// The working table, in insertion order.
  std::vector<std::pair<std::string, engine::Handle<engine::Node>>>& dict() { return _dict; }

  /// Writes the table into listData, one entry per pair, in order.
  void OnBeforeSerialize();
  /// Rebuilds the table from listData; a repeated name is stored as name(n) with no object.
  void OnAfterDeserialize();
  /// Reads listData from a template: "listData": [{"name": "...", "target": "path"}].
  void Read(const nlohmann::json& fields, engine::ReadContext& ctx) override;

 protected:
  void Awake() override { OnAfterDeserialize(); }

 private:
  std::vector<std::pair<std::string, engine::Handle<engine::Node>>> _dict;
};

}  // namespace Brisk::Jason
