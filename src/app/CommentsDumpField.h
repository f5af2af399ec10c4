#pragma once
// The dump's "comments" field: the comment ledger's size and its good and bad counts.
#include <nlohmann/json.hpp>

/// {count, good, bad} of the comment ledger; zeros when there is no ledger.
nlohmann::json CommentsDumpField();
