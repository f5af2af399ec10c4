#pragma once
// What the rich lady and the tour guide share. A visitor walks from where it was
// placed to its waiting spot, waits there a few game hours while the main menu
// shows its offer button (npcPanelMove true on arrival, false on leaving), then
// walks to the exit (street waypoint 8) and is removed in a "StartPos" area.
//
// No visitor stays for ever:
//   - The hourly check starts when the visitor is placed, with the leaving hour
//     counted from that hour, so one that never reaches its spot (no road there)
//     still leaves at that hour, without ever showing its button. On arrival the
//     leaving hour is counted again from the arrival hour.
//   - Once leaving, an hour tick at which the visitor has no road to the exit or
//     has not moved since the tick before removes it (at the leaving hour + 1 at
//     the earliest).
//   - While leaving, the spot areas are ignored, so the way out cannot send it
//     back to wait again; a "StartPos" area removes it only while it leaves.
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "game/NPCType.h"
#include "people/NPC.h"
#include "platform/anim/SkeletonAnimation.h"
#include "platform/core/Handle.h"
#include "platform/core/Math.h"
#include "platform/nav/PathRequester.h"
#include "platform/physics/TriggerArea.h"
#include "platform/physics/TriggerHandlers.h"

/// Base of FupoNPC and GuideNPC.
class StreetVisitor : public NPC, public engine::ITriggerEnterHandler {
 public:
  /// Where the visitor is in its visit.
  enum class Stage { Placed, Walking, Waiting, Leaving };
  /// The street waypoint of the exit.
  static constexpr int kExitWaypoint = 8;
  /// The normal walking speed.
  static constexpr float kSpeed = 2;

  /// The one-shot path requester on the visitor's node (its answers are kept in path).
  engine::Handle<engine::PathRequester> seeker;
  /// The figure (the template's skeleton on the child "Girl").
  engine::Handle<engine::SkeletonAnimation> skeletonAnim;

  /// Whether an hour tick is the visitor's leaving tick: the midnight tick 24 counts as 0; a leaving
  /// hour past 23 is met when tick + 24 equals it, an earlier one by any tick at or after it.
  static bool IsLeavingTick(int leaveHour, int tickHour);

  /// The hourly check: leaves at the leaving hour; once leaving, removes a visitor that cannot get out.
  void JudgeTime(int _CurTime);
  /// Slides the offer button out (when it was in), heads for the exit and plays entry 2.
  void Leave();
  /// Maximum speed 2 when isUp, the visitor's fast speed while the fast-forward is held.
  void NpcSpeed(bool isUp);
  /// Heads for the waiting destination again with the walking animation.
  virtual void SwitchNPCAnim() = 0;

  /// The stage.
  Stage CurrentStage() const { return stage; }
  /// The stage as a word for the dump: "walking", "waiting", "leaving".
  std::string StateName() const override;
  /// The hour at which it leaves (may be 24 or more).
  virtual int LeavingHour() const = 0;
  /// Whether its offer button was slid in.
  bool ShownOffer() const { return shownOffer; }

  /// Writes the stage, the leaving hour and the target.
  void Describe(nlohmann::json& out) const override;

 protected:
  /// A visitor of this type that walks at fastSpeed while the fast-forward is held.
  StreetVisitor(NPCType type, float fastSpeed);
  /// Game hours it stays at its spot.
  virtual int StayHours() const = 0;
  /// The shared start: movable, speed event, the hourly check from the placing hour, the first
  /// destination with one path request.
  void Begin(int firstWaypoint);
  /// Heads for a street waypoint.
  void WalkTo(int waypoint);
  /// Arrival at the waiting spot: the offer button slides in and the leaving hour is counted anew.
  void ArriveAtSpot();
  /// Sets the leaving hour.
  virtual void SetLeaveHour(int hour) = 0;
  /// The census kind ("Fupo", "Tours").
  const std::string& Kind() const { return kind; }

  /// The hourly hook: JudgeTime.
  void ShowActionTime(int curHour) override { JudgeTime(curHour); }
  /// Counts the visitor in the census and finds its requester.
  void Awake() override;
  /// Faces the figure by the walking direction, also while waiting.
  void FixedUpdate() override;
  /// Leaves the speed and hour events.
  void OnDisable() override;
  /// Counts the visitor out of the census.
  void OnNpcDestroy() override;
  /// "StartPos" while leaving removes the visitor; the others go to OnSpotArea.
  void OnTriggerEnter(engine::TriggerArea& area) override;
  /// The visitor's own areas (not heard while leaving).
  virtual void OnSpotArea(const std::string& tag) = 0;

 private:
  void Remove(const std::string& why);
  std::string kind;
  float fastSpeed;
  Stage stage = Stage::Placed;
  bool shownOffer = false;
  bool counted = false;
  int speedToken = 0;
  engine::Vec2 lastTickPos;
};
