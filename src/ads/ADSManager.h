#pragma once
// The day's rewarded-video records: at most seven viewings per calendar day,
// kept in "CurDayADSPlay.json" in the persistent-data folder, with the day
// itself in the preference "opentimes". The day is decided once, by Init at
// start-up, as soon as the network clock answers (at once without a clock
// server; within its 3 s limit otherwise): the same day keeps the file's records, another day starts empty
// and deletes the file. A damaged file never stops the game: elements that
// cannot be read are skipped with one error line naming the file, the count and
// the first of them; a file that holds no list is renamed aside
// ("CurDayADSPlay.json.damaged-<stamp>") before the day's first write replaces it.
// Viewings granted before the clock has answered are kept in the list and join
// the day's records once it is known (the file is written only then), so a slow
// clock never costs a record.
#include <string>
#include <string_view>
#include <vector>

#include "ads/VideoAttributeData.h"
#include "game/YaSingleMono.h"
#include "platform/core/Routine.h"

/// Keeper of the daily ad records (last created instance wins).
class ADSManager : public YaSingleMono<ADSManager> {
 public:
  /// The day of the records, "yyyy-MM-dd".
  std::string OpenTime;
  /// Most records per day.
  int adShowMaxCount = 7;
  /// Today's records, in viewing order.
  std::vector<VideoAttributeData> videoAttributeDatas;

  /// Loads today's records, or starts a new day, once the network clock has answered.
  void Init();
  /// Stores today's date in OpenTime and "opentimes".
  void SaveTime();
  /// Adds one watched record unless the day already holds adShowMaxCount.
  void ADShow_RecordinData();
  /// Replaces the record file with the whole list.
  void FileWrite();

  /// The record file's path.
  static std::string RecordFilePath();
  /// Today's date as "yyyy-MM-dd", from the network clock's latest answer (the device clock without one).
  static std::string Today();
  /// The largest record file read (a day holds a few records; the comment file has the same cap).
  static constexpr size_t kMaxRecordFileBytes = 1 << 20;
  /// The records in a file's text, numbered by position; a text over kMaxRecordFileBytes holds none; bad elements are
  /// skipped with one error line that counts them and names the first. isList (when given) tells whether the text held
  /// a list at all.
  static std::vector<VideoAttributeData> ParseRecords(std::string_view text, const std::string& file,
                                                      bool* isList = nullptr);
  /// The compact text of a list of records.
  static std::string RecordsText(const std::vector<VideoAttributeData>& records);

 protected:
  /// Renames an unreadable record file aside so the day's next write does not destroy it.
  static void KeepAside(const std::string& path, std::string_view text);
  /// A press of Q records one viewing.
  void Update() override;

 private:
  // Routine: asks the network clock, then starts the day it names.
  engine::Task<> DecideDay();
  // Starts the day: its records (LoadDay), then the viewings granted while it was not known yet.
  void StartDay(const std::string& today);
  // Keeps the file's records when today is the stored day, else starts an empty day.
  void LoadDay(const std::string& today);
  bool dayKnown = false;
};
