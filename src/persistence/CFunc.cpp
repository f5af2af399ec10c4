/*
 * A toolbox of static helpers for converting values, encoding text, making identifiers and
 * handling files, preferences and colours. Most conversions turn a CValue into text with ObjToStr
 * and parse that strictly, giving 0 when the whole text does not fit. The file helpers strip the
 * filelink prefix with ReplaceFileStart before they touch the disk, so callers may pass paths with
 * or without it. The random generator, the record counter and the assets path live in one State
 * object that S() builds on first use; the other helpers keep no state here.
 */
#include "persistence/CFunc.h"

// In order: shared state and number parsing; conversions; encodings and digests; identifiers and
// clock helpers; paths and files; preferences and colours.

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>
#include <random>
#include <string_view>

#include "platform/crypto/Crypto.h"
#include "platform/device/Device.h"
#include "platform/log/Log.h"
#include "platform/store/Files.h"
#include "platform/store/Paths.h"
#include "platform/store/PrefStore.h"

namespace {

// Seconds from 0001-01-01 to 1970-01-01, for the 100-nanosecond tick count of local time.
constexpr long long kEpochSecondsFromYearOne = 62135596800LL;
constexpr long long kTicksPerSecond = 10000000LL;
// The test comes before the increment, so the counter runs from 1 to 991 and then starts again at
// 1, which always fits three digits.
constexpr int kRecordCounterLimit = 990;

// Made when the class is first used: the tick count of that moment seeds the generator.
struct State {
  long long tick = 0;
  std::mt19937 randomn;
  int iRDID2 = 0;
  std::string assetsPath;

  State() {
    std::tm now = engine::Device::LocalNow();
    // timegm reads the local clock fields as if they were UTC, so the ticks count local wall-clock
    // time.
    tick = (static_cast<long long>(timegm(&now)) + kEpochSecondsFromYearOne) * kTicksPerSecond;
    const auto low = static_cast<std::uint32_t>(static_cast<unsigned long long>(tick) & 0xFFFFFFFFu);
    const auto high = static_cast<std::uint32_t>(static_cast<unsigned long long>(tick) >> 32);
    // Both halves of the 64-bit count are folded into the 32-bit seed with OR.
    randomn.seed(low | high);
  }
};

State& S() {
  static State state;
  return state;
}

// The result is a view into the caller's text and must not outlive it. The casts are needed
// because isspace is undefined for negative char values, which UTF-8 bytes can be.
std::string_view Trim(std::string_view text) {
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
  return text;
}

// Integer text with optional sign and surrounding white space, within [lo, hi].
bool ParseInteger(std::string_view text, long long lo, long long hi, long long& out) {
  text = Trim(text);
  // from_chars takes no plus sign, so one is dropped: "+12" gives 12. In "+-5" it stays, so that
  // the parse fails instead of giving -5.
  if (text.size() > 1 && text.front() == '+' && text[1] != '-') text.remove_prefix(1);
  long long value = 0;
  const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The parse must use up the text: "12a" and "1.5" fail, as do numbers too large for long long.
  // On failure out keeps its old value.
  if (text.empty() || ec != std::errc() || ptr != text.data() + text.size() || value < lo || value > hi) {
    return false;
  }
  out = value;
  return true;
}

// Decimal or exponent notation with optional sign and surrounding white space.
bool ParseDouble(std::string_view text, double& out) {
  text = Trim(text);
  if (text.size() > 1 && text.front() == '+' && text[1] != '-') text.remove_prefix(1);
  double value = 0;
  // from_chars ignores the locale, so the decimal sign is a point and "1,5" fails. It also accepts
  // "inf" and "nan", so the result need not be finite; "1e999" is out of range and fails.
  const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || ec != std::errc() || ptr != text.data() + text.size()) return false;
  out = value;
  return true;
}

// Round to nearest with ties to even, independent of the floating-point rounding mode.
double RoundHalfEven(double x) {
  double f = std::floor(x);
  const double diff = x - f;
  if (diff > 0.5 || (diff == 0.5 && std::fmod(f, 2.0) != 0.0)) f += 1.0;
  return f;
}

