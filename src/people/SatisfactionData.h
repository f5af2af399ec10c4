#pragma once
// One comment of the ledger: who said it, what, and whether it was good or bad.
#include <string>
#include <utility>

#include "people/SatisfactionEnum.h"

/// One recorded comment.
struct SatisfactionData {
  /// The speaker's node name ("Customer1" … "Customer11"); it picks the portrait.
  std::string CustomerName;
  /// The comment, already in the player's language.
  std::string NpcSaySomething;
  /// GoodComment or BadComment.
  SatisfactionEnum curCommentEnum = SatisfactionEnum::GoodComment;

  SatisfactionData() = default;
  /// A comment by _customerName saying _npcSay of the kind _curComment.
  SatisfactionData(std::string _customerName, std::string _npcSay, SatisfactionEnum _curComment)
      : CustomerName(std::move(_customerName)), NpcSaySomething(std::move(_npcSay)), curCommentEnum(_curComment) {}

  bool operator==(const SatisfactionData&) const = default;
};
