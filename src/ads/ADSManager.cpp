#include "ads/ADSManager.h"

#include <charconv>
#include <climits>
#include <optional>

#include <nlohmann/json.hpp>

#include "people/HttpDate.h"
#include "people/SAUtil.h"
#include "persistence/PlayerPrefsKeys.h"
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
  // The clock server is asked on the download loop, so the frame never waits
  // for it; without a server the day is decided before Init returns.
  StartRoutine(DecideDay());
}

engine::Task<> ADSManager::DecideDay() {
  std::time_t now = co_await SAUtil::FetchNetDateTime();
  StartDay(HttpDate::LocalDay(now));
}

void ADSManager::StartDay(const std::string& today) {
  videoAttributeDatas.clear();
  auto& prefs = engine::PrefStore::Shared();
  if (prefs.HasKey(PlayerPrefsKeys::opentimes) && prefs.GetString(PlayerPrefsKeys::opentimes) == today) {
    OpenTime = today;
    std::string path = RecordFilePath();
    std::string text;
    if (!engine::Files::Exists(path) || !engine::Files::ReadText(path, text)) return;
    videoAttributeDatas = ParseRecords(text, path);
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

std::vector<VideoAttributeData> ADSManager::ParseRecords(std::string_view text, const std::string& file) {
  std::vector<VideoAttributeData> records;
  nlohmann::json doc = nlohmann::json::parse(text.begin(), text.end(), nullptr, false);
  if (doc.is_discarded() || !doc.is_array()) {
    engine::Log::Error(file + ": not a JSON array of records; the day starts with none");
    return records;
  }
  for (size_t i = 0; i < doc.size(); ++i) {
    const nlohmann::json& e = doc[i];
    std::optional<int> id;
    std::optional<VideoPlayingStatus> status;
    if (e.is_object()) {
      if (auto it = e.find("VideoAttributeID"); it != e.end()) id = ReadInt(*it);
      if (auto it = e.find("ClaimStatus"); it != e.end()) status = ReadStatus(*it);
    }
    if (!id || !status) {
      engine::Log::Error(file + ": record " + std::to_string(i) + " skipped: " +
                         (!e.is_object() ? "not an object"
                          : !id          ? "\"VideoAttributeID\" is not an integer"
                                         : "\"ClaimStatus\" is not a known status"));
      continue;
    }
    records.push_back({*id, *status});
  }
  return records;
}

void ADSManager::Update() {
  if (engine::Input::GetKeyDown("q")) ADShow_RecordinData();
}
