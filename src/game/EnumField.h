#pragma once
// Template fields that hold an enumerator by name ("floorInfo": "Floor2").
#include <string>

#include <nlohmann/json.hpp>

#include "game/EnumText.h"
#include "platform/core/ReadContext.h"

/// Reads fields[key] as the name of an enumerator of E into out; an absent or empty field keeps
/// out, an unknown name fails the read naming the key and `what` ("floor").
template <class E>
void ReadEnumField(const nlohmann::json& fields, engine::ReadContext& ctx, const char* key, E& out, const char* what) {
  std::string name;
  ctx.Get(fields, key, name);
  if (name.empty()) return;
  if (auto v = ParseEnum<E>(name))
    out = *v;
  else
    ctx.Fail(key, std::string("unknown ") + what + " \"" + name + "\"");
}
