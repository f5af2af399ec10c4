#pragma once
// What the HUD's construction countdown needs of the building controller: the
// remaining and total seconds of the one construction in progress, how many
// plots the building has and the unlock of the next plot. The building
// registers itself as the site; until one is registered the HUD keeps the two
// figures on its own and unlocks nothing.
#include "platform/core/Component.h"
#include "platform/core/Handle.h"

/// The building as the construction countdown sees it.
class ConstructionSite {
 public:
  virtual ~ConstructionSite() = default;
  /// Remaining seconds of the construction in progress (surplusTimes).
  virtual int SurplusTimes() const = 0;
  /// Sets the remaining seconds.
  virtual void SetSurplusTimes(int seconds) = 0;
  /// Total seconds of the construction in progress (BuildTimes).
  virtual int BuildTimes() const = 0;
  /// Sets the total seconds.
  virtual void SetBuildTimes(int seconds) = 0;
  /// Number of plots in the building's plot list.
  virtual int AreaCount() const = 0;
  /// Unlocks the plots up to unlocked (the stored "CurAreaUnlock").
  virtual void SetAreaUnlock(int unlocked) = 0;
  /// The HUD now listens to sliderInfo: a site with a construction running announces it again.
  virtual void HudListening() {}

  /// The registered site, or nullptr (also once its owner is destroyed).
  static ConstructionSite* Current();
  /// Registers site, valid while owner lives; nullptr unregisters.
  static void SetCurrent(engine::Component* owner, ConstructionSite* site);
};
