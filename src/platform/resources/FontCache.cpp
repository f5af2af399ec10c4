/*
 * Finds one font file that covers Simplified Chinese, opens it at the sizes and weights asked for,
 * and measures or renders text with it. The first request runs the search through Locate, and Get
 * keeps each opened font by size and boldness for the measuring and rendering methods. The
 * outcome, failure included, is remembered until Clear, so a missing font is not searched for or
 * logged on each call.
 */
#include "platform/resources/FontCache.h"

#include <algorithm>

#include <SDL.h>
#include <SDL_ttf.h>
#ifndef __EMSCRIPTEN__
#include <fontconfig/fontconfig.h>
#endif

#include "platform/log/Log.h"
#include "platform/render/Texture.h"

namespace engine {

namespace {
constexpr const char* kFamily = "WenQuanYi Micro Hei";

#ifdef __EMSCRIPTEN__
// The browser build has no fontconfig: the page's data carries the font at a fixed place.
constexpr const char* kWebFont = "/fonts/game.ttc";
#else

// The best match for a pattern, when it covers Simplified Chinese.
std::pair<std::string, int> Match(FcConfig* config, FcPattern* pattern) {
  // This only steers the match: fontconfig may still return a font without the language, hence the
  // check on the result.
  FcPatternAddString(pattern, FC_LANG, reinterpret_cast<const FcChar8*>("zh-cn"));
  // Fontconfig expects both substitutions to be made before FcFontMatch.
  FcConfigSubstitute(config, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  FcPattern* found = FcFontMatch(config, pattern, &result);
  std::pair<std::string, int> out{"", 0};
  if (found) {
    FcChar8* path = nullptr;
    FcLangSet* langs = nullptr;
    // Only an exact zh-cn counts; a font listing the language for another territory alone is
    // turned down.
    bool coversChinese = FcPatternGetLangSet(found, FC_LANG, 0, &langs) == FcResultMatch &&
                         FcLangSetHasLang(langs, reinterpret_cast<const FcChar8*>("zh-cn")) == FcLangEqual;
    if (coversChinese && FcPatternGetString(found, FC_FILE, 0, &path) == FcResultMatch) {
      // The path points into the found pattern, so it is copied before that pattern is destroyed.
      // The index picks a face within a collection file and stays 0 when none is given.
      out.first = reinterpret_cast<const char*>(path);
      int index = 0;
      if (FcPatternGetInteger(found, FC_INDEX, 0, &index) == FcResultMatch) out.second = index;
    }
    FcPatternDestroy(found);
  }
  // Match consumes the pattern it is given, so callers pass a fresh one and do not release it.
  FcPatternDestroy(pattern);
  return out;
}
#endif
}  // namespace

FontCache& FontCache::Shared() {
  static FontCache cache;
  return cache;
}

// After TTF_Quit the fonts are already gone with the library; closing them again would crash.
FontCache::~FontCache() {
  if (!TTF_WasInit()) fonts.clear();
  Clear();
}

std::pair<std::string, int> FontCache::FindCjkFont() {
#ifdef __EMSCRIPTEN__
  return {kWebFont, 0};
#else
  if (!FcInit()) return {"", 0};
  FcConfig* config = FcConfigGetCurrent();
  auto found = Match(config, FcNameParse(reinterpret_cast<const FcChar8*>(kFamily)));
  // The second try names no family, so any font covering the language will do.
  if (found.first.empty()) found = Match(config, FcPatternCreate());
  // The look-up happens once; fontconfig's caches are not needed after it.
  FcFini();
  return found;
#endif
}

void FontCache::Locate() {
  // Set before the search, so an empty result is not looked for again.
  located = true;
  auto [path, index] = FindCjkFont();
  file = path;
  faceIndex = index;
  if (file.empty()) {
    failed = true;
    Log::Error("FontCache: fontconfig found no font covering Chinese (wanted \"" + std::string(kFamily) + "\")");
  }
}

const std::string& FontCache::FontFile() {
  if (!located) Locate();
  return file;
}

TTF_Font* FontCache::Get(int pixelSize, bool bold) {
  if (!located) Locate();
  // A failed search, library start or font opening stops requests for every size until Clear.
  if (failed) return nullptr;
  // Clamped before the key is made, so sizes 600 and 512 share one entry.
  pixelSize = std::clamp(pixelSize, 1, 512);
  auto key = std::make_pair(pixelSize, bold);
  if (auto it = fonts.find(key); it != fonts.end()) return it->second;
  if (!TTF_WasInit() && TTF_Init() != 0) {
    Log::Error(std::string("FontCache: SDL_ttf would not start: ") + TTF_GetError());
    failed = true;
    return nullptr;
  }
  TTF_Font* font = TTF_OpenFontIndex(file.c_str(), pixelSize, faceIndex);
  if (!font) {
    Log::Error("FontCache: cannot open '" + file + "': " + TTF_GetError());
    failed = true;
    return nullptr;
  }
  // The style belongs to the font object, so regular and bold need separate objects, and boldness
  // is part of the key.
  if (bold) TTF_SetFontStyle(font, TTF_STYLE_BOLD);
  fonts[key] = font;
  return font;
}

float FontCache::Measure(std::string_view utf8, int pixelSize, bool bold) {
  TTF_Font* font = Get(pixelSize, bold);
  if (!font || utf8.empty()) return 0;
  // A string_view need not end in a zero byte, which SDL_ttf's C string requires.
  std::string s(utf8);
  int w = 0, h = 0;
  if (TTF_SizeUTF8(font, s.c_str(), &w, &h) != 0) return 0;
  return static_cast<float>(w);
}

int FontCache::LineSkip(int pixelSize, bool bold) {
  TTF_Font* font = Get(pixelSize, bold);
  return font ? TTF_FontLineSkip(font) : 0;
}

int FontCache::Height(int pixelSize, bool bold) {
  TTF_Font* font = Get(pixelSize, bold);
  return font ? TTF_FontHeight(font) : 0;
}

std::shared_ptr<Texture> FontCache::RenderRun(std::string_view utf8, int pixelSize, bool bold) {
  TTF_Font* font = Get(pixelSize, bold);
  if (!font || utf8.empty()) return nullptr;
  std::string s(utf8);
  // White text takes on exactly the tint it is later drawn with.
  SDL_Surface* surface = TTF_RenderUTF8_Blended(font, s.c_str(), SDL_Color{255, 255, 255, 255});
  if (!surface) {
    Log::Error(std::string("FontCache: cannot render text: ") + TTF_GetError());
    return nullptr;
  }
  // FromSurface takes over the surface, so it is not freed here. Each call makes a new Texture
  // with its own serial, so a caller drawing the same run again should keep it.
  return Texture::FromSurface(surface);
}

void FontCache::Clear() {
  // Pointers handed out by Get are invalid from here on. Resetting both flags lets the next
  // request search again.
  for (auto& [key, font] : fonts) TTF_CloseFont(font);
  fonts.clear();
  located = false;
  failed = false;
}

}  // namespace engine