std::string DoubleToText(double value) {
  char buf[64];
  // Writes the shortest digits that read back as the same double: 0.1 gives "0.1", 1.0 gives "1",
  // and 1e20 gives "1E+20" after the exponent letter is raised.
  const auto [ptr, ec] = std::to_chars(buf, buf + sizeof buf, value);
  std::string text(buf, ec == std::errc() ? ptr : buf);
  for (char& c : text) {
    if (c == 'e') c = 'E';
  }
  return text;
}

void ReplaceAll(std::string& text, std::string_view from, std::string_view to) {
  // An empty pattern matches at every position, so the loop would not end.
  if (from.empty()) return;
  // The search goes on behind the inserted text, so a replacement that contains the pattern is not
  // replaced again.
  for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
    text.replace(at, from.size(), to);
  }
}

// UTF-8 to UTF-16 units; every byte that does not start a valid sequence becomes U+FFFD.
std::u16string Utf8ToUtf16(std::string_view s) {
  std::u16string out;
  std::size_t i = 0;
  while (i < s.size()) {
    const auto b = static_cast<unsigned char>(s[i]);
    // The top bits of the first byte give the sequence length; 0 marks a byte that cannot start
    // one, such as a stray continuation byte.
    int len = b < 0x80 ? 1 : (b >> 5) == 0x6 ? 2 : (b >> 4) == 0xE ? 3 : (b >> 3) == 0x1E ? 4 : 0;
    char32_t cp = len == 1 ? b : len == 2 ? (b & 0x1F) : len == 3 ? (b & 0x0F) : (b & 0x07);
    bool ok = len > 0 && i + len <= s.size();
    for (int k = 1; ok && k < len; ++k) {
      const auto c = static_cast<unsigned char>(s[i + k]);
      ok = (c & 0xC0) == 0x80;
      cp = (cp << 6) | (c & 0x3F);
    }
    // Smallest code point allowed for each length, indexed by len. It turns away overlong forms:
    // C0 80 decodes to 0, below the 0x80 that two bytes need.
    static constexpr char32_t kMin[] = {0, 0, 0x80, 0x800, 0x10000};
    ok = ok && cp >= kMin[len] && cp <= 0x10FFFF && (cp < 0xD800 || cp > 0xDFFF);
    if (!ok) {
      out.push_back(u'\uFFFD');
      // Only one byte is skipped, so decoding picks up again at the next possible start. A cut-off
      // E2 82 at the end gives two replacement characters.
      ++i;
      continue;
    }
    if (cp >= 0x10000) {
      // Splits the code point into a surrogate pair: U+1F600 leaves 0xF600, whose upper bits give
      // D83D and whose lower ten bits give DE00.
      cp -= 0x10000;
      out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
      out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
    } else {
      out.push_back(static_cast<char16_t>(cp));
    }
    i += static_cast<std::size_t>(len);
  }
  return out;
}

// Returns the folder that could not be made, for the caller's log line, or "" when it exists, was
// made, or the path names no folder.
std::string EnsureParentDir(const std::string& path) {
  const std::string dir = CFunc::GetFileDirectory(path);
  if (!dir.empty() && !engine::Files::Exists(dir) && !engine::Files::EnsureDir(dir)) return dir;
  return {};
}

}  // namespace

// The upper bound is exclusive: 1 and 4 give 1, 2 or 3. Equal or reversed bounds return min
// without drawing a number, so a seeded sequence does not move on.
int CFunc::myRandom(int min, int max) {
  if (max <= min) {
    if (max < min)
      engine::Log::Error("CFunc.myRandom: max " + std::to_string(max) + " below min " + std::to_string(min));
    return min;
  }
  std::uniform_int_distribution<long long> dist(min, static_cast<long long>(max) - 1);
  return static_cast<int>(dist(S().randomn));
}

void CFunc::SetRandomSeed(std::uint32_t seed) {
  S().randomn.seed(seed);
}

std::string CFunc::ObjToStr(const CValue& obj) {
  struct Visitor {
    // An empty value becomes empty text, which the numeric conversions then read as 0.
    std::string operator()(std::monostate) const { return {}; }
    std::string operator()(const std::string& s) const { return s; }
    std::string operator()(int v) const { return std::to_string(v); }
    std::string operator()(long long v) const { return std::to_string(v); }
    std::string operator()(double v) const { return DoubleToText(v); }
    std::string operator()(bool v) const { return v ? "True" : "False"; }
  };
  return std::visit(Visitor{}, obj);
}

