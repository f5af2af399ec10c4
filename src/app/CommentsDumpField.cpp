/*
 * Builds the dump's comment counts with one ledger lookup per kind, testing the instance pointer
 * before each call.
 */
#include "app/CommentsDumpField.h"

#include "people/SatisfactionSystem.h"

nlohmann::json CommentsDumpField() {
  const SatisfactionSystem* ledger = SatisfactionSystem::Instance();
  auto count = [ledger](SatisfactionEnum e) { return ledger ? ledger->GetGoodCommentCount(e) : 0; };
  return {{"count", count(SatisfactionEnum::All)},
          {"good", count(SatisfactionEnum::GoodComment)},
          {"bad", count(SatisfactionEnum::BadComment)}};
}
