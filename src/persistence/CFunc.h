#pragma once
// The common toolbox: conversions of loosely typed values, the URL-safe Base64 variant,
// percent-encoding, MD5, record identifiers, file and path operations that accept "file://"
// locations, colour parsing and a few clock helpers.
//
// Loosely typed values are CValue: std::monostate stands for "nothing", the other alternatives
// for a text or a number. Numbers given to the text conversions are first written as text, the
// way the game prints them (booleans as "True"/"False").
#include <cstdint>
#include <ctime>
#include <string>
#include <variant>
#include <vector>

#include "platform/core/Math.h"

/// A loosely typed value: nothing, a text, a number or a boolean.
using CValue = std::variant<std::monostate, std::string, int, long long, double, bool>;

/// Static helpers shared by the whole game.
namespace engine {
class Node;
}

class CFunc {
 public:
  /// The prefix of file locations.
  static constexpr const char* filelink = "file://";

  /// Next pseudo-random value in [min, max); min when max <= min (an error line when max < min).
  static int myRandom(int min, int max);
  /// Reseeds the generator (tests and automation use a fixed seed).
  static void SetRandomSeed(std::uint32_t seed);

  /// Empty for nothing, otherwise the value as text.
  static std::string ObjToStr(const CValue& obj);
  /// 0 for nothing; otherwise the value's text as a 16-bit integer, 0 when it does not parse.
  static int ObjToInt16(const CValue& obj);
  /// 0 for nothing; otherwise the value's text as a 32-bit integer, 0 when it does not parse.
  static int ObjToInt32(const CValue& obj);
  /// The double rounded to the nearest 32-bit integer, ties to even; 0 when out of range or NaN.
  static int ObjToInt32(double obj);
  /// 0 for nothing; the value converted to a 64-bit integer (texts parsed, doubles rounded to
  /// even, booleans 1 or 0); 0 when that fails.
  static long long ObjToInt64(const CValue& obj);
  /// 0 for nothing; otherwise the value's text as a number, 0 when it does not parse.
  static double ObjToDouble(const CValue& obj);
  /// 0 for nothing; otherwise the value's text as a number, 0 when it does not parse.
  static float ObjToFloat(const CValue& obj);
  /// floor(value * t) as a 32-bit integer (0 when out of range).
  static int FloatToInt100(float value, float t);

  /// Standard Base64 of the text with "/" -> "|", "+" -> "_", "=" -> "@".
  static std::string EncodeBase64(const std::string& source);
  /// Inverse of EncodeBase64; text that is not Base64 comes back with the characters mapped back.
  static std::string DecodeBase64(const std::string& result);
  /// The number left after removing every "line" and every "block"; 0 when none.
  static int getLayerID(const std::string& headname);
  /// The text with every CR LF pair removed.
  static std::string JsonFormat(const std::string& json);
  /// Local time "yyyyMMddHHmmss" and a three-digit counter running 001 to 991.
  static std::string GetRecordID();
  /// The iWhere-th decimal digit counted from the end (1 = last; below 1 acts as 1); 0 when absent.
  static int Get_EndNumber(const std::string& openid, int iWhere);

  /// Directory part of the path, with "\" turned into "/" and a leading "file://" removed.
  static std::string GetFileDirectory(const std::string& path);
  /// When the path starts with "file://", the path with every "file://" removed; else the path.
  static std::string ReplaceFileStart(const std::string& path);
  /// Extension of the path, dot included; empty when there is none.
  static std::string FileGetExtension(const std::string& path);
  /// "file://" and the persistent data folder.
  static std::string GetLocalPath();
  /// "file://" and the shipped read-only assets folder.
  static std::string GetLocalAssetsPath();
  /// Sets the shipped assets folder (empty by default).
  static void SetAssetsPath(std::string path);
  /// Whether the file exists.
  static bool FileExists(const std::string& path);
  /// Copies with overwrite, making the target folder; false only when the source is missing.
  static bool FileCopy(const std::string& path, const std::string& pathto);
  /// Deletes the file; errors are ignored.
  static void FileDelete(const std::string& path);
  /// Replaces the file's content with the text, making its folder; failures are logged.
  static void StreamWriter(const std::string& path, const std::string& data);
  /// Replaces the file's content with the bytes, making its folder; failures are logged.
  static void StreamWriter(const std::string& path, const std::vector<unsigned char>& data);
  /// The file's whole text; empty when it is missing or unreadable.
  static std::string StreamReader(const std::string& path);

  /// Writes a string preference.
  static void PPSetString(const std::string& key, const std::string& val);
  /// Reads a string preference; empty when absent.
  static std::string PPGetString(const std::string& key);
  /// MD5 of the bytes as 32 lower-case hexadecimal digits.
  static std::string CommonMD5(const std::string& str);
  /// Percent-encoding per UTF-16 unit: unreserved characters kept, others "%" and upper-case hex.
  static std::string WSQUrlEncode(const std::string& str);
  /// Always false on the platforms the game runs on.
  static bool IsIphoneXAbove();
  /// Colour from hexadecimal "RRGGBB" digits and the alpha; black with the alpha when unreadable.
  static engine::Color StrToColor(const std::string& hexStr, float alpha);
  /// Seconds from the local wall-clock time of the Unix epoch to the given local time.
  static int ConvertDateTimeInt(const std::tm& time);
  /// Destroys every child of the node at once, one at a time, until none is left (nothing for no node).
  static void ClearChildObejct(engine::Node* node);
};
