/*
 * Reads the shop tables from JSON text and checks them before handing them on. Field-mapped files
 * go through ReadObject, which sorts failures into those that stop the whole read and those that
 * skip one file; the row sheets and the shop defaults go through GenericJsonReader. Results are
 * built in locals and given out at the end, so an early return leaves the caller's tables as they
 * were. ParseShopDefaults takes a text instead of a path, which lets a downloaded copy and the
 * shipped one pass the same checks.
 */
#include "content/ShopTables.h"

#include <set>

#include "content/ClerkSpineAimInfoJson.h"
#include "content/FieldJsonReader.h"
#include "content/FurnitureData.h"
#include "content/FurnitureJson.h"
#include "platform/core/Resources.h"

namespace {

using Json = FieldJsonReader::Json;
using Outcome = FieldJsonReader::ParseOutcome;

std::string Quote(const std::string& s) {
  return "\"" + s + "\"";
}

// Reads one field-mapped object from a shipped file. Missing and malformed files and type
// errors fill `stop`; a text holding no object fills `skip`. True only for a complete object.
template <class T>
bool ReadObject(const std::string& path, T& out, std::string& stop, std::string& skip) {
  std::string text;
  if (!ShopTables::LoadShipped(path, text, stop)) return false;
  Json doc;
  std::string why;
  switch (FieldJsonReader::Parse(text, doc, why)) {
    case Outcome::Malformed:
      stop = ShopTables::FileName(path) + ": " + why;
      return false;
    case Outcome::NotAnObject:
      skip = ShopTables::FileName(path) + ": " + why;
      return false;
    case Outcome::Object:
      break;
  }
  FieldJsonReader reader;
  // Mapping errors are looked at only after T::Read has run over out, so out is to be used only
  // after a true return.
  T::Read(reader, doc, out);
  if (!reader.Ok()) {
    stop = ShopTables::FileName(path) + ": " + reader.Error();
    return false;
  }
  return true;
}

}  // namespace

std::string ShopTables::FileName(const std::string& path) {
  // The dot is searched for after the last slash, so a dot in a folder name does not count as an
  // extension: "a.b/c" becomes "a.b/c.json". Without a slash, npos + 1 wraps to 0 and the whole
  // name is searched.
  return path.find('.', path.find_last_of('/') + 1) == std::string::npos ? path + ".json" : path;
}

bool ShopTables::LoadShipped(const std::string& path, std::string& text, std::string& error) {
  if (engine::Resources::LoadText(path, text)) return true;
  error = FileName(path) + ": not found";
  return false;
}

bool ShopTables::ReadFurniture(FurnitureTables& out, std::string& stop, std::vector<std::string>& skipped) {
  FurnitureTables tables;
  FurnitureJson index;
  std::string skip;
  if (!ReadObject(FurnitureConfigPath, index, stop, skip)) {
    // A false with an empty stop is the skip case. This works only if the caller passes stop in
    // empty.
    if (!stop.empty()) return false;
    skipped.push_back(skip);
    out = std::move(tables);
    return true;
  }
  for (const std::string& name : index.FurnitureList) {
    // Listed before the sheet is read, because MarketMgr also finds the layouts by these names: a
    // skipped sheet still gets its layout loaded.
    tables.furnitureList.push_back(name);
    const std::string path = FurnitureJsonFolder + name;
    FurnitureData sheet;
    skip.clear();
    if (!ReadObject(path, sheet, stop, skip)) {
      if (!stop.empty()) return false;
      skipped.push_back(skip);
      continue;
    }
    // Sheets are keyed by their own ShopEnum and not by their name in the index, so two
    // differently named sheets can claim one kind. The stored file name lets the message name
    // both.
    if (auto it = tables.sheetOfKind.find(sheet.ShopEnum); it != tables.sheetOfKind.end()) {
      stop = FileName(path) + ": ShopEnum " + Quote(sheet.ShopEnum) + " is already the kind of " + it->second;
      return false;
    }
    tables.sheetOfKind[sheet.ShopEnum] = FileName(path);
    for (size_t i = 0; i < sheet.ShopFurniture.size(); ++i) {
      const FurnitureModel& item = sheet.ShopFurniture[i];
      // emplace reports false for a key that is already there. The dictionary spans the sheets
      // read so far, so an id is refused whether it repeats within this sheet or comes from an
      // earlier one.
      if (!tables.furnitureListDic.emplace(item.FurnitureID, item.Furniture).second) {
        stop = FileName(path) + ": ShopFurniture[" + std::to_string(i) + "]: FurnitureID " + Quote(item.FurnitureID) +
               " is listed twice";
        return false;
      }
    }
    // Moved only after the loop above, which still reads the items by reference.
    tables.furnitureModelListDic[sheet.ShopEnum] = std::move(sheet.ShopFurniture);
  }
  tables.smallShops = std::move(index.SmallShops);
  tables.bigShops = std::move(index.BigShops);
  out = std::move(tables);
  return true;
}

