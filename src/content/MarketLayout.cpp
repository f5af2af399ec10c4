/*
 * Turns the text of a layout into SkinsItem records: the text is parsed, the folder and the
 * default skin are located, and each attachment of each slot becomes one item. The items collect
 * in a local list, and the caller's folder and list are touched only after the last attachment has
 * passed, so an early return leaves both as they were. Error messages grow from the inside out:
 * ReadNumber names the key and the value, and the loop puts the slot and attachment path in front.
 */
#include "content/MarketLayout.h"

#include <nlohmann/json.hpp>

#include "content/GenericJsonReader.h"
#include "platform/core/JsonText.h"

namespace {

using Json = nlohmann::ordered_json;

// Reads an optional number of an attachment: absent gives 0, anything that is not a number's text fails.
bool ReadNumber(const Json& attachment, const char* key, float& out, std::string& error) {
  auto it = attachment.find(key);
  if (it == attachment.end()) {
    out = 0;
    return true;
  }
  auto value = GenericJsonReader::ParseFloat(GenericJsonReader::ValueText(*it));
  if (!value) {
    error = std::string("\"") + key + "\" " + it->dump() + " is not a number";
    return false;
  }
  out = *value;
  return true;
}

}  // namespace

std::string MarketLayout::PathFor(const std::string& name) {
  return "Config/FurniturePostion/" + name + "/PostionConfig";
}

bool MarketLayout::Read(std::string_view text, std::string& imagePath, std::vector<std::shared_ptr<SkinsItem>>& items,
                        std::string& error) {
  // The ordered document keeps the slots in file order. nlohmann's default object sorts its keys,
  // which would change the layers worked out below.
  Json doc;
  // Syntax errors, numbers out of range and too deep nesting all end here, with the parser's place.
  if (!engine::ParseJson(text, doc, error)) return false;
  if (!doc.is_object() || !doc.contains("skeleton") || !doc["skeleton"].is_object()) {
    error = "no \"skeleton\" object";
    return false;
  }
  std::string folder = imagePath;
  if (auto it = doc["skeleton"].find("images"); it != doc["skeleton"].end()) folder = GenericJsonReader::ValueText(*it);
  // Points into doc, so it holds only while doc is alive and unchanged. It stays null when either
  // level is absent or is not an object, and both cases share one error.
  const Json* slots = nullptr;
  if (auto skins = doc.find("skins"); skins != doc.end() && skins->is_object())
    if (auto def = skins->find("default"); def != skins->end() && def->is_object()) slots = &*def;
  if (!slots) {
    error = "no \"skins\" -> \"default\" object";
    return false;
  }

  std::vector<std::shared_ptr<SkinsItem>> read;
  const int n = static_cast<int>(slots->size());
  int i = 0;
  for (const auto& [slotName, attachments] : slots->items()) {
    const std::string where = "skins.default." + slotName;
    if (!attachments.is_object()) {
      error = where + " is not an object";
      return false;
    }
    for (const auto& [attachmentName, attachment] : attachments.items()) {
      const std::string at = where + "." + attachmentName;
      if (!attachment.is_object()) {
        error = at + " is not an object";
        return false;
      }
      auto item = std::make_shared<SkinsItem>();
      item->skinName = slotName;
      item->imagePath = folder;
      std::string why;
      if (!ReadNumber(attachment, "x", item->pos_x, why) || !ReadNumber(attachment, "y", item->pos_y, why) ||
          !ReadNumber(attachment, "width", item->width, why) || !ReadNumber(attachment, "height", item->height, why)) {
        error = at + ": " + why;
        return false;
      }
      if (auto flag = attachment.find("canClick"); flag != attachment.end()) {
        auto value = GenericJsonReader::ParseBool(GenericJsonReader::ValueText(*flag));
        if (!value) {
          error = at + ": \"canClick\" " + flag->dump() + " is not a boolean";
          return false;
        }
        item->canClick = *value;
        // Records that the flag was present, whatever it says: "canClick": false still gives
        // isDefault true.
        item->isDefault = true;
      }
      // Three slots get the layers 10, 9 and 8. Attachments of one slot share a layer because i
      // moves on per slot, and a slot without attachments still uses up its number.
      item->orderLayer = n + 7 - i;
      item->localPostion = engine::Vec3(item->pos_x, item->pos_y, 0);
      read.push_back(std::move(item));
    }
    ++i;
  }
  imagePath = std::move(folder);
  items.insert(items.end(), read.begin(), read.end());
  return true;
}