int CFunc::ObjToInt16(const CValue& obj) {
  long long v = 0;
  // A number outside 16 bits gives 0 instead of wrapping: "40000" gives 0, "-32768" is kept.
  if (!ParseInteger(ObjToStr(obj), std::numeric_limits<std::int16_t>::min(), std::numeric_limits<std::int16_t>::max(),
                    v))
    return 0;
  return static_cast<int>(v);
}

// Works on the text of the value, so the string "7" gives 7 and "7.5" gives 0. A plain double
// argument takes the rounding overload instead.
int CFunc::ObjToInt32(const CValue& obj) {
  long long v = 0;
  if (!ParseInteger(ObjToStr(obj), std::numeric_limits<int>::min(), std::numeric_limits<int>::max(), v)) return 0;
  return static_cast<int>(v);
}

int CFunc::ObjToInt32(double obj) {
  if (std::isnan(obj)) return 0;
  // Rounding comes before the range check: 2147483647.4 still fits, while 2147483647.5 rounds up
  // to 2147483648 and gives 0. Casting a value out of range would be undefined.
  const double r = RoundHalfEven(obj);
  if (r < static_cast<double>(std::numeric_limits<int>::min()) ||
      r > static_cast<double>(std::numeric_limits<int>::max()))
    return 0;
  return static_cast<int>(r);
}

long long CFunc::ObjToInt64(const CValue& obj) {
  // Numbers are converted directly, without the way through text; only strings and the empty value
  // reach the parser below.
  if (const auto* d = std::get_if<double>(&obj)) {
    if (std::isnan(*d)) return 0;
    const double r = RoundHalfEven(*d);
    // 2^63 is exactly representable; anything at or beyond it does not fit.
    if (r < -9223372036854775808.0 || r >= 9223372036854775808.0) return 0;
    return static_cast<long long>(r);
  }
  if (const auto* b = std::get_if<bool>(&obj)) return *b ? 1 : 0;
  if (const auto* i = std::get_if<int>(&obj)) return *i;
  if (const auto* l = std::get_if<long long>(&obj)) return *l;
  long long v = 0;
  if (!ParseInteger(ObjToStr(obj), std::numeric_limits<long long>::min(), std::numeric_limits<long long>::max(), v))
    return 0;
  return v;
}

double CFunc::ObjToDouble(const CValue& obj) {
  double v = 0;
  return ParseDouble(ObjToStr(obj), v) ? v : 0.0;
}

float CFunc::ObjToFloat(const CValue& obj) {
  return static_cast<float>(ObjToDouble(obj));
}

int CFunc::FloatToInt100(float value, float t) {
  // The product is rounded to float before the floor. 0.29f times 100 becomes 29 here, but in
  // double it would stay just below 29 and floor to 28. Negative products go down: -1.5 gives -2.
  const float product = value * t;
  return ObjToInt32(std::floor(static_cast<double>(product)));
}

// Swaps the three Base64 signs for ones outside its alphabet, so DecodeBase64 can undo it exactly:
// the bytes FB FF encode to "+/8=" and come out as "_|8@".
std::string CFunc::EncodeBase64(const std::string& source) {
  std::string text = engine::Crypto::Base64Encode(source);
  std::replace(text.begin(), text.end(), '/', '|');
  std::replace(text.begin(), text.end(), '+', '_');
  std::replace(text.begin(), text.end(), '=', '@');
  return text;
}

std::string CFunc::DecodeBase64(const std::string& result) {
  std::string text = result;
  std::replace(text.begin(), text.end(), '|', '/');
  std::replace(text.begin(), text.end(), '_', '+');
  std::replace(text.begin(), text.end(), '@', '=');
  const auto bytes = engine::Crypto::Base64Decode(text);
  // Text that does not decode is returned with the standard signs put back, so it can differ from
  // the argument.
  return bytes ? *bytes : text;
}

std::string CFunc::CommonMD5(const std::string& str) {
  std::string hex = engine::Crypto::Md5Hex(str);
  // Fixes the digest to lower case, whichever case Md5Hex uses.
  for (char& c : hex) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return hex;
}

