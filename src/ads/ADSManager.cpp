#include "ads/ADSManager.h"

#include <charconv>
#include <climits>
#include <ctime>
#include <optional>

#include <nlohmann/json.hpp>

#include "game/DevKeys.h"
#include "people/HttpDate.h"
#include "people/SAUtil.h"
#include "persistence/PlayerPrefsKeys.h"
#include "platform/core/JsonText.h"
#include "platform/device/Device.h"
#include "platform/input/Input.h"
#include "platform/log/Log.h"
#include "platform/store/Files.h"
#include "platform/store/Paths.h"
#include "platform/store/PrefStore.h"

namespace {

constexpr const char* kRecordFile = "CurDayADSPlay.json";

// A whole decimal integer in int range, with an optional sign.
std::optional<int> ParseInt(std::string_view s) {
  if (!s.empty() && s.front() == '+') s.remove_prefix(1);
  int v = 0;
  auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  if (s.empty() || ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
  return v;
}

// An integer held as a JSON number or as text.
std::optional<int> ReadInt(const nlohmann::json& j) {
  if (j.is_number_unsigned()) {
    auto u = j.get<unsigned long long>();
    if (u > static_cast<unsigned long long>(INT_MAX)) return std::nullopt;
    return static_cast<int>(u);
  }
  if (j.is_number_integer()) {
    auto v = j.get<long long>();
    if (v < INT_MIN || v > INT_MAX) return std::nullopt;
    return static_cast<int>(v);
  }
  if (j.is_string()) return ParseInt(j.get_ref<const std::string&>());
  return std::nullopt;
}

// A status by its name or its number (as a JSON number or text).
std::optional<VideoPlayingStatus> ReadStatus(const nlohmann::json& j) {
  if (j.is_string())
    if (auto byName = ParseVideoPlayingStatus(j.get_ref<const std::string&>())) return byName;
  auto n = ReadInt(j);
  if (n && *n >= 0 && *n <= static_cast<int>(VideoPlayingStatus::ReceiveAward))
    return static_cast<VideoPlayingStatus>(*n);
  return std::nullopt;
}

}  // namespace

std::string ADSManager::RecordFilePath() {
  return engine::Files::Join(engine::Paths::PersistentDataPath(), kRecordFile);
}

std::string ADSManager::Today() {
  return HttpDate::LocalDay(SAUtil::GetNetDateTime());
}

void ADSManager::Init() {
  engine::Log::Info("ADSManager  data Init");
  // Loaded afresh: from here until the clock answers, a granted viewing is one the day does not know yet.
  videoAttributeDatas.clear();
  dayKnown = false;
  // The clock server is asked on the download loop, so the frame never waits
  // for it; without a server the day is decided before Init returns.
  StartRoutine(DecideDay());
}

engine::Task<> ADSManager::DecideDay() {
  std::time_t now = co_await SAUtil::FetchNetDateTime();
  StartDay(HttpDate::LocalDay(now));
}

void ADSManager::StartDay(const std::string& today) {
  // Viewings granted while the clock was still asked belong to the day it names: they join its records.
  std::vector<VideoAttributeData> early = std::move(videoAttributeDatas);
  videoAttributeDatas.clear();
  LoadDay(today);
  dayKnown = true;
  if (early.empty()) return;
  for (const VideoAttributeData& e : early) {
    if (static_cast<int>(videoAttributeDatas.size()) >= adShowMaxCount) break;
    videoAttributeDatas.push_back({static_cast<int>(videoAttributeDatas.size()) + 1, e.ClaimStatus});
  }
  engine::Log::Info("ADSManager: " + std::to_string(early.size()) + " viewings granted before the day was known join " +
                    OpenTime + "'s records");
  FileWrite();
}

void ADSManager::LoadDay(const std::string& today) {
  auto& prefs = engine::PrefStore::Shared();
  if (prefs.HasKey(PlayerPrefsKeys::opentimes) && prefs.GetString(PlayerPrefsKeys::opentimes) == today) {
    OpenTime = today;
    std::string path = RecordFilePath();
    std::string text;
    if (!engine::Files::Exists(path) || !engine::Files::ReadText(path, text)) return;
    bool isList = false;
    videoAttributeDatas = ParseRecords(text, path, &isList);
    if (!isList) KeepAside(path, text);
    if (static_cast<int>(videoAttributeDatas.size()) > adShowMaxCount) {
      engine::Log::Error(path + ": " + std::to_string(videoAttributeDatas.size()) + " records, only the first " +
                         std::to_string(adShowMaxCount) + " are kept");
      videoAttributeDatas.resize(static_cast<size_t>(adShowMaxCount));
    }
    return;
  }
  engine::Files::Delete(RecordFilePath());
  // The clock's answer just came, so this reads it again instead of asking twice.
  SaveTime();
}

void ADSManager::SaveTime() {
  OpenTime = Today();
  engine::PrefStore::Shared().SetString(PlayerPrefsKeys::opentimes, OpenTime);
}

void ADSManager::ADShow_RecordinData() {
  if (static_cast<int>(videoAttributeDatas.size()) >= adShowMaxCount) return;
  VideoAttributeData record;
  record.VideoAttributeID = static_cast<int>(videoAttributeDatas.size()) + 1;
  record.ClaimStatus = VideoPlayingStatus::PlayVideoNotAward;
  videoAttributeDatas.push_back(record);
  FileWrite();
}

void ADSManager::FileWrite() {
  // Until the day is known the file may hold the day's earlier records: it is written once they are read.
  if (!dayKnown) return;
  std::string path = RecordFilePath();
  if (!engine::Files::WriteText(path, RecordsText(videoAttributeDatas)))
    engine::Log::Error("ADSManager.FileWrite: could not write " + path);
}

std::string ADSManager::RecordsText(const std::vector<VideoAttributeData>& records) {
  std::string out = "[";
  for (size_t i = 0; i < records.size(); ++i) {
    if (i) out += ',';
    out += "{\"VideoAttributeID\":" + std::to_string(records[i].VideoAttributeID) +
           ",\"ClaimStatus\":" + std::to_string(static_cast<int>(records[i].ClaimStatus)) + "}";
  }
  out += ']';
  return out;
}

void ADSManager::KeepAside(const std::string& path, std::string_view text) {
  // A blank file holds nothing worth keeping; anything else may still be read by hand.
  if (text.find_first_not_of(" \t\r\n") == std::string_view::npos) return;
  const std::tm now = engine::Device::LocalNow();
  char stamp[32];
  const size_t n = std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &now);
  const std::string base = path + ".damaged-" + std::string(stamp, n);
  // A second damaged file within the same second gets a counter; an earlier one is never replaced.
  for (int i = 1; i <= 100; ++i) {
    const std::string aside = i == 1 ? base : base + "-" + std::to_string(i);
    if (engine::Files::Exists(aside)) continue;
    if (engine::Files::Rename(path, aside)) {
      engine::Log::Info("ADSManager: the unreadable record file is kept as " + aside);
      return;
    }
    break;
  }
  engine::Log::Error("ADSManager: could not keep the unreadable record file as " + base);
}

