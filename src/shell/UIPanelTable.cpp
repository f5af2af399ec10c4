/*
 * Turns the panel table's JSON text into a map from panel type to template path, all or nothing:
 * the first bad row ends the parse with nullopt and a message in error. LoadShipped fetches the
 * text and hands it to Parse with the file name, which starts each message.
 */
#include "shell/UIPanelTable.h"

#include <nlohmann/json.hpp>

#include "platform/core/JsonText.h"
#include "platform/core/Resources.h"

std::optional<std::map<UIPanelType, std::string>> UIPanelTable::Parse(const std::string& text, const std::string& file,
                                                                      std::string& error) {
  nlohmann::json j;
  std::string why;
  // The comma operator stores the message first and then yields nullopt as the returned value.
  if (!engine::ParseJson(text, j, why)) return error = file + ": " + why, std::nullopt;
  if (!j.is_object() || !j.contains("infoList") || !j["infoList"].is_array())
    return error = file + ": needs an object with an 'infoList' list", std::nullopt;
  std::map<UIPanelType, std::string> paths;
  const auto& rows = j["infoList"];
  for (size_t i = 0; i < rows.size(); ++i) {
    // Rows count from 0, so a fault in the second entry is reported as row 1.
    std::string where = file + ": infoList row " + std::to_string(i) + ": ";
    const auto& r = rows[i];
    if (!r.is_object()) return error = where + "a row must be an object", std::nullopt;
    if (!r.contains("panelTypeString") || !r["panelTypeString"].is_string())
      return error = where + "'panelTypeString' must be a string", std::nullopt;
    if (!r.contains("path") || !r["path"].is_string() || r["path"].get<std::string>().empty())
      return error = where + "'path' must be a template path", std::nullopt;
    UIPanelInfo info;
    info.panelTypeString = r["panelTypeString"].get<std::string>();
    info.path = r["path"].get<std::string>();
    auto type = ParseUIPanelType(info.panelTypeString);
    if (!type) return error = where + "'" + info.panelTypeString + "' is not a panel type", std::nullopt;
    info.panelType = *type;
    // Tested before storing, since the assignment below would silently replace the first row's
    // path.
    if (paths.count(info.panelType)) return error = where + "a second row for " + info.panelTypeString, std::nullopt;
    paths[info.panelType] = info.path;
  }
  // An empty list gives an empty map, which still counts as success.
  return paths;
}

std::optional<std::map<UIPanelType, std::string>> UIPanelTable::LoadShipped(std::string& error) {
  std::string text;
  std::string file = engine::Resources::FileFor("UIPanelType");
  if (!engine::Resources::LoadText("UIPanelType", text)) return error = file + ": panel table not found", std::nullopt;
  return Parse(text, file, error);
}