// Escapes UTF-16 units, not UTF-8 bytes: a space gives %20, U+4E2D gives %4E2D, and a character
// above U+FFFF gives two escapes, one for each surrogate. The hex digits are not padded.
std::string CFunc::WSQUrlEncode(const std::string& str) {
  static constexpr std::string_view kKeep = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789-_~.";
  std::string out;
  for (char16_t unit : Utf8ToUtf16(str)) {
    if (unit < 0x80 && kKeep.find(static_cast<char>(unit)) != std::string_view::npos) {
      out.push_back(static_cast<char>(unit));
      continue;
    }
    char buf[8];
    const auto [ptr, ec] = std::to_chars(buf, buf + sizeof buf, static_cast<unsigned>(unit), 16);
    out.push_back('%');
    for (char* p = buf; ec == std::errc() && p != ptr; ++p)
      out.push_back(static_cast<char>(std::toupper(static_cast<unsigned char>(*p))));
  }
  return out;
}

int CFunc::getLayerID(const std::string& headname) {
  std::string text = headname;
  // Strips the words wherever they stand: "line12" gives 12 and "block3" gives 3. A name with
  // other text left over gives 0.
  ReplaceAll(text, "line", "");
  ReplaceAll(text, "block", "");
  return ObjToInt32(CValue(text));
}

std::string CFunc::JsonFormat(const std::string& json) {
  std::string text = json;
  // Only the pair is removed; a lone line feed or carriage return stays.
  ReplaceAll(text, "\r\n", "");
  return text;
}

// Fourteen digits of local time and three of the counter, 17 in all. The counter keeps identifiers
// made within one second apart until it wraps.
std::string CFunc::GetRecordID() {
  State& s = S();
  if (s.iRDID2 > kRecordCounterLimit) s.iRDID2 = 0;
  ++s.iRDID2;
  const std::tm now = engine::Device::LocalNow();
  char stamp[32];
  const std::size_t n = std::strftime(stamp, sizeof stamp, "%Y%m%d%H%M%S", &now);
  char counter[8];
  std::snprintf(counter, sizeof counter, "%03d", s.iRDID2);
  return std::string(stamp, n) + counter;
}

// Counts digits from the end and skips everything else: in "a1b2c3" place 1 is 3 and place 2 is 2.
// Places below 1 count as 1. With too few digits the result is 0, the same as for a found 0.
int CFunc::Get_EndNumber(const std::string& openid, int iWhere) {
  const int wanted = std::max(iWhere, 1);
  int seen = 0;
  for (auto it = openid.rbegin(); it != openid.rend(); ++it) {
    if (*it >= '0' && *it <= '9' && ++seen == wanted) return *it - '0';
  }
  return 0;
}

// Same as the epoch's local wall-clock time subtracted from the given wall-clock time.
int CFunc::ConvertDateTimeInt(const std::tm& time) {
  // timegm may normalise the fields it is given, so it works on a copy.
  std::tm given = time;
  const std::time_t zero = 0;
  std::tm epochLocal{};
  localtime_r(&zero, &epochLocal);
  // Both times are read as UTC, so the zone cancels out: eight hours east the epoch reads 08:00,
  // and 08:01 that day gives 60.
  const long long seconds = static_cast<long long>(timegm(&given)) - static_cast<long long>(timegm(&epochLocal));
  return static_cast<int>(seconds);
}

bool CFunc::IsIphoneXAbove() {
  return false;
}

std::string CFunc::ReplaceFileStart(const std::string& path) {
  // A path is changed only when the prefix stands at its start; the replacement then removes later
  // occurrences too.
  if (path.rfind(filelink, 0) != 0) return path;
  std::string text = path;
  ReplaceAll(text, filelink, "");
  return text;
}

// "a\b//c.txt" gives "a/b", "/x" gives "/", and both "/" and "x" give "". Backslashes are turned
// first, so the prefix and the last separator are looked for in one form.
std::string CFunc::GetFileDirectory(const std::string& path) {
  std::string text = path;
  std::replace(text.begin(), text.end(), '\\', '/');
  if (text.rfind(filelink, 0) == 0) text.erase(0, std::string_view(filelink).size());
  const std::size_t slash = text.rfind('/');
  if (slash == std::string::npos) return {};
  if (slash == 0) return text.size() == 1 ? std::string() : std::string("/");
  std::string dir = text.substr(0, slash);
  while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
  return dir;
}

