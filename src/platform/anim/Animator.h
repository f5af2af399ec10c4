#pragma once
// A small state machine of keyed clips over a node's children, enough for the
// elevator doors: states each play a clip; a trigger moves the machine along a
// transition (from a state, or from "Any") and the new state's clip starts from
// its beginning. A clip's curves key child node properties: localPosition.x/y,
// localScale.x/y, localRotation.z and active. The controller is a JSON resource;
// its format is in docs/engine-skeleton.md.
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/anim/ChildPath.h"
#include "platform/core/Component.h"

namespace engine {

class AnimatorController;

/// Plays a controller's clips on the node's children.
class Animator : public Component {
 public:
  Animator();
  ~Animator() override;

  /// Resource path of the controller JSON.
  std::string controller;
  /// Speed of the clips (1 = as keyed).
  float speed = 1;

  /// A clip's name and length in seconds.
  struct Clip {
    std::string name;
    float length = 0;
  };

  /// Loads a controller by resource path now; false, logged, when it is missing or damaged (the animator
  /// then has no states and no clips).
  bool SetController(const std::string& path);
  /// Reads a controller from text (tests, tools); false, logged with origin, when it is damaged.
  bool SetControllerText(const std::string& json, const std::string& origin);
  /// Sets a trigger: it is consumed by the first transition that takes it at the next Update, or stays set.
  /// An unknown trigger is ignored.
  void SetTrigger(const std::string& name);
  /// Clears a set trigger.
  void ResetTrigger(const std::string& name);
  /// Every clip of the controller, in file order.
  const std::vector<Clip>& Clips() const;
  /// The current state's name; empty without a controller.
  std::string CurrentState() const;
  /// Seconds the current state has played.
  float StateTime() const;
  /// Moves to a state now and samples its clip at 0; false for an unknown name.
  bool Play(const std::string& state);

  /// Reads controller and speed.
  void Read(const nlohmann::json& fields, ReadContext& ctx) override;
  /// Writes the controller path and current state for the developer dump.
  void Describe(nlohmann::json& out) const override;

 protected:
  void Awake() override;
  void Update() override;

 private:
  void Sample();
  // Starts over with a controller (nullptr: none); whether there is one.
  bool Take(std::shared_ptr<const AnimatorController> c);

  std::shared_ptr<const AnimatorController> ctrl;
  int current = -1;
  float time = 0;
  std::vector<std::string> triggers;  // set and not yet consumed
  std::vector<Clip> clips;
  // Every curve's node path, clip after clip, split once.
  std::vector<ChildPath> curvePaths;
  std::vector<size_t> clipFirstPath;  // index in curvePaths of each clip's first curve
};

}  // namespace engine
