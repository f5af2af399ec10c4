/*
 * Passes an address to the system through SDL, or only notes it down while recording is on. Both
 * modes append to one process-wide list.
 */
#include "platform/device/UrlOpener.h"

#include <SDL2/SDL_error.h>
#include <SDL2/SDL_misc.h>

#include "platform/log/Log.h"

namespace engine {

namespace {
bool recording = false;
std::vector<std::string>& OpenedList() {
  static std::vector<std::string> opened;
  return opened;
}
}  // namespace

void UrlOpener::UseRecording(bool r) {
  recording = r;
}

bool UrlOpener::Recording() {
  return recording;
}

bool UrlOpener::Open(const std::string& url) {
  if (url.empty()) {
    Log::Error("UrlOpener: no address to open");
    return false;
  }
  OpenedList().push_back(url);
  if (recording) return true;
  if (SDL_OpenURL(url.c_str()) != 0) {
    Log::Error("UrlOpener: cannot open " + url + ": " + SDL_GetError());
    return false;
  }
  return true;
}

// The reference is to the live list, so later Open and ClearOpened calls change what the caller
// sees.
const std::vector<std::string>& UrlOpener::Opened() {
  return OpenedList();
}

void UrlOpener::ClearOpened() {
  OpenedList().clear();
}

}  // namespace engine
