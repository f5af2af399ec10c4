#pragma once
// The recruit panel's list builder: one entry per shop kind the selected plot
// can take (RecruitList), built anew at every opening, and the tutorial step
// that points the first-time player at the first entry's buy button.
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Node.h"
#include "platform/ui/ScrollRect.h"
#include "ui/recruit/StoreRecruitItem.h"

/// Builds the recruit list under content.
class StoreRecruitMgr : public engine::Component {
 public:
  /// The tutorial text pointing at the first buy button.
  static constexpr const char* kGuidanceText = "有顾客就有收入,先给自己开一个店铺吧";
  /// Its text-table id.
  static constexpr const char* kGuidanceTextId = "GuidanceFirstShop";

  engine::Handle<engine::ScrollRect> scrollRect;
  engine::Handle<engine::Node> content;
  /// Template path of one entry.
  std::string item = "Prefabs/UI/StoreRecruitItem";
  /// The entries, in list order.
  std::vector<engine::Handle<StoreRecruitItem>> itemsList;

  /// Builds the list for the plot the market layout manager holds.
  void RecruitShore();
  /// The tutorial step over the first entry (does nothing with an empty list).
  void StartGuidance();
  /// True once the recruit-list tutorial step has run ("tutorEnterGame_1" is not 0).
  static bool IsCompletedEnterGameTutor();

  /// Reads scrollRect (node path), content (node path) and item (template path).
  void Read(const nlohmann::json& fields, engine::ReadContext& ctx) override;
};
