#include "platform/render/Screen.h"

#include <string>

#include "platform/log/Log.h"

namespace engine {

namespace {
// A portrait phone-like default, so layout works before any window exists.
int width = 540;
int height = 960;
}  // namespace

int Screen::Width() {
  return width;
}

int Screen::Height() {
  return height;
}

void Screen::SetSize(int w, int h) {
  if (w < 1 || h < 1) {
    Log::Error("Screen: ignored output size " + std::to_string(w) + "x" + std::to_string(h));
    return;
  }
  width = w;
  height = h;
}

}  // namespace engine
