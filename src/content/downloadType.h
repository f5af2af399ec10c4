#pragma once
// The kinds of download the front-end offers.

/// What a download fetches.
enum class downloadType {
  assetsBundle = 0,
  texture2D = 1,
  handle = 2,  // text
  audio = 3,
};
