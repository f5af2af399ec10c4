// The comment ledger file.
#include "FuzzTargets.h"
#include "people/SatisfactionSystem.h"

namespace fuzz {

int Comments(const uint8_t* data, size_t size) {
  Quiet();
  SatisfactionSystem::Parsed read = SatisfactionSystem::Parse(Text(data, size));
  // Never more than the ledger holds, and only comments the panel can show.
  FUZZ_CHECK(read.records.size() <= static_cast<size_t>(SatisfactionSystem::CommentMaxCount));
  for (const SatisfactionData& d : read.records) {
    FUZZ_CHECK(d.curCommentEnum == SatisfactionEnum::GoodComment || d.curCommentEnum == SatisfactionEnum::BadComment);
    FUZZ_CHECK(d.CustomerName.size() <= SatisfactionSystem::kMaxTextBytes);
    FUZZ_CHECK(d.NpcSaySomething.size() <= SatisfactionSystem::kMaxTextBytes);
  }
  // What was read writes back to the same records, soundly.
  SatisfactionSystem::Parsed again = SatisfactionSystem::Parse(SatisfactionSystem::Serialize(read.records));
  FUZZ_CHECK(again.problems.empty());
  FUZZ_CHECK(again.records == read.records);
  return 0;
}

}  // namespace fuzz

FUZZ_ENTRY(Comments)
