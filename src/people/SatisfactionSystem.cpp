/*
 * Keeps a bounded list of customer comments in memory and mirrors it in a JSON file.
 * GoodOrBadSatis appends a comment and marks the list unsaved; the write follows at once or from a
 * later Update, and the pause, focus, quit and destroy hooks write what still waits. Loading goes
 * through Parse, which turns each bad element into a problem message, and a single problem sets
 * fileDamaged, so that the next Save moves the old file aside before writing. Start clears the
 * list, so comments recorded before it runs are dropped from memory.
 */
#include "people/SatisfactionSystem.h"

#include <nlohmann/json.hpp>

#include "platform/core/JsonText.h"
#include "platform/core/Time.h"
#include "platform/log/Log.h"
#include "platform/store/Files.h"
#include "platform/store/Paths.h"
#include "platform/store/PrefFile.h"

namespace {

// A comment kind as the file holds it: the number 1 or 2, or the member name.
std::optional<SatisfactionEnum> ReadKind(const nlohmann::json& v) {
  std::optional<SatisfactionEnum> kind;
  // A number written as 1.0 is a floating-point value to the JSON library, so it gives no kind.
  if (v.is_number_integer()) {
    long long n = v.get<long long>();
    // Tested on the wide integer before the cast, so 3 or -1 never becomes an enum value without a
    // name.
    if (n == 1 || n == 2) kind = static_cast<SatisfactionEnum>(n);
  } else if (v.is_string()) {
    kind = ParseEnum<SatisfactionEnum>(v.get_ref<const std::string&>());
  }
  // All is a filter, not a kind of comment.
  if (kind == SatisfactionEnum::All) return std::nullopt;
  return kind;
}

// One element, or the reason it is not a comment.
std::optional<SatisfactionData> ReadElement(const nlohmann::json& e, std::string& why) {
  if (!e.is_object()) {
    why = "is not an object";
    return std::nullopt;
  }
  SatisfactionData d;
  // The pointers lead into d, so both required strings share one check. The name comes first: an
  // element lacking both reports only the name.
  for (auto [key, out] : {std::pair{"CustomerName", &d.CustomerName}, {"NpcSaySomething", &d.NpcSaySomething}}) {
    auto it = e.find(key);
    if (it == e.end() || !it->is_string()) {
      why = std::string("has no string \"") + key + "\"";
      return std::nullopt;
    }
    const auto& s = it->get_ref<const std::string&>();
    // This counts bytes, not characters: of three-byte UTF-8 characters, 1365 (4095 bytes) fit and
    // 1366 do not.
    if (s.size() > SatisfactionSystem::kMaxTextBytes) {
      why = std::string("has a \"") + key + "\" longer than " + std::to_string(SatisfactionSystem::kMaxTextBytes) +
            " bytes";
      return std::nullopt;
    }
    *out = s;
  }
  // A missing kind and an unusable one end in the same message.
  auto it = e.find("curCommentEnum");
  std::optional<SatisfactionEnum> kind = it == e.end() ? std::nullopt : ReadKind(*it);
  if (!kind) {
    why = "has no \"curCommentEnum\" of 1, 2, \"GoodComment\" or \"BadComment\"";
    return std::nullopt;
  }
  d.curCommentEnum = *kind;
  return d;
}

// With 33 records and a maximum of 30, the first 3 go. The size test is needed because end() - 30
// on a shorter vector would point before its beginning.
void TrimOldest(std::vector<SatisfactionData>& records) {
  if (records.size() > static_cast<size_t>(SatisfactionSystem::CommentMaxCount))
    records.erase(records.begin(), records.end() - SatisfactionSystem::CommentMaxCount);
}

}  // namespace

std::string SatisfactionSystem::FilePath() {
  return engine::Files::Join(engine::Paths::PersistentDataPath(), kFileName);
}

SatisfactionSystem::Parsed SatisfactionSystem::Parse(std::string_view text) {
  Parsed out;
  // Checked before parsing, so an oversized text costs no parse.
  if (text.size() > kMaxFileBytes) {
    out.problems.push_back("larger than " + std::to_string(kMaxFileBytes) + " bytes; no comment read");
    return out;
  }
  nlohmann::json root;
  std::string error;
  if (!engine::ParseJson(text, root, error)) {
    out.problems.push_back(error + "; no comment read");
    return out;
  }
  if (!root.is_array()) {
    out.problems.push_back("not a JSON array; no comment read");
    return out;
  }
  // The index counts skipped elements too, so a message gives the element's true place in the
  // file.
  for (size_t i = 0; i < root.size(); ++i) {
    std::string why;
    if (auto d = ReadElement(root[i], why))
      out.records.push_back(std::move(*d));
    else
      out.problems.push_back("element " + std::to_string(i) + " " + why + "; skipped");
  }
  // Trimmed after the loop, so bad elements take up no places: 32 elements with 2 bad ones still
  // give 30 records.
  TrimOldest(out.records);
  return out;
}

