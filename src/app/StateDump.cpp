/*
 * Collects the state of the running game into one JSON object and writes it to a file. Subsystems
 * register named callbacks, kept in one shared list, and both Build versions call them at the
 * moment of the dump, so values are current and not cached.
 */
#include "app/StateDump.h"

#include <algorithm>

#include "platform/core/Time.h"
#include "platform/log/Log.h"
#include "platform/store/Files.h"
#include "platform/store/PrefStore.h"

std::vector<std::pair<std::string, StateDump::Provider>>& StateDump::Providers() {
  // Created on first use, so a field can be added during static initialisation whatever order the
  // source files are initialised in.
  static std::vector<std::pair<std::string, Provider>> providers;
  return providers;
}

void StateDump::AddField(const std::string& name, Provider provider) {
  for (auto& p : Providers())
    if (p.first == name) {
      // Replacing keeps the field's old place in the list and avoids two providers for one name.
      p.second = std::move(provider);
      return;
    }
  Providers().emplace_back(name, std::move(provider));
}

nlohmann::json StateDump::Build() {
  nlohmann::json j = nlohmann::json::object();
  j["frame"] = engine::Time::frameCount();
  j["time"] = engine::Time::time();
  nlohmann::json prefs = nlohmann::json::object();
  for (const auto& e : engine::PrefStore::Shared().Entries()) {
    switch (e.type) {
      case engine::PrefStore::Entry::Type::Int:
        prefs[e.key] = e.i;
        break;
      case engine::PrefStore::Entry::Type::Float:
        prefs[e.key] = e.f;
        break;
      case engine::PrefStore::Entry::Type::String:
        prefs[e.key] = e.s;
        break;
    }
  }
  j["prefs"] = prefs;
  // A provider must not call AddField, as growing the list would invalidate this loop. One named
  // "time" would replace the engine's value, while "errors" is written last and wins.
  for (auto& [name, provider] : Providers()) j[name] = provider();
  j["errors"] = engine::Log::ErrorCount();
  return j;
}

nlohmann::json StateDump::Build(const std::vector<std::string>& names) {
  nlohmann::json j = nlohmann::json::object();
  j["frame"] = engine::Time::frameCount();
  j["time"] = engine::Time::time();
  for (auto& [name, provider] : Providers())
    if (std::find(names.begin(), names.end(), name) != names.end()) j[name] = provider();
  j["errors"] = engine::Log::ErrorCount();
  return j;
}

bool StateDump::Write(const std::string& path, std::string* why) {
  std::string text = Build().dump(2);
  std::string reason;
  if (!engine::Files::WriteText(path, text + "\n", &reason)) {
    engine::Log::Error("could not write the state dump to " + path + ": " + reason);
    if (why) *why = reason;
    return false;
  }
  engine::Log::Info("state dump written to " + path);
  return true;
}
