/*
 * Runs HTTP downloads as coroutines and announces each successful one to the subscribed handlers.
 * The loads go through Send, which starts the GET and waits for it; they then turn the body into a
 * ResourceContent, pass it to Complete and move it out as their result. isProgressing and
 * requestCache are shared by all downloads of a loader. The handler list is not changed in place:
 * an edited copy replaces it atomically.
 */
#include "content/AsyncResourceLoader.h"

#include <span>
#include <utility>

#include "platform/log/Log.h"
#include "platform/net/HttpClient.h"

namespace nimbo::Common {

namespace {

// The last path segment of a URL, without query or fragment: the name of byte and bundle downloads.
std::string LastSegment(const std::string& url) {
  // Cut first, because a query may hold slashes: "/a/b.bin?from=c/d" gives "b.bin".
  std::string path = url.substr(0, url.find_first_of("?#"));
  size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

}  // namespace

float AsyncResourceLoader::DownloadProgress() const {
  // requestCache outlives its download, so having a request does not by itself mean that one is
  // running.
  if (!isProgressing || !requestCache) return -1;
  return requestCache->Progress();
}

int AsyncResourceLoader::SubscribeResourceLoadingCompleted(OnResourceDownloadedEventHandler handler) {
  // Taken once outside the loop, so retries keep the same token.
  int token = nextToken++;
  auto current = std::atomic_load(&handlers);
  std::shared_ptr<const HandlerList> next;
  do {
    // A failed exchange loads the newest list into current, so each attempt copies that one and no
    // other thread's change is lost. The handler is copied, not moved, because the attempt may
    // repeat.
    auto list = std::make_shared<HandlerList>(*current);
    list->push_back({token, handler});
    next = std::move(list);
  } while (!std::atomic_compare_exchange_weak(&handlers, &current, next));
  return token;
}

void AsyncResourceLoader::UnsubscribeResourceLoadingCompleted(int token) {
  auto current = std::atomic_load(&handlers);
  std::shared_ptr<const HandlerList> next;
  do {
    auto list = std::make_shared<HandlerList>();
    for (const auto& e : *current)
      if (e.token != token) list->push_back(e);
    // Equal sizes mean that the token was not found, so nothing is published.
    if (list->size() == current->size()) return;
    next = std::move(list);
  } while (!std::atomic_compare_exchange_weak(&handlers, &current, next));
}

int AsyncResourceLoader::ResourceLoadingCompletedCount() const {
  return static_cast<int>(std::atomic_load(&handlers)->size());
}

engine::Task<std::shared_ptr<engine::HttpRequest>> AsyncResourceLoader::Send(std::string url, int64_t maxBodyBytes) {
  if (url.empty()) {
    // No host is set: the game plays offline, so this is not a failure worth an error line.
    engine::Log::Info("AsyncResourceLoader: no address to download from (no host set)");
    co_return nullptr;
  }
  // Holds the loader in the coroutine frame across the wait; lock() gives null, without throwing,
  // when no shared_ptr owns the loader.
  auto keep = weak_from_this().lock();
  engine::HttpOptions options = engine::HttpOptions::Defaults();
  options.maxBodyBytes = maxBodyBytes;
  auto req = engine::HttpClient::Shared().Get(url, options);
  requestCache = req;
  isProgressing = true;
  if (!req->Done()) {
    // Named first: g++ 12 destroys a lambda written inside the co_await operand twice.
    auto finished = engine::Until([req] { return req->Done(); });
    co_await finished;
  }
  // A failed request is still returned, so callers test for null first and then for Ok().
  if (!req->Response().Ok()) engine::Log::Error("AsyncResourceLoader: " + url + ": " + req->Response().errorText);
  co_return req;
}

void AsyncResourceLoader::Complete(const ResourceContent& content, const std::string& name) {
  // Cleared before the handlers run, so that a load started by a handler keeps the flag it sets.
  isProgressing = false;
  // A snapshot: handlers may unsubscribe while the event is being raised.
  auto list = std::atomic_load(&handlers);
  ResourceLoadCompletedEventArgs args(name);
  // A handler removed during this loop is still called, and one added waits for the next download.
  for (const auto& e : *list)
    if (e.handler) e.handler(content, args);
}

engine::Task<LoadResult<std::string>> AsyncResourceLoader::LoadHandle(std::string resourceInfo) {
  auto keep = weak_from_this().lock();
  auto req = co_await Send(resourceInfo, engine::HttpOptions::kTextBodyLimit);
  if (!req) co_return LoadResult<std::string>{std::nullopt, "no address to download from"};
  if (!req->Response().Ok()) co_return LoadResult<std::string>{std::nullopt, req->Response().errorText};
  ResourceContent content = req->Response().body;
  const std::string& text = std::get<std::string>(content);
  // For text, the name passed to the event is the text itself. It refers into content, so content
  // may be moved out only after this call.
  Complete(content, text);
  co_return LoadResult<std::string>{std::get<std::string>(std::move(content)), {}};
}

engine::Task<LoadResult<std::vector<unsigned char>>> AsyncResourceLoader::LoadBytes(std::string url) {
  auto keep = weak_from_this().lock();
  auto req = co_await Send(url, engine::HttpOptions::kBundleBodyLimit);
  using Result = LoadResult<std::vector<unsigned char>>;
  if (!req) co_return Result{std::nullopt, "no address to download from"};
  if (!req->Response().Ok()) co_return Result{std::nullopt, req->Response().errorText};
  const std::string& body = req->Response().body;
  ResourceContent content = std::vector<unsigned char>(body.begin(), body.end());
  Complete(content, LastSegment(url));
  co_return Result{std::get<std::vector<unsigned char>>(std::move(content)), {}};
}

engine::Task<LoadResult<std::vector<unsigned char>>> AsyncResourceLoader::LoadTexture2D(std::string resourceInfo) {
  // Not a coroutine itself: the address is moved into the by-value parameter of LoadBytes, so
  // nothing here has to outlive the call.
  return LoadBytes(std::move(resourceInfo));
}

engine::Task<LoadResult<std::vector<unsigned char>>> AsyncResourceLoader::LoadAudio(std::string resourceInfo,
                                                                                    AudioType audiotype) {
  // The format is the decoder's business; the clip cache reads it from the bytes.
  (void)audiotype;
  return LoadBytes(std::move(resourceInfo));
}

engine::Task<std::optional<engine::AssetBundle>> AsyncResourceLoader::LoadBundle(std::string resourceInfo) {
  auto keep = weak_from_this().lock();
  auto req = co_await Send(resourceInfo, engine::HttpOptions::kBundleBodyLimit);
  // A failed request leaves isProgressing set; the progress bar keeps showing it.
  if (!req || !req->Response().Ok()) co_return std::nullopt;
  // The span below only views these bytes, and req keeps them alive while they are parsed.
  const std::string& body = req->Response().body;
  std::string why;
  auto bundle = engine::AssetBundle::Parse(
      std::span<const unsigned char>(reinterpret_cast<const unsigned char*>(body.data()), body.size()), &why);
  if (!bundle) {
    // The transfer itself is over, so the bar stops; there is no bundle to announce.
    isProgressing = false;
    engine::Log::Error("AsyncResourceLoader: " + resourceInfo + " is not an asset bundle: " + why);
    co_return std::nullopt;
  }
  // Set before the move, so the handlers and the caller see the bundle under the same name.
  bundle->name = LastSegment(resourceInfo);
  ResourceContent content = std::move(*bundle);
  const std::string name = std::get<engine::AssetBundle>(content).name;
  Complete(content, name);
  co_return std::get<engine::AssetBundle>(std::move(content));
}

}  // namespace nimbo::Common
