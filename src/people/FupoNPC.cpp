/*
 * Turns area tags into the legs of her walk; each tag counts only in the Walking stage, so areas
 * touched while she waits change nothing.
 */
#include "people/FupoNPC.h"

FupoNPC::FupoNPC() : StreetVisitor(NPCType::Fupo, kFastSpeed) {}

void FupoNPC::Init() {
  Begin(6);
  PlayEntry(2);
}

void FupoNPC::SwitchNPCAnim() {
  WalkTo(7);
  PlayEntry(0);
}

void FupoNPC::OnSpotArea(const std::string& tag) {
  if (tag == "FupoStatPos" && CurrentStage() == Stage::Walking) {
    PlayEntry(1);
    SwitchNPCAnim();
  } else if (tag == "FupoEndPos" && CurrentStage() == Stage::Walking) {
    ArriveAtSpot();
    PlayEntry(3);
  }
}
