#pragma once
// The comment ledger: the newest comments customers made, oldest first, kept
// in "SatisfactionData.json" in the data folder. The file is a JSON array of
// {"CustomerName", "NpcSaySomething", "curCommentEnum"} objects with no
// whitespace between tokens.
//
// A busy mall makes several comments a second, and each write of the file is
// a synchronous, flushed replacement (about a quarter of a millisecond of the
// processor and more of the disk), so the ledger is not written per comment: a
// comment after a quiet spell is written at once, and those that follow within
// kSaveInterval real seconds of that write go together when the interval is
// over. Pausing, losing focus, quitting and the ledger's destruction write what
// is left at once. The file is always replaced whole (written beside it,
// flushed, renamed over it), so a crash leaves the last complete ledger and
// loses at most the comments of the last kSaveInterval, about one game hour at
// normal speed, as the clock itself is stored at every full game hour.
//
// Reading is forgiving: an element that is not a well-formed comment is
// skipped with one error line and the others are kept; a file that cannot be
// read at all gives an empty ledger. Either way the damaged file is moved
// aside ("SatisfactionData.json.damaged-<stamp>") by the next save, just
// before the ledger overwrites it, so nothing the player had is thrown away
// unseen and a restart without new comments still reads the same file.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/YaSingleMono.h"
#include "people/SatisfactionData.h"

/// Owns the comment ledger (single instance).
class SatisfactionSystem : public YaSingleMono<SatisfactionSystem> {
 public:
  /// The most comments the ledger holds.
  static constexpr int CommentMaxCount = 30;
  /// The ledger's file name in the data folder.
  static constexpr const char* kFileName = "SatisfactionData.json";
  /// Largest ledger file read; anything bigger is damaged (30 comments take a few kilobytes).
  static constexpr size_t kMaxFileBytes = 1 << 20;
  /// Longest name or text of one comment, in bytes; a longer one makes its element damaged.
  static constexpr size_t kMaxTextBytes = 4096;
  /// Fewest real seconds between two writes of the file while comments keep coming.
  static constexpr double kSaveInterval = 20.0;

  /// The comments, oldest first.
  std::vector<SatisfactionData> allSatisfactionDatas;

  /// Loads the file into the ledger (appending); a missing file adds nothing.
  void InitData();
  /// Records a comment, drops the oldest beyond CommentMaxCount and saves it when a save is due.
  void GoodOrBadSatis(SatisfactionEnum _satis, const std::string& _say, const std::string& _npcName);
  /// Writes the whole ledger to the file now (a damaged file is moved aside first).
  void Save();
  /// Writes the ledger now when it holds comments the file does not have yet.
  void SaveUnsaved();
  /// Whether the ledger holds comments the file does not have yet.
  bool Unsaved() const { return unsaved; }
  /// The number of comments of a kind; All gives the ledger size.
  int GetGoodCommentCount(SatisfactionEnum _state) const;
  /// The index-th comment (oldest first) among those of a kind (All: among all); nullopt when there is none.
  std::optional<SatisfactionData> GetItemDataByIndex(int index, SatisfactionEnum _state) const;

  /// The ledger file's full path.
  static std::string FilePath();
  /// What reading a ledger text gives: the sound records and one message per problem.
  struct Parsed {
    std::vector<SatisfactionData> records;
    std::vector<std::string> problems;
  };
  /// Reads a ledger text (the newest CommentMaxCount records are kept).
  static Parsed Parse(std::string_view text);
  /// The ledger text of the records.
  static std::string Serialize(const std::vector<SatisfactionData>& records);
  /// Whether the file on disk is waiting to be moved aside by the next save.
  bool FileDamaged() const { return fileDamaged; }

 protected:
  /// First frame: the ledger is emptied and loaded.
  void Start() override;
  /// Writes the waiting comments once kSaveInterval has passed since the last write.
  void Update() override;
  /// Going to the background writes the waiting comments.
  void OnApplicationPause(bool paused) override;
  /// Losing focus writes the waiting comments.
  void OnApplicationFocus(bool focus) override;
  /// Quitting writes the waiting comments.
  void OnApplicationQuit() override;
  /// A scene load or shutdown writes the waiting comments.
  void OnDestroy() override;

 private:
  // Whether a write now keeps to kSaveInterval.
  bool SaveDue() const;

  bool fileDamaged = false;
  bool unsaved = false;
  // Real time of the last write attempt; none yet before the first.
  double lastSaveAt = 0;
  bool savedOnce = false;
};
