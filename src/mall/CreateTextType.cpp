/*
 * Reads a text node's kind from its layout field, by name or by number, and reports other values
 * through the read context.
 */
#include "mall/CreateTextType.h"

#include <nlohmann/json.hpp>

#include "platform/core/ReadContext.h"

void CreateTextType::Read(const nlohmann::json& fields, engine::ReadContext& ctx) {
  auto it = fields.find("textType");
  // A missing field is no error: the text kind keeps its current value.
  if (it == fields.end()) return;
  if (it->is_string()) {
    const std::string name = it->get<std::string>();
    if (name == "localized")
      textType = TextType::localized;
    else if (name == "normal")
      textType = TextType::normal;
    else
      ctx.Fail("textType", "must be \"localized\" or \"normal\", not \"" + name + "\"");
    return;
  }
  if (it->is_number_integer()) {
    const auto v = it->get<long long>();
    // The range check comes before the cast, so textType holds only declared values.
    if (v == 0 || v == 1)
      textType = static_cast<TextType>(v);
    else
      ctx.Fail("textType", "must be 0 (localized) or 1 (normal), not " + std::to_string(v));
    return;
  }
  ctx.Fail("textType", "must be 0, 1, \"localized\" or \"normal\"");
}