std::string SatisfactionSystem::Serialize(const std::vector<SatisfactionData>& records) {
  nlohmann::ordered_json arr = nlohmann::ordered_json::array();
  for (const auto& d : records) {
    nlohmann::ordered_json o;
    o["CustomerName"] = d.CustomerName;
    o["NpcSaySomething"] = d.NpcSaySomething;
    // Written as a number, one of the two forms ReadKind accepts.
    o["curCommentEnum"] = static_cast<int>(d.curCommentEnum);
    arr.push_back(std::move(o));
  }
  // A text that is not valid UTF-8 is written with replacement characters rather than failing the save.
  return arr.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

void SatisfactionSystem::Start() {
  // InitData appends, so without this the loaded comments would join whatever the list already
  // held.
  allSatisfactionDatas.clear();
  InitData();
}

void SatisfactionSystem::InitData() {
  const std::string path = FilePath();
  // A missing file is not damage: fileDamaged stays as it is.
  if (!engine::Files::Exists(path)) return;
  std::string text;
  if (!engine::Files::ReadText(path, text)) {
    engine::Log::Error("SatisfactionSystem: cannot read " + path + "; the comments start empty");
    fileDamaged = true;
    return;
  }
  Parsed parsed = Parse(text);
  for (const std::string& p : parsed.problems) engine::Log::Error("SatisfactionSystem: " + path + ": " + p);
  // One skipped element is enough, since the next save writes only the records that were kept.
  if (!parsed.problems.empty()) fileDamaged = true;
  for (auto& d : parsed.records) allSatisfactionDatas.push_back(std::move(d));
  // Parse limited only its own records. If the ledger already held 20 and 30 are loaded, those 20
  // are the ones dropped.
  TrimOldest(allSatisfactionDatas);
}

void SatisfactionSystem::GoodOrBadSatis(SatisfactionEnum _satis, const std::string& _say, const std::string& _npcName) {
  allSatisfactionDatas.emplace_back(_npcName, _say, _satis);
  TrimOldest(allSatisfactionDatas);
  // Set before the save, because a successful Save clears it; set afterwards, it would cause a
  // needless second write.
  unsaved = true;
  if (SaveDue()) Save();
}

bool SatisfactionSystem::SaveDue() const {
  // Before the first attempt a save is always due. After one at second 100, a comment at 105 waits
  // and Update writes it from 120 on. Unscaled time keeps the interval independent of the game's
  // speed.
  return !savedOnce || engine::Time::unscaledTime() - lastSaveAt >= kSaveInterval;
}

void SatisfactionSystem::Update() {
  if (unsaved && SaveDue()) Save();
}

void SatisfactionSystem::SaveUnsaved() {
  if (unsaved) Save();
}

void SatisfactionSystem::OnApplicationPause(bool paused) {
  if (paused) SaveUnsaved();
}

void SatisfactionSystem::OnApplicationFocus(bool focus) {
  if (!focus) SaveUnsaved();
}

void SatisfactionSystem::OnApplicationQuit() {
  SaveUnsaved();
}

void SatisfactionSystem::OnDestroy() {
  SaveUnsaved();
}

void SatisfactionSystem::Save() {
  // A failed write is tried again after the interval, not on every frame.
  savedOnce = true;
  lastSaveAt = engine::Time::unscaledTime();
  const std::string path = FilePath();
  // If the damaged file has gone in the meantime, there is nothing to keep and the write goes
  // ahead.
  if (fileDamaged && engine::Files::Exists(path)) {
    std::string movedTo;
    if (!engine::PrefFile::MoveAside(path, movedTo)) {
      // Overwriting would lose the only copy of what the damaged file still holds.
      engine::Log::Error("SatisfactionSystem: cannot move the damaged " + path + " aside; the comments are not saved");
      // Both flags stay as they are, so waiting comments bring another attempt at the move.
      return;
    }
    engine::Log::Info("SatisfactionSystem: kept the damaged comment file as " + movedTo);
  }
  // Cleared even if the write below fails: the damaged file is out of the way by now, and a retry
  // has nothing more to move.
  fileDamaged = false;
  if (engine::Files::WriteText(path, Serialize(allSatisfactionDatas)))
    unsaved = false;
  else
    engine::Log::Error("SatisfactionSystem: cannot write " + path);
}

int SatisfactionSystem::GetGoodCommentCount(SatisfactionEnum _state) const {
  // All stands for the whole ledger; the comparison below would count only records carrying that
  // very value.
  if (_state == SatisfactionEnum::All) return static_cast<int>(allSatisfactionDatas.size());
  int n = 0;
  for (const auto& d : allSatisfactionDatas)
    if (d.curCommentEnum == _state) ++n;
  return n;
}

std::optional<SatisfactionData> SatisfactionSystem::GetItemDataByIndex(int index, SatisfactionEnum _state) const {
  if (index < 0) return std::nullopt;
  if (_state != SatisfactionEnum::All && _state != SatisfactionEnum::GoodComment &&
      _state != SatisfactionEnum::BadComment)
    return std::nullopt;
  int seen = 0;
  for (const auto& d : allSatisfactionDatas) {
    if (_state != SatisfactionEnum::All && d.curCommentEnum != _state) continue;
    // Only matching records raise seen, after the comparison: with good, bad, good, index 1 of
    // GoodComment gives the third record. The caller gets a copy, which later trimming cannot
    // touch.
    if (seen++ == index) return d;
  }
  return std::nullopt;
}
