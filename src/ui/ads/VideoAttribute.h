#pragma once
// One slot of the gratitude panel: a plain look (not watched), a watched look
// and a claimed look.
#include "ads/VideoPlayingStatus.h"
#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/core/Node.h"

/// A viewing slot.
class VideoAttribute : public engine::Component {
 public:
  /// The watched, not yet claimed look.
  engine::Handle<engine::Node> PlayVideoNotAwardGo;
  /// The claimed look.
  engine::Handle<engine::Node> ReceiveAwardGo;
  /// The status shown.
  VideoPlayingStatus state = VideoPlayingStatus::DidNotPlay;

  /// Shows the look of a status (neither look for DidNotPlay).
  void Init(VideoPlayingStatus _state);

  void Read(const nlohmann::json& fields, engine::ReadContext& ctx) override;
};
