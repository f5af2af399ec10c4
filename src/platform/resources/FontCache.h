#pragma once
// Fonts for text. One CJK font serves Chinese and English: "WenQuanYi Micro
// Hei" found through fontconfig, or else any installed font that covers
// Chinese. It is opened with SDL_ttf once per pixel size and weight.
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

typedef struct _TTF_Font TTF_Font;

namespace engine {

class Texture;

/// The shared font, by pixel size.
class FontCache {
 public:
  /// The shared cache.
  static FontCache& Shared();
  ~FontCache();

  /// The font at a pixel size (clamped to 1..512); nullptr, logged once, when no font can be opened.
  TTF_Font* Get(int pixelSize, bool bold);
  /// Width in pixels of a UTF-8 run; 0 without a font.
  float Measure(std::string_view utf8, int pixelSize, bool bold);
  /// Distance between baselines in pixels; 0 without a font.
  int LineSkip(int pixelSize, bool bold);
  /// Height of a rendered run in pixels; 0 without a font.
  int Height(int pixelSize, bool bold);
  /// A run of text as white glyphs on transparency (tint it to colour it); nullptr for empty text or no font.
  std::shared_ptr<Texture> RenderRun(std::string_view utf8, int pixelSize, bool bold);
  /// The font file in use ("" when none was found).
  const std::string& FontFile();
  /// Closes every opened font (before TTF_Quit, and in tests).
  void Clear();

  /// Asks fontconfig for the CJK font: the file, and the face index inside it.
  static std::pair<std::string, int> FindCjkFont();

 private:
  FontCache() = default;
  void Locate();

  bool located = false;
  bool failed = false;
  std::string file;
  int faceIndex = 0;
  std::map<std::pair<int, bool>, TTF_Font*> fonts;
};

}  // namespace engine
