/*
 * Runs a download on the host node while the caller waits on a separate task. The two share a
 * PendingDownload: RunDownload writes the result and sets done, and AwaitDownload watches done and
 * moves the result out. Destroying the caller's task therefore does not stop the download, and
 * destroying the host's routine still ends the caller's wait.
 */
#include "content/DownloadHandle.h"

#include <utility>

#include "content/DownloadHost.h"
#include "platform/log/Log.h"

std::shared_ptr<DownloadHandle> DownloadHandle::s_Instance;

namespace {

// Where a download running on the host leaves its result for the caller.
struct PendingDownload {
  bool done = false;
  DownloadResult result;
};

// Ends the caller's wait if the host's routine is destroyed before the download ends.
struct EndWhenDropped {
  std::shared_ptr<PendingDownload> pending;
  // Runs when the routine's frame is destroyed. After a normal end done is already true and the
  // result is left alone; otherwise the caller gets an error instead of waiting forever.
  ~EndWhenDropped() {
    if (pending->done) return;
    pending->result.error = "the download was stopped before it ended";
    pending->done = true;
  }
};

template <class T>
void Take(nimbo::Common::LoadResult<T>&& r, DownloadResult& out) {
  if (r.value)
    out.content = std::move(*r.value);
  else
    out.error = std::move(r.error);
}

// Runs on the host; `self` keeps the front-end and its loader alive until the end.
engine::Task<> RunDownload(std::shared_ptr<DownloadHandle> self, std::string url, downloadType kind,
                           std::shared_ptr<PendingDownload> pending) {
  EndWhenDropped guard{pending};
  nimbo::Common::AsyncResourceLoader& loader = *self->loader;
  // A reference into the shared state, valid across the waits below because this routine holds its
  // own share of pending.
  DownloadResult& out = pending->result;
  switch (kind) {
    case downloadType::assetsBundle: {
      auto bundle = co_await loader.LoadBundle(url);
      if (bundle)
        out.content = std::move(*bundle);
      else
        out.error = "no asset bundle from " + url;
      break;
    }
    case downloadType::texture2D: {
      auto bytes = co_await loader.LoadTexture2D(url);
      Take(std::move(bytes), out);
      break;
    }
    case downloadType::handle: {
      auto text = co_await loader.LoadHandle(url);
      Take(std::move(text), out);
      break;
    }
    case downloadType::audio: {
      auto clip = co_await loader.LoadAudio(url, nimbo::Common::AudioType::WAV);
      Take(std::move(clip), out);
      break;
    }
    // A value outside the handled kinds still falls through to done, so the caller receives an
    // error rather than a hang.
    default:
      out.error = "unknown download type " + std::to_string(static_cast<int>(kind));
      engine::Log::Error("DownloadHandle: " + out.error + " for " + url);
      break;
  }
  pending->done = true;
}

engine::Task<DownloadResult> AwaitDownload(std::shared_ptr<PendingDownload> pending) {
  if (!pending->done) {
    // Named first: g++ 12 destroys a lambda written inside the co_await operand twice.
    auto finished = engine::Until([pending] { return pending->done; });
    co_await finished;
  }
  // The result is moved out of the shared state, so one pending download serves one waiter.
  co_return std::move(pending->result);
}

}  // namespace

std::shared_ptr<DownloadHandle> DownloadHandle::Instance() {
  // The constructor is private, which rules out make_shared. Ownership by a shared_ptr is
  // required, since StartAsyncResources calls shared_from_this.
  s_Instance = std::shared_ptr<DownloadHandle>(new DownloadHandle());
  return s_Instance;
}

engine::Task<DownloadResult> DownloadHandle::StartAsyncResources(
    const std::string& _targetUrl, downloadType kind,
    nimbo::Common::OnResourceDownloadedEventHandler OnDownloadCompleted) {
  if (!loader) {
    loader = std::make_shared<nimbo::Common::AsyncResourceLoader>();
    loader->SubscribeResourceLoadingCompleted(std::move(OnDownloadCompleted));
  }
  auto pending = std::make_shared<PendingDownload>();
  // The routine is handed to the host before the waiting task is made, so the download does not
  // depend on the caller awaiting what is returned.
  DownloadHost::Run(RunDownload(shared_from_this(), _targetUrl, kind, pending));
  return AwaitDownload(pending);
}