std::optional<std::vector<ShopDefaultRow>> ShopTables::ParseShopDefaults(std::string_view text, std::string& error) {
  GenericJsonTable table = GenericJsonReader::Read(text);
  if (!table.Ok()) {
    error = table.error;
    return std::nullopt;
  }
  if (table.rows.empty()) {
    error = "the list is empty";
    return std::nullopt;
  }
  std::vector<ShopDefaultRow> rows;
  std::set<ShopsTypeEnum> seen;
  for (size_t i = 0; i < table.rows.size(); ++i) {
    const GenericJsonRow& row = table.rows[i];
    const std::string at = "[" + std::to_string(i) + "]: ";
    ShopDefaultRow out;
    auto kind = ParseShopsTypeEnum(RowText(row, "shopType"));
    if (!kind) {
      error = at + "\"shopType\" " + (RowHas(row, "shopType") ? Quote(RowText(row, "shopType")) : "missing") +
              " is not a shop kind";
      return std::nullopt;
    }
    if (*kind == ShopsTypeEnum::None) {
      error = at + "\"shopType\" \"None\" is no shop a plot can hold";
      return std::nullopt;
    }
    out.shopType = *kind;
    struct Field {
      const char* key;
      int* value;
    };
    // Ties each key to the member it fills, so the four fields share one check and one message.
    // The first field that fails ends the read.
    for (Field f :
         {Field{"buyShopCostMoney", &out.buyShopCostMoney}, Field{"shopDefaultMoney", &out.shopDefaultMoney},
          Field{"startBusinessTime", &out.startBusinessTime}, Field{"endBusinessTime", &out.endBusinessTime}}) {
      auto v = RowInt(row, f.key);
      if (!v) {
        error = at + Quote(f.key) +
                (RowHas(row, f.key) ? " " + Quote(RowText(row, f.key)) + " is not an integer" : " is missing");
        return std::nullopt;
      }
      *f.value = *v;
    }
    // A repeat has to stop here: the code that fills ShopDefaultConfigDic adds one entry per row
    // and has no check of its own for duplicates.
    if (!seen.insert(out.shopType).second) {
      error = at + ToString(out.shopType) + " is listed twice";
      return std::nullopt;
    }
    if (out.buyShopCostMoney < 0) {
      error = at + "\"buyShopCostMoney\" " + std::to_string(out.buyShopCostMoney) + " is negative";
      return std::nullopt;
    }
    // The game clock announces the hours 1 to 24 (midnight as 24, never 0): a shop opening at 0
    // would never open, and one opening at 24 could not close after it.
    if (out.startBusinessTime < 1 || out.startBusinessTime > 23) {
      error = at + "\"startBusinessTime\" " + std::to_string(out.startBusinessTime) +
              " is not an hour the clock announces (1 to 23)";
      return std::nullopt;
    }
    if (out.endBusinessTime < 0 || out.endBusinessTime > 24) {
      error = at + "\"endBusinessTime\" " + std::to_string(out.endBusinessTime) + " is not an hour from 0 to 24";
      return std::nullopt;
    }
    // Equal hours fail too, so 9 to 9 is refused just like 9 to 8, and 23 to 24 is the latest pair
    // that passes. As the opening hour is at least 1, a closing hour of 0 passes the range check
    // above but ends here.
    if (out.endBusinessTime <= out.startBusinessTime) {
      error = at + "closing hour " + std::to_string(out.endBusinessTime) + " is not after opening hour " +
              std::to_string(out.startBusinessTime);
      return std::nullopt;
    }
    rows.push_back(out);
  }
  return rows;
}

std::string ShopTables::CheckShopDefaultsCover(const std::vector<ShopDefaultRow>& rows,
                                               const std::vector<std::string>& offered) {
  std::set<std::string> have;
  // Kinds are compared by name, so an offered name that is no shop kind at all is reported as a
  // missing row as well. Rows for kinds that no plot offers do no harm.
  for (const ShopDefaultRow& r : rows) have.insert(ToString(r.shopType));
  for (const std::string& kind : offered)
    if (!have.count(kind)) return "no row for " + kind + ", a kind a plot can offer";
  return {};
}

std::optional<std::vector<GenericJsonRow>> ShopTables::ReadGenericSheet(const std::string& path, std::string& error) {
  std::string text;
  if (!LoadShipped(path, text, error)) return std::nullopt;
  GenericJsonTable table = GenericJsonReader::Read(text);
  if (!table.Ok()) {
    error = FileName(path) + ": " + table.error;
    return std::nullopt;
  }
  return std::move(table.rows);
}

std::optional<std::vector<std::string>> ShopTables::ReadAnimList(std::string& error) {
  ClerkSpineAimInfoJson list;
  std::string skip;
  if (!ReadObject(AnimListPath, list, error, skip)) {
    // ReadObject treats a text without an object as a skip, but there is no list to go on with
    // here, so the skip reason becomes the error. The test relies on error coming in empty.
    if (error.empty()) error = skip;
    return std::nullopt;
  }
  return std::move(list.ClerkSpineAimInfoList);
}
