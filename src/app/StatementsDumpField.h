#pragma once
// The dump's "statements" field: every operating shop's today and yesterday.
#include <nlohmann/json.hpp>

/// [{plot, kind, today {served, income, rent, wages, net}, yesterday {...}}] in shop order.
nlohmann::json StatementsDumpField();
