#include "persistence/GameData.h"

#include <cctype>
#include <charconv>
#include <string_view>
#include <vector>

#include "persistence/StringEncryption.h"
#include "platform/device/Device.h"
#include "platform/log/Log.h"
#include "platform/store/PrefStore.h"

namespace {

constexpr std::size_t kKeyBytes = 8;
constexpr const char* kIntTag = "1";
constexpr const char* kStrTag = "2";

// Splits on a separator, dropping empty pieces; scans left to right without overlaps.
std::vector<std::string_view> SplitNonEmpty(std::string_view text, std::string_view sep) {
  std::vector<std::string_view> parts;
  std::size_t start = 0;
  while (start <= text.size()) {
    const std::size_t at = text.find(sep, start);
    const std::size_t end = at == std::string_view::npos ? text.size() : at;
    if (end > start) parts.push_back(text.substr(start, end - start));
    if (at == std::string_view::npos) break;
    start = at + sep.size();
  }
  return parts;
}

bool IsSpace(char c) {
  return std::isspace(static_cast<unsigned char>(c)) != 0;
}

// Decimal integer with optional sign and surrounding white space; false on anything else or overflow.
bool ParseInt32(std::string_view text, int& out) {
  while (!text.empty() && IsSpace(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsSpace(text.back())) text.remove_suffix(1);
  if (text.size() > 1 && text.front() == '+' && text[1] != '-') text.remove_prefix(1);
  if (text.empty()) return false;
  int value = 0;
  const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || ptr != text.data() + text.size()) return false;
  out = value;
  return true;
}

std::string ToLower(std::string_view text) {
  std::string out(text);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

}  // namespace

std::unique_ptr<GameData>& GameData::Slot() {
  static std::unique_ptr<GameData> instance;
  return instance;
}

GameData& GameData::Instance() {
  auto& slot = Slot();
  if (!slot) slot.reset(new GameData());
  return *slot;
}

void GameData::ResetInstanceForTests() {
  Slot().reset();
}

// The key is the identifier's first 8 bytes (its first 8 characters for the ASCII identifiers
// devices give); a shorter identifier makes encryption fail, so the record is then stored plain.
GameData::GameData() {
  const std::string id = engine::Device::UniqueIdentifier();
  _encryptKey = id.substr(0, kKeyBytes);
  auto& store = engine::PrefStore::Shared();
  const std::string stored = store.GetString(_key, "");
  if (stored.empty()) return;
  ParseRecord(ClassEncrypt::StringEncryption::DecryptDES(stored, _encryptKey), _dictIntData, _dictStrData);
}

// An entry the writer could not have produced (an integer entry that is not an integer, a key
// repeated within one map) is skipped with an error line; the first entry of a key wins.
void GameData::ParseRecord(const std::string& plain, IntMap& ints, StrMap& strs) {
  ints.Clear();
  strs.Clear();
  if (plain.empty()) return;
  for (std::string_view piece : SplitNonEmpty(plain, _bigDelimiter)) {
    const auto parts = SplitNonEmpty(piece, _smallDelimiter);
    if (parts.size() != 3) continue;
    const std::string key(parts[1]);
    if (parts[0] == kIntTag) {
      int value = 0;
      if (!ParseInt32(parts[2], value)) {
        engine::Log::Error("GameData: integer entry \"" + key + "\" does not hold an integer; skipped");
        continue;
      }
      if (!ints.Add(key, value)) engine::Log::Error("GameData: integer entry \"" + key + "\" repeated; skipped");
    } else if (parts[0] == kStrTag) {
      if (!strs.Add(key, std::string(parts[2]))) {
        engine::Log::Error("GameData: string entry \"" + key + "\" repeated; skipped");
      }
    }
  }
}

std::string GameData::BuildRecord(const IntMap& ints, const StrMap& strs) {
  std::string text;
  auto append = [&text](const char* tag, const std::string& key, const std::string& value) {
    if (!text.empty()) text += _bigDelimiter;
    text.append(tag).append(_smallDelimiter).append(key).append(_smallDelimiter).append(value);
  };
  for (const auto& [key, value] : ints.Entries()) append(kIntTag, key, std::to_string(value));
  for (const auto& [key, value] : strs.Entries()) append(kStrTag, key, value);
  return text;
}

void GameData::SetInt(const std::string& key, int value) {
  _dictIntData.Set(key, value);
  _needSave = true;
  Save();
}

void GameData::SetString(const std::string& key, const std::string& value) {
  _dictStrData.Set(key, value);
  _needSave = true;
  Save();
}

void GameData::SetBool(const std::string& key, bool value) {
  SetString(key, value ? "True" : "False");
}

int GameData::GetInt(const std::string& key, int defaultValue) const {
  const int* value = _dictIntData.Find(key);
  return value ? *value : defaultValue;
}

std::string GameData::GetString(const std::string& key, const std::string& defaultValue) const {
  const std::string* value = _dictStrData.Find(key);
  return value ? *value : defaultValue;
}

bool GameData::GetBool(const std::string& key, bool defauleValue) const {
  return GetBool2(key, defauleValue);
}

// A string entry that is not a boolean reads as the default (with an error line) instead of
// stopping the caller.
bool GameData::GetBool2(const std::string& key, bool defauleValue) const {
  const std::string* value = _dictStrData.Find(key);
  if (!value) return defauleValue;
  std::string_view text(*value);
  while (!text.empty() && IsSpace(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsSpace(text.back())) text.remove_suffix(1);
  const std::string lower = ToLower(text);
  if (lower == "true") return true;
  if (lower == "false") return false;
  engine::Log::Error("GameData: entry \"" + key + "\" is not a boolean; read as the default");
  return defauleValue;
}

void GameData::Save() {
  if (!_needSave) return;
  const std::string plain = BuildRecord(_dictIntData, _dictStrData);
  auto& store = engine::PrefStore::Shared();
  store.SetString(_key, ClassEncrypt::StringEncryption::EncryptDES(plain, _encryptKey));
  store.Save();
}

void GameData::ClearData() {
  engine::PrefStore::Shared().DeleteAll();
}

void GameData::SetDicData() {}
