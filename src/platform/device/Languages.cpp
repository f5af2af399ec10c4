/*
 * Turns a locale, a language code or a language name into one of a fixed set of names. Input is
 * lowercased first, so letter case plays no part. FromSetting compares whole names and passes what
 * is left to FromLocale, which looks up the part before the first separator. For Chinese the part
 * after it picks the script. Nothing is kept between calls.
 */
#include "platform/device/Languages.h"

#include <cctype>
#include <utility>

namespace engine {
namespace {

using Pair = std::pair<std::string_view, std::string_view>;

// ISO 639 codes (with the old and the regional variants) and their names.
constexpr Pair kCodes[] = {
    {"af", "Afrikaans"},     {"ar", "Arabic"},        {"eu", "Basque"},        {"be", "Belarusian"},
    {"bg", "Bulgarian"},     {"ca", "Catalan"},       {"cs", "Czech"},         {"da", "Danish"},
    {"nl", "Dutch"},         {"en", "English"},       {"et", "Estonian"},      {"fo", "Faroese"},
    {"fi", "Finnish"},       {"fr", "French"},        {"de", "German"},        {"el", "Greek"},
    {"he", "Hebrew"},        {"iw", "Hebrew"},        {"hi", "Hindi"},         {"hu", "Hungarian"},
    {"is", "Icelandic"},     {"id", "Indonesian"},    {"in", "Indonesian"},    {"it", "Italian"},
    {"ja", "Japanese"},      {"ko", "Korean"},        {"lv", "Latvian"},       {"lt", "Lithuanian"},
    {"no", "Norwegian"},     {"nb", "Norwegian"},     {"nn", "Norwegian"},     {"pl", "Polish"},
    {"pt", "Portuguese"},    {"ro", "Romanian"},      {"ru", "Russian"},       {"sr", "SerboCroatian"},
    {"hr", "SerboCroatian"}, {"bs", "SerboCroatian"}, {"sh", "SerboCroatian"}, {"sk", "Slovak"},
    {"sl", "Slovenian"},     {"es", "Spanish"},       {"sv", "Swedish"},       {"th", "Thai"},
    {"tr", "Turkish"},       {"uk", "Ukrainian"},     {"vi", "Vietnamese"},    {"zh", "ChineseSimplified"},
    {"c", "English"},        {"posix", "English"},
};

std::string Lower(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// Traditional characters are the script of Taiwan, Hong Kong and Macau.
bool IsTraditional(std::string_view rest) {
  // A mark counts only with no letter on either side. In "_tw.utf-8" the "tw" sits between "_" and
  // ".", so it matches.
  for (std::string_view mark : {"hant", "tw", "hk", "mo"}) {
    size_t at = rest.find(mark);
    while (at != std::string_view::npos) {
      bool startOk = at == 0 || !std::isalpha(static_cast<unsigned char>(rest[at - 1]));
      size_t end = at + mark.size();
      bool endOk = end == rest.size() || !std::isalpha(static_cast<unsigned char>(rest[end]));
      if (startOk && endOk) return true;
      // This hit was inside a longer word; a later one may still stand alone.
      at = rest.find(mark, at + 1);
    }
  }
  return false;
}

}  // namespace

std::string Languages::FromLocale(std::string_view locale) {
  std::string s = Lower(locale);
  // language[_territory][.codeset][@modifier]; a "-" separates parts in BCP 47 tags.
  size_t cut = s.find_first_of("_-.@");
  std::string code = s.substr(0, cut);
  // The separator stays in front: "zh_tw" splits into "zh" and "_tw".
  std::string rest = cut == std::string::npos ? "" : s.substr(cut);
  if (code.empty()) return "English";
  // Settled before the table, whose "zh" entry knows only the simplified name.
  if (code == "zh") return IsTraditional(rest) ? "ChineseTraditional" : "ChineseSimplified";
  for (const auto& [c, name] : kCodes)
    if (c == code) return std::string(name);
  return "Unknown";
}

std::string Languages::FromSetting(std::string_view setting) {
  std::string s = Lower(setting);
  // The table holds neither of these two names, so they are matched by hand.
  if (s == "chinese") return "ChineseSimplified";
  if (s == "chinesetraditional") return "ChineseTraditional";
  for (const auto& [c, name] : kCodes)
    if (Lower(name) == s) return std::string(name);
  // Caught here because FromLocale would answer "English" for an empty string.
  if (s.empty()) return "Unknown";
  return FromLocale(s);
}

}  // namespace engine
