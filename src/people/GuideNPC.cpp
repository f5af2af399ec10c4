/*
 * Sends him to waypoint 3 and starts his wait in the spot area, which counts only while he is
 * walking.
 */
#include "people/GuideNPC.h"

GuideNPC::GuideNPC() : StreetVisitor(NPCType::Tours, kFastSpeed) {}

void GuideNPC::Init() {
  Begin(3);
}

void GuideNPC::SwitchNPCAnim() {
  WalkTo(3);
  PlayEntry(0);
}

void GuideNPC::OnSpotArea(const std::string& tag) {
  if (tag == "ToursEndPos" && CurrentStage() == Stage::Walking) {
    ArriveAtSpot();
    PlayEntry(1);
  }
}
