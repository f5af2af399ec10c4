#pragma once
// Opens web addresses in the system browser. Headless runs and tests switch to
// the recording variant, which opens nothing and keeps every address it was
// asked to open, so no test ever launches a browser.
#include <string>
#include <vector>

namespace engine {

/// The system browser, or a recorder standing in for it.
class UrlOpener {
 public:
  /// Records instead of opening (true) or opens through the system (false, the default).
  static void UseRecording(bool recording);
  /// Whether the recorder is in use.
  static bool Recording();
  /// Opens url (recorded when recording); false, logged, when the system cannot open it or url is empty.
  static bool Open(const std::string& url);
  /// Every address opened since the last ClearOpened, oldest first.
  static const std::vector<std::string>& Opened();
  /// Forgets the opened addresses.
  static void ClearOpened();
};

}  // namespace engine
