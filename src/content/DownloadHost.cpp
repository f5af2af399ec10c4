/*
 * Gives routines an owner that survives scene loads, creating its node on demand and reusing it
 * afterwards.
 */
#include "content/DownloadHost.h"

#include <utility>

#include "platform/core/Handle.h"
#include "platform/core/Node.h"

namespace {
engine::Handle<DownloadHost> host;
}  // namespace

DownloadHost* DownloadHost::Current() {
  return host.Get();
}

void DownloadHost::Run(engine::Task<> routine) {
  DownloadHost* h = host.Get();
  if (!h) {
    engine::Node* node = engine::Node::Create("DownloadHost");
    node->DontDestroyOnLoad();
    h = node->AddComponent<DownloadHost>();
    // Stored as a handle, which reads as null once the component is destroyed, so the next Run
    // builds a new host.
    host = h->Self<DownloadHost>();
  }
  h->StartRoutine(std::move(routine));
}
