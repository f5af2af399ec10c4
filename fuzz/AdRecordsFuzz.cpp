// The daily ad record file.
#include "FuzzTargets.h"
#include "ads/ADSManager.h"

namespace fuzz {

int AdRecords(const uint8_t* data, size_t size) {
  Quiet();
  bool isList = false;
  auto records = ADSManager::ParseRecords(Text(data, size), "CurDayADSPlay.json", &isList);
  if (!isList) FUZZ_CHECK(records.empty());
  // Records are numbered by their place, with a status the panel can show.
  for (size_t i = 0; i < records.size(); ++i) {
    FUZZ_CHECK(records[i].VideoAttributeID == static_cast<int>(i) + 1);
    const int status = static_cast<int>(records[i].ClaimStatus);
    FUZZ_CHECK(status >= 0 && status <= static_cast<int>(VideoPlayingStatus::ReceiveAward));
  }
  // What was read writes back to the same records.
  auto again = ADSManager::ParseRecords(ADSManager::RecordsText(records), "again", &isList);
  FUZZ_CHECK(isList);
  FUZZ_CHECK(again.size() == records.size());
  for (size_t i = 0; i < records.size(); ++i) FUZZ_CHECK(again[i].ClaimStatus == records[i].ClaimStatus);
  return 0;
}

}  // namespace fuzz

FUZZ_ENTRY(AdRecords)
