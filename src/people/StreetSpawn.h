#pragma once
// Instantiating a street template and finding its component, with one error
// line naming the template when either fails; and the street lists' hourly hook.
#include <string>

#include "game/MesCallBack.h"
#include "platform/core/Node.h"
#include "platform/core/Template.h"
#include "platform/core/World.h"
#include "platform/log/Log.h"

/// Instantiates the template under parent and returns its root's T; nullptr (and nothing left
/// behind) with an error line naming `who` and the template when it cannot.
template <class T>
T* SpawnFrom(const std::string& templatePath, engine::Node* parent, const std::string& who) {
  std::string error;
  auto tpl = templatePath.empty() ? nullptr : engine::Template::Load(templatePath, &error);
  engine::Node* n = tpl ? tpl->Instantiate(parent, &error) : nullptr;
  if (!n) {
    engine::Log::Error(who + ": cannot make \"" + templatePath + "\"" + (error.empty() ? "" : ": " + error));
    return nullptr;
  }
  auto* c = n->GetComponent<T>();
  if (!c) {
    engine::Log::Error(who + ": \"" + templatePath + "\" has no component of the expected kind");
    engine::Destroy(n);
  }
  return c;
}

/// Calls owner.ShowActionTime(hour) at every hour tick of the hub while owner exists; without a hub,
/// one error line saying what will not come.
template <class T>
void ListenToHours(T& owner, const std::string& withoutHub) {
  MesCallBack* hub = MesCallBack::Instance();
  if (!hub) {
    engine::Log::Error(withoutHub);
    return;
  }
  auto self = owner.template Self<T>();
  hub->doActionTime.AddFor(self, [self](int hour) {
    if (T* o = self.Get()) o->ShowActionTime(hour);
  });
}
