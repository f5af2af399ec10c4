#pragma once
// The owner of the front-end downloads on the frame loop. A DownloadHandle is
// attached to no scene node, so its routines run on one hidden root node
// "DownloadHost", kept across scene loads and made again if it was destroyed.
#include "platform/core/Component.h"
#include "platform/core/Routine.h"

/// Runs every DownloadHandle routine.
class DownloadHost : public engine::Component {
 public:
  /// Starts a routine on the host, creating the host node when there is none.
  static void Run(engine::Task<> routine);
  /// The live host, or nullptr when none has been made (or it was destroyed).
  static DownloadHost* Current();
};
