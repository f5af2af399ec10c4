// The JSON tables, each reader on the same bytes: the generic reader and the
// rows built from it, the field-mapping reader and the sheets built on it, and
// the text, sound and panel tables.
#include "FuzzTargets.h"
#include "content/AudioData.h"
#include "content/CDKeyItemData.h"
#include "content/ClerkSpineAimInfoJson.h"
#include "content/CustomerSpine.h"
#include "content/FieldJsonReader.h"
#include "content/FurnitureData.h"
#include "content/FurnitureJson.h"
#include "content/GenericJsonReader.h"
#include "content/LocalizedItemData.h"
#include "content/SpineAnimationData.h"
#include "shell/UIPanelTable.h"

namespace fuzz {
namespace {

// A field-mapped sheet either reads whole or names the first bad key.
template <class T>
void ReadSheet(const FieldJsonReader::Json& doc) {
  FieldJsonReader reader;
  T out;
  T::Read(reader, doc, out);
  FUZZ_CHECK(reader.Ok() == reader.Error().empty());
}

}  // namespace

int JsonTable(const uint8_t* data, size_t size) {
  Quiet();
  const std::string text = Text(data, size);

  GenericJsonTable table = GenericJsonReader::Read(text);
  if (table.Ok()) {
    FUZZ_CHECK(table.error.empty());
    for (const auto& row : table.rows) {
      (void)CDKeyItemData::FromRow(row);
      (void)SpineAnimationData::FromRow(row);
      (void)CustomerSpine::FromRow(row);
    }
  } else {
    // Nothing half-read is handed out, and the refusal says why.
    FUZZ_CHECK(table.rows.empty());
    FUZZ_CHECK(!table.error.empty());
  }

  std::string error;
  FieldJsonReader::Json doc;
  if (FieldJsonReader::Parse(text, doc, error) == FieldJsonReader::ParseOutcome::Object) {
    FUZZ_CHECK(doc.is_object());
    ReadSheet<FurnitureData>(doc);
    ReadSheet<FurnitureJson>(doc);
    ReadSheet<ClerkSpineAimInfoJson>(doc);
  } else {
    FUZZ_CHECK(!error.empty());
  }

  error.clear();
  if (!LocalizedItemData::ParseList(text, "Lanaguage/English.json", error))
    FUZZ_CHECK(StartsWith(error, "Lanaguage/English.json: "));
  error.clear();
  if (!AudioData::ParseList(text, "Config/audioData.json", error))
    FUZZ_CHECK(StartsWith(error, "Config/audioData.json: "));
  error.clear();
  if (auto panels = UIPanelTable::Parse(text, "UIPanelType.json", error)) {
    for (const auto& [type, path] : *panels) FUZZ_CHECK(!path.empty());
  } else {
    FUZZ_CHECK(StartsWith(error, "UIPanelType.json: "));
  }
  return 0;
}

}  // namespace fuzz

FUZZ_ENTRY(JsonTable)
