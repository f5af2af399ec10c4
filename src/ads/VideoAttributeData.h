#pragma once
// One viewing in the day's ad records.
#include "ads/VideoPlayingStatus.h"

/// A record: its 1-based place in the day's list and whether it was claimed.
struct VideoAttributeData {
  /// 1-based position in the day's list.
  int VideoAttributeID = 0;
  /// Watched, claimed or not played.
  VideoPlayingStatus ClaimStatus = VideoPlayingStatus::DidNotPlay;
};
