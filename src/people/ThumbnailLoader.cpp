#include "people/ThumbnailLoader.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cctype>
#include <cstdint>
#include <utility>

#include "platform/core/Routine.h"
#include "platform/log/Log.h"
#include "platform/net/HttpClient.h"
#include "platform/render/Texture.h"
#include "platform/store/Files.h"

namespace {

bool StartsWithHttp(std::string_view url) {
  if (url.size() < 4) return false;
  static constexpr char http[] = "http";
  for (size_t i = 0; i < 4; ++i)
    if (std::tolower(static_cast<unsigned char>(url[i])) != http[i]) return false;
  return true;
}

void ShowOn(const ThumbnailLoader::Show& show, const std::shared_ptr<engine::Texture>& texture) {
  if (show) show(texture);
}

}  // namespace

std::shared_ptr<engine::Texture> ThumbnailLoader::Decode(std::string_view bytes) {
  if (bytes.empty() || bytes.size() > static_cast<size_t>(INT32_MAX)) return nullptr;
  SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  if (!rw) return nullptr;
  SDL_Surface* surface = IMG_Load_RW(rw, 1);
  return engine::Texture::FromSurface(surface);
}

std::string ThumbnailLoader::EncodePng(const engine::Texture& texture) {
  SDL_Surface* s = texture.Surface();
  if (!s) return {};
  // PNG never needs much more than the raw pixels: a filter byte per row and the stream's framing.
  size_t raw = static_cast<size_t>(s->w) * static_cast<size_t>(s->h) * 4;
  std::string out(raw + raw / 64 + static_cast<size_t>(s->h) + 4096, '\0');
  if (out.size() > static_cast<size_t>(INT32_MAX)) return {};
  SDL_RWops* rw = SDL_RWFromMem(out.data(), static_cast<int>(out.size()));
  if (!rw) return {};
  int failed = IMG_SavePNG_RW(s, rw, 0);
  Sint64 written = SDL_RWtell(rw);
  SDL_RWclose(rw);
  if (failed != 0 || written <= 0) return {};
  out.resize(static_cast<size_t>(written));
  return out;
}

std::string ThumbnailLoader::CacheFile(const std::string& folder, std::string_view url) {
  if (folder.empty()) return {};
  // Only the last part of the URL names the file, so no URL can reach outside the folder.
  size_t cut = url.find_last_of("/\\");
  std::string_view name = cut == std::string_view::npos ? url : url.substr(cut + 1);
  if (name.empty() || name == "." || name == ".." || name.find('\0') != std::string_view::npos) return {};
  return engine::Files::Join(folder, std::string(name));
}

engine::Task<> ThumbnailLoader::Load(std::string url, Show show, std::string folder, std::function<void()> complete) {
  auto finish = [&complete] {
    if (auto c = std::exchange(complete, nullptr)) c();
  };
  std::string cacheFile = CacheFile(folder, url);
  if (!cacheFile.empty() && engine::Files::Exists(cacheFile)) {
    std::string cached;
    if (engine::Files::ReadText(cacheFile, cached)) {
      if (auto texture = Decode(cached)) {
        ShowOn(show, texture);
        finish();
        co_return;
      }
    }
    // A damaged cache file is fetched again rather than shown broken.
    engine::Log::Error("RequestTexture: cannot read the cached picture " + cacheFile + "; fetching it again");
  }

  auto request = engine::HttpClient::Shared().Get(url);
  // The awaiter is a named local: g++ 12 destroys a lambda temporary inside a
  // co_await operand twice, which would drop the request under our feet.
  auto transfer = engine::Until([request] { return request->Done(); });
  co_await transfer;
  const engine::HttpResponse& response = request->Response();
  std::shared_ptr<engine::Texture> texture = response.Ok() ? Decode(response.body) : nullptr;
  if (!texture) {
    finish();
    engine::Log::Error("RequestTexture Error: " + url + ": " +
                       (response.Ok() ? std::string("not a picture") : response.errorText));
    co_return;
  }
  ShowOn(show, texture);
  finish();
  if (StartsWithHttp(url) && !cacheFile.empty()) {
    std::string png = EncodePng(*texture);
    if (png.empty() || !engine::Files::WriteText(cacheFile, png))
      engine::Log::Error("RequestTexture: cannot write the cached picture " + cacheFile);
  }
}
