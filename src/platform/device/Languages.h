#pragma once
// Language names as the platform reports them ("English", "ChineseSimplified",
// ...), worked out from POSIX locale names, language codes or the names themselves.
#include <string>
#include <string_view>

namespace engine {

/// Static mapping from locales and language codes to language names.
class Languages {
 public:
  /// The language of a POSIX locale such as "zh_CN.UTF-8"; "C", "POSIX" and "" give "English".
  static std::string FromLocale(std::string_view locale);
  /// A language name (any letter case) or a locale or code such as "zh-TW"; "Unknown" if none fits.
  static std::string FromSetting(std::string_view setting);
};

}  // namespace engine
