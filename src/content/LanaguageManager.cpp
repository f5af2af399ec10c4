/*
 * Loads the text table for the device's language and answers lookups by id. Start fixes the
 * language first, because both the remote address and the shipped path are built from it, then
 * reads the shipped table without waiting for the probe. The probe only settles remoteTableUrl and
 * the probing flag; the rows come from ReadTable alone. CheckShippedTables is separate from this
 * path and reads both tables afresh, under stricter rules than ReadTable.
 */
#include "content/LanaguageManager.h"

#include <map>

#include <nlohmann/json.hpp>

#include "content/DownloadEndpoints.h"
#include "platform/core/JsonText.h"
#include "platform/core/Resources.h"
#include "platform/device/Device.h"
#include "platform/log/Log.h"
#include "platform/net/HttpClient.h"

void LanaguageManager::Awake() {
  // A manager that wakes while another is registered leaves that one in place.
  if (!instance) instance = Self<LanaguageManager>();
}

void LanaguageManager::Start() {
  isReady = false;
  systemLanguage = engine::Device::SystemLanguage();
  WorkOutRemoteTable();
  std::string path = TableFor(systemLanguage);
  engine::Log::Info("testConfig == null , load local-----" + path);
  ReadTable(path);
}

std::string LanaguageManager::TableFor(const std::string& language) {
  return language == "ChineseSimplified" || language == "ChineseTraditional" ? chinesePath : englishPath;
}

void LanaguageManager::WorkOutRemoteTable() {
  std::string path = std::string(remoteFolder) + systemLanguage + ".json";
  if (DownloadEndpoints::ConfigHost().empty()) {
    remoteTableUrl.clear();
    engine::Log::Info("LanaguageManager: remote text table " + path + " not probed, no configuration host");
    return;
  }
  remoteTableUrl = DownloadEndpoints::ConfigUrl(path);
  // Set before the routine starts, since the routine clears it at its end; set afterwards, it
  // could stay true if the routine finished at once.
  probing = true;
  StartRoutine(ProbeRemoteTable());
}

engine::Task<> LanaguageManager::ProbeRemoteTable() {
  // On the download loop, within the connect limit: the frames go on meanwhile,
  // and nothing waits for the answer, which is only logged.
  int limitMs = engine::HttpOptions::Defaults().connectTimeoutMs;
  auto request = engine::HttpClient::Shared().Get(remoteTableUrl, engine::HttpOptions{limitMs, limitMs});
  if (!request->Done()) {
    // Named first: g++ 12 destroys a lambda written inside the co_await operand twice.
    auto answered = engine::Until([request] { return request->Done(); });
    co_await answered;
  }
  if (!request->Response().Ok()) {
    engine::Log::Info("LanaguageManager: " + remoteTableUrl + " unreachable");
    // The fallback address is only recorded; no second request checks that it answers.
    remoteTableUrl = DownloadEndpoints::ConfigUrl(std::string(remoteFolder) + remoteFallback);
  }
  probing = false;
  engine::Log::Info("LanaguageManager: remote text table " + remoteTableUrl + " (the shipped table is read)");
}

void LanaguageManager::ReadTable(const std::string& path) {
  std::string file = engine::Resources::FileFor(path);
  std::string text;
  if (!engine::Resources::LoadText(path, text)) {
    engine::Log::Error("LanaguageManager: " + file + ": text table not found");
    return;
  }
  std::string error;
  auto rows = LocalizedItemData::ParseList(text, file, error);
  if (!rows) {
    engine::Log::Error("LanaguageManager: " + error);
    return;
  }
  _listCount = static_cast<int>(rows->size());
  localizedText.insert(localizedText.end(), rows->begin(), rows->end());
  tablePath = path;
  // Reached only after the rows are in. Both failures above return with isReady still false and no
  // rows added.
  isReady = true;
  engine::Log::Info("LanaguageManager :  localizedText load finished !");
}

// Searches linearly from the back. The result refers to a stored row or to missingTextString, so
// it must not be kept across a change to either.
const std::string& LanaguageManager::GetLocalizedValue(const std::string& key) const {
  // The last row of an id wins.
  for (auto it = localizedText.rbegin(); it != localizedText.rend(); ++it)
    if (it->id == key) return it->content;
  return missingTextString;
}

namespace {

// Checks one shipped table; fills ids with each id and its row.
std::string CheckTable(const std::string& path, std::map<std::string, size_t>& ids) {
  std::string file = engine::Resources::FileFor(path);
  std::string text;
  if (!engine::Resources::LoadText(path, text)) return file + ": text table not found";
  nlohmann::json j;
  std::string why;
  if (!engine::ParseJson(text, j, why)) return file + ": " + why;
  if (!j.is_array()) return file + ": needs a list of texts";
  for (size_t i = 0; i < j.size(); ++i) {
    const auto& r = j[i];
    std::string where = file + ": row " + std::to_string(i) + ": ";
    if (!r.is_object()) return where + "a row must be an object";
    // The contains test has to come first: r is const, and operator[] on a const object requires
    // the key to exist.
    if (!r.contains("id") || !r["id"].is_string() || r["id"].get<std::string>().empty())
      return where + "'id' must be a non-empty string";
    if (!r.contains("content") || !r["content"].is_string()) return where + "'content' must be a string";
    // emplace keeps the earlier entry when the id is already there, so at->second is the first row
    // that used it. Repeats are refused here, although GetLocalizedValue would accept them and
    // take the last.
    auto [at, fresh] = ids.emplace(r["id"].get<std::string>(), i);
    if (!fresh)
      return where + "a second row for id " + at->first + " (first at row " + std::to_string(at->second) + ")";
  }
  return {};
}

// Every id of one table must have a row in the other.
std::string CheckSameIds(const std::map<std::string, size_t>& from, const std::string& fromPath,
                         const std::map<std::string, size_t>& to, const std::string& toPath) {
  for (const auto& [id, row] : from)
    if (!to.count(id))
      return engine::Resources::FileFor(toPath) + ": no row for id " + id + " (row " + std::to_string(row) + " of " +
             engine::Resources::FileFor(fromPath) + ")";
  return {};
}

}  // namespace

// Each table is checked alone first, so both id maps are complete before they are compared. The
// comparison runs both ways because one pass finds only ids missing from its second table: with
// Chinese {a} and English {a, b}, the first pass succeeds and the second reports b.
std::string LanaguageManager::CheckShippedTables() {
  std::map<std::string, size_t> chinese, english;
  if (auto e = CheckTable(chinesePath, chinese); !e.empty()) return e;
  if (auto e = CheckTable(englishPath, english); !e.empty()) return e;
  if (auto e = CheckSameIds(chinese, chinesePath, english, englishPath); !e.empty()) return e;
  return CheckSameIds(english, englishPath, chinese, chinesePath);
}