std::vector<VideoAttributeData> ADSManager::ParseRecords(std::string_view text, const std::string& file, bool* isList) {
  std::vector<VideoAttributeData> records;
  if (isList) *isList = false;
  if (text.size() > kMaxRecordFileBytes) {
    engine::Log::Error(file + ": larger than " + std::to_string(kMaxRecordFileBytes) +
                       " bytes; no record read and the day starts with none");
    return records;
  }
  nlohmann::json doc;
  std::string why;
  if (!engine::ParseJson(text, doc, why) || !doc.is_array()) {
    engine::Log::Error(file + ": not a JSON array of records (" + (why.empty() ? "another value" : why) +
                       "); the day starts with none");
    return records;
  }
  if (isList) *isList = true;
  // Damaged elements are counted, and only the first is described, so a large damaged file costs one line.
  size_t skipped = 0;
  std::string firstWhy;
  for (size_t i = 0; i < doc.size(); ++i) {
    const nlohmann::json& e = doc[i];
    std::optional<int> id;
    std::optional<VideoPlayingStatus> status;
    if (e.is_object()) {
      if (auto it = e.find("VideoAttributeID"); it != e.end()) id = ReadInt(*it);
      if (auto it = e.find("ClaimStatus"); it != e.end()) status = ReadStatus(*it);
    }
    if (!id || !status) {
      if (skipped++ == 0)
        firstWhy = "record " + std::to_string(i) + " skipped: " +
                   (!e.is_object() ? "not an object"
                    : !id          ? "\"VideoAttributeID\" is not an integer"
                                   : "\"ClaimStatus\" is not a known status");
      continue;
    }
    // The id is the record's place in the day's list, so ids never repeat after a skip.
    records.push_back({static_cast<int>(records.size()) + 1, *status});
  }
  if (skipped == 1) engine::Log::Error(file + ": " + firstWhy);
  if (skipped > 1)
    engine::Log::Error(file + ": " + std::to_string(skipped) + " of " + std::to_string(doc.size()) +
                       " records skipped; the first: " + firstWhy);
  return records;
}

void ADSManager::Update() {
  if (DevKeys::Enabled() && engine::Input::GetKeyDown("q")) ADShow_RecordinData();
}