std::string CFunc::FileGetExtension(const std::string& path) {
  const std::string text = ReplaceFileStart(path);
  const std::size_t dot = text.rfind('.');
  const std::size_t slash = text.rfind('/');
  // A dot before the last slash belongs to a folder: "a.b/c" has no extension, and neither has
  // "name.". "c.tar.gz" gives ".gz", with the dot.
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash) || dot + 1 == text.size()) return {};
  return text.substr(dot);
}

std::string CFunc::GetLocalPath() {
  return filelink + engine::Paths::PersistentDataPath();
}

std::string CFunc::GetLocalAssetsPath() {
  // Until SetAssetsPath has been called this is the prefix alone.
  return filelink + S().assetsPath;
}

void CFunc::SetAssetsPath(std::string path) {
  S().assetsPath = std::move(path);
}

bool CFunc::FileExists(const std::string& path) {
  return engine::Files::Exists(ReplaceFileStart(path));
}

bool CFunc::FileCopy(const std::string& path, const std::string& pathto) {
  const std::string from = ReplaceFileStart(path);
  const std::string to = ReplaceFileStart(pathto);
  // A missing source returns before the target's folder is made.
  if (!engine::Files::Exists(from)) return false;
  EnsureParentDir(to);
  engine::Files::Copy(from, to);
  return true;
}

void CFunc::FileDelete(const std::string& path) {
  engine::Files::Delete(ReplaceFileStart(path));
}

void CFunc::StreamWriter(const std::string& path, const std::string& data) {
  const std::string file = ReplaceFileStart(path);
  // The folder comes first, so a missing parent is made and not reported as a write failure.
  // Callers learn of an error only through the log, which shows the path as they passed it.
  const std::string badDir = EnsureParentDir(file);
  if (!badDir.empty()) {
    engine::Log::Error("文件写入失败:" + path + " Error:cannot create folder " + badDir);
  } else if (!engine::Files::WriteText(file, data)) {
    engine::Log::Error("文件写入失败:" + path + " Error:cannot write the file");
  }
}

void CFunc::StreamWriter(const std::string& path, const std::vector<unsigned char>& data) {
  const std::string file = ReplaceFileStart(path);
  const std::string badDir = EnsureParentDir(file);
  if (!badDir.empty()) {
    engine::Log::Error("文件写入失败:" + path + " Error:cannot create folder " + badDir);
  } else if (!engine::Files::WriteBytes(file, data)) {
    engine::Log::Error("文件写入失败:" + path + " Error:cannot write the file");
  }
}

std::string CFunc::StreamReader(const std::string& path) {
  std::string text;
  // A file that cannot be read and an empty file both give "".
  if (!engine::Files::ReadText(ReplaceFileStart(path), text)) return {};
  return text;
}

void CFunc::PPSetString(const std::string& key, const std::string& val) {
  engine::PrefStore::Shared().SetString(key, val);
}

std::string CFunc::PPGetString(const std::string& key) {
  return engine::PrefStore::Shared().GetString(key, "");
}

engine::Color CFunc::StrToColor(const std::string& hexStr, float alpha) {
  const std::string_view text = Trim(hexStr);
  std::uint32_t value = 0;
  // Takes bare hex digits only, so a leading "#" or "0x" fails and gives black with the requested
  // alpha.
  const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value, 16);
  if (text.empty() || ec != std::errc() || ptr != text.data() + text.size()) {
    engine::Log::Error("CFunc.StrToColor: \"" + hexStr + "\" is not a hexadecimal colour");
    return {0, 0, 0, alpha};
  }
  // "FF8000" gives 1, about 0.502 and 0. With eight digits the top byte is ignored, because alpha
  // comes from the argument.
  return {static_cast<float>((value >> 16) & 0xFF) / 255.0f, static_cast<float>((value >> 8) & 0xFF) / 255.0f,
          static_cast<float>(value & 0xFF) / 255.0f, alpha};
}
