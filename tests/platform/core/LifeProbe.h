#pragma once
// A component that checks the lifecycle contract from the inside: every hook
// records itself, checks that the engine is allowed to call it now, and may run
// one action on the tree. Counts outlive the component, so a test can still
// check a destroyed (or freed) probe at the end.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Node.h"
#include "platform/core/ReadContext.h"
#include "platform/core/World.h"

namespace probe {

/// The hooks a probe can act in.
enum class Hook { Awake, OnEnable, Start, FixedUpdate, Update, LateUpdate, OnDisable, OnDestroy };

inline const char* HookName(Hook h) {
  static const char* names[] = {"Awake",  "OnEnable",   "Start",     "FixedUpdate",
                                "Update", "LateUpdate", "OnDisable", "OnDestroy"};
  return names[static_cast<int>(h)];
}

/// What one probe has heard; shared with the registry so it outlives the probe.
struct Counts {
  std::string id;
  int awake = 0, enable = 0, disable = 0, start = 0, destroy = 0;
  bool freed = false;
};

/// Every hook in the order the engine called it ("id.Hook").
inline std::vector<std::string>& Journal() {
  static std::vector<std::string> journal;
  return journal;
}
/// Every contract breach seen by a probe.
inline std::vector<std::string>& Faults() {
  static std::vector<std::string> faults;
  return faults;
}
/// Counts of every probe made since the last Clear.
inline std::vector<std::shared_ptr<Counts>>& All() {
  static std::vector<std::shared_ptr<Counts>> all;
  return all;
}
inline void Clear() {
  Journal().clear();
  Faults().clear();
  All().clear();
}

/// The probe component; registered for templates as "Probe".
class Probe : public engine::Component {
 public:
  explicit Probe(std::string id = "probe") : counts(std::make_shared<Counts>()) {
    counts->id = std::move(id);
    All().push_back(counts);
  }
  ~Probe() override { counts->freed = true; }

  std::shared_ptr<Counts> counts;
  /// Runs once, the first time `when` is heard.
  std::function<void(Probe&)> action;
  Hook when = Hook::Update;

  void Read(const nlohmann::json& fields, engine::ReadContext& ctx) override { ctx.Get(fields, "id", counts->id); }

 protected:
  void Awake() override {
    Check(counts->awake == 0, "Awake twice");
    Check(GetNode() && GetNode()->ActiveInHierarchy(), "Awake on an inactive node");
    ++counts->awake;
    Heard(Hook::Awake);
  }
  void OnEnable() override {
    Check(counts->awake == 1, "OnEnable before Awake");
    Check(counts->enable == counts->disable, "OnEnable twice");
    Check(IsActiveAndEnabled(), "OnEnable while not active and enabled");
    ++counts->enable;
    Heard(Hook::OnEnable);
  }
  void Start() override {
    Check(counts->start == 0, "Start twice");
    Check(counts->enable == counts->disable + 1, "Start while disabled");
    ++counts->start;
    Heard(Hook::Start);
  }
  void FixedUpdate() override { Frame(Hook::FixedUpdate); }
  void Update() override { Frame(Hook::Update); }
  void LateUpdate() override { Frame(Hook::LateUpdate); }
  void OnDisable() override {
    Check(counts->enable == counts->disable + 1, "OnDisable without OnEnable");
    ++counts->disable;
    Heard(Hook::OnDisable);
  }
  void OnDestroy() override {
    Check(counts->destroy == 0, "OnDestroy twice");
    Check(counts->awake == 1, "OnDestroy without Awake");
    Check(counts->enable == counts->disable, "OnDestroy while enabled");
    ++counts->destroy;
    Heard(Hook::OnDestroy);
  }

 private:
  void Frame(Hook h) {
    Check(IsActiveAndEnabled() && counts->start == 1, std::string(HookName(h)) + " while not running");
    Heard(h);
  }
  void Check(bool ok, const std::string& what) {
    if (!ok) Faults().push_back(counts->id + ": " + what);
    if (counts->destroy > 0) Faults().push_back(counts->id + ": hook after OnDestroy");
  }
  void Heard(Hook h) {
    Journal().push_back(counts->id + "." + HookName(h));
    if (action && h == when) {
      auto act = std::move(action);
      action = nullptr;
      act(*this);
    }
  }
};

/// Checks what must hold between frames for every probe still in the tree.
inline void CheckLiveTree() {
  std::vector<Probe*> live;
  for (auto& r : engine::World::Get().Roots()) r->GetComponentsInChildren<Probe>(live);
  for (Probe* p : live) {
    const Counts& c = *p->counts;
    bool on = c.enable == c.disable + 1;
    if (on != p->IsActiveAndEnabled()) Faults().push_back(c.id + ": enabled state disagrees with the tree");
    if (p->GetNode()->ActiveInHierarchy() && c.awake != 1) Faults().push_back(c.id + ": on an active node, no Awake");
    if (!p->GetNode()->ActiveInHierarchy() && p->RunningRoutines() > 0)
      Faults().push_back(c.id + ": a routine runs on an inactive node");
  }
}

/// Checks what must hold once the world has been reset: every probe heard a closed life.
inline void CheckClosedLives() {
  for (auto& c : All()) {
    if (c->awake != c->destroy) Faults().push_back(c->id + ": Awake without OnDestroy (or the reverse)");
    if (c->enable != c->disable) Faults().push_back(c->id + ": OnEnable without OnDisable");
  }
}

}  // namespace probe
