/*
 * Gathers stateless helpers for tweens, text and folders with two pieces of process-wide state:
 * the network clock's last answer and the optional fixed shuffle source. The tween helpers share a
 * pattern: reject a missing target with a log line, usually stop what runs on it, set a start
 * value, then start the tween and attach the completion through Finish. The curve flights differ
 * only in their arguments to Flight. For the clock, FetchNetDateTime does the waiting and stores
 * the answer, which GetNetDateTime extrapolates without a request. Folder requests pass through
 * FolderIn, which checks the name before anything is created.
 */
#include "people/SAUtil.h"

// Index: tweens and fades; curve flights; time and text; network clock;
// shuffle and screen; folders and downloads.

#include <cctype>
#include <chrono>
#include <climits>
#include <cmath>
#include <cstdio>
#include <string_view>

#include "people/HttpDate.h"
#include "people/ThumbnailLoader.h"
#include "persistence/BezierMath.h"
#include "platform/core/Node.h"
#include "platform/device/Device.h"
#include "platform/log/Log.h"
#include "platform/net/HttpClient.h"
#include "platform/store/Files.h"
#include "platform/store/Paths.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

using engine::Color;
using engine::Ease;
using engine::Node;
using engine::Tweens;
using engine::Vec2;
using engine::Vec3;

namespace {

// Takes the action by value and moves it into the tween; an empty one is not attached, so nothing
// tries to call it.
void Finish(const engine::TweenPtr& t, SAUtil::Action complete) {
  if (complete) t->OnComplete(std::move(complete));
}

// Stops the tweens of a rect's node: anchored, position and scale tweens all belong to it.
bool StopRect(engine::RectTransform* rect) {
  // A rect without a node counts as missing too, since the tweens are stopped by node. The caller
  // logs under its own name on false.
  if (!rect || !rect->GetNode()) return false;
  Tweens::Kill(rect->GetNode());
  return true;
}

}  // namespace

void SAUtil::LogMissing(const char* where) {
  engine::Log::Error(std::string(where) + ": no target given");
}

// ---- Window and panel tweens ------------------------------------------------

void SAUtil::MoveX(engine::RectTransform* rectangle, float startPos, float endPosX, float moveTime, Action Complete) {
  // Stopping comes before the jump to the start value; otherwise a running tween could write its
  // own position over it.
  if (!StopRect(rectangle)) return LogMissing("SAUtil::MoveX");
  rectangle->anchoredPosition.x = startPos;
  Finish(Tweens::AnchorPosX(rectangle, endPosX, moveTime)->SetEase(Ease::Linear), std::move(Complete));
}

void SAUtil::MoveY(engine::RectTransform* rectangle, float startPosY, float _endYPos, float moveTime,
                   Action moveComplete) {
  if (!StopRect(rectangle)) return LogMissing("SAUtil::MoveY");
  rectangle->anchoredPosition.y = startPosY;
  Finish(Tweens::AnchorPosY(rectangle, _endYPos, moveTime)->SetEase(Ease::Linear), std::move(moveComplete));
}

void SAUtil::HideWindowMoveY(engine::RectTransform* rectangle, float startYOffset, float moveTime,
                             Action moveComplete) {
  if (!StopRect(rectangle)) return LogMissing("SAUtil::HideWindowMoveY");
  // No start value is set, so a slide-in that was cut short turns back from where it had got to.
  Finish(Tweens::AnchorPosY(rectangle, startYOffset, moveTime)->SetEase(Ease::InBack), std::move(moveComplete));
}

void SAUtil::MovePos(engine::RectTransform* rectangle, Vec2 startPos, Vec2 endPos, float moveTime, Action Complete) {
  if (!StopRect(rectangle)) return LogMissing("SAUtil::MovePos");
  rectangle->anchoredPosition = startPos;
  Finish(Tweens::AnchorPos(rectangle, endPos, moveTime)->SetEase(Ease::OutBack), std::move(Complete));
}

void SAUtil::WindowScaleShow(Node* node, float scaleTimer, Action complete) {
  if (!node) return LogMissing("SAUtil::WindowScaleShow");
  // The node is the key for its scale and position tweens alike, so a slide running on the same
  // node stops as well.
  Tweens::Kill(node);
  node->SetLocalScale({0, 0, 0});
  Finish(Tweens::Scale(node, 1.0f, scaleTimer)->SetEase(Ease::OutQuart), std::move(complete));
}

void SAUtil::HideWindowScale(Node* node, float scaleTimer, Action scaleComplete) {
  if (!node) return LogMissing("SAUtil::HideWindowScale");
  // Replaces a pop-in still under way; the shrink then starts from the scale reached so far.
  Tweens::Kill(node);
  Finish(Tweens::Scale(node, 0.0f, scaleTimer)->SetEase(Ease::InBack), std::move(scaleComplete));
}

void SAUtil::DoScale(Node* node, Vec3 target, float duration, Action complete) {
  // Reads the default ease at the time of the call, so a later change of that setting does not
  // alter this tween.
  DoScale(node, target, duration, std::move(complete), engine::TweenManager::Get().DefaultEase());
}

void SAUtil::DoScale(Node* node, Vec3 target, float duration, Action complete, Ease ease) {
  if (!node) return LogMissing("SAUtil::DoScale");
  // Nothing is stopped here, so the caller must see to it that no other scale tween is working on
  // the node.
  Finish(Tweens::Scale(node, target, duration)->SetEase(ease), std::move(complete));
}

void SAUtil::DoRotate(Node* node, float rotateTarget, float duration) {
  if (!node) return LogMissing("SAUtil::DoRotate");
  // FastBeyond360 keeps the whole angle: a target of 720 makes two turns instead of being reduced
  // to none.
  Tweens::RotateLocal(node, {0, 0, rotateTarget}, duration, engine::RotateMode::FastBeyond360);
}

// ---- Colour fades -------------------------------------------------------------

void SAUtil::ColorFill(engine::Image* image, float scalTimer, Color color) {
  if (!image) return LogMissing("SAUtil::ColorFill");
  // Colour tweens are stopped by the image itself, not its node, so a scale or slide on the node
  // goes on during the fade.
  Tweens::Kill(image);
  image->color = Color::Clear();
  Tweens::GraphicColor(image, color, scalTimer);
}

void SAUtil::ColorCLear(engine::Image* image, float scalTimer) {
  if (!image) return LogMissing("SAUtil::ColorCLear");
  // The fade starts from the present colour, so cutting off a ColorFill halfway causes no jump.
  Tweens::Kill(image);
  Tweens::GraphicColor(image, Color::Clear(), scalTimer);
}

void SAUtil::ColorCLearAlpha(engine::Image* image, Color color, float scalTimer) {
  if (!image) return LogMissing("SAUtil::ColorCLearAlpha");
  Tweens::Kill(image);
  Tweens::GraphicColor(image, color, scalTimer);
}

void SAUtil::TextColorCLear(engine::Text* text, float scalTimer) {
  if (!text) return LogMissing("SAUtil::TextColorCLear");
  Tweens::Kill(text);
  Tweens::GraphicColor(text, Color::Clear(), scalTimer);
}

// ---- Curve flights ------------------------------------------------------------

std::vector<Vec3> SAUtil::Bezier2Path(Vec3 startPos, Vec3 controlPos, Vec3 endPos, int pointCount) {
  // Also keeps a negative count from reaching reserve, where it would turn into a huge size.
  if (pointCount < 1) {
    engine::Log::Error("SAUtil::Bezier2Path: pointCount " + std::to_string(pointCount) + " is below 1; no points");
    return {};
  }
  std::vector<Vec3> points;
  points.reserve(static_cast<size_t>(pointCount));
  // Four points lie at t = 0.25, 0.5, 0.75 and 1, so the last is endPos. The start can be left out
  // because Flight puts the node there first. The cast to float matters: integer division would
  // give 0 for every point but the last.
  for (int i = 1; i <= pointCount; ++i)
    points.push_back(BezierMath::Bezier_2(startPos, controlPos, endPos, static_cast<float>(i) / pointCount));
  return points;
}

void SAUtil::Flight(const char* where, Node* node, Vec3 p0, Vec3 p1, Vec3 p2, float duration, int pointCount, Ease ease,
                    Action Complete, float scale, FlightTurn turn) {
  if (!node) return LogMissing(where);
  Tweens::Kill(node);
  // Comes after the stop and before the path is started, so the flight begins at p0 wherever the
  // node was.
  node->SetWorldPosition(p0);
  auto seq = Tweens::NewSequence();
  // Ties the whole sequence to the node, so that stopping the node's tweens, as the next flight
  // does, finds the sequence too.
  seq->SetTarget(node->Self());
  // The chosen ease applies to the path alone; the scaling and the turn joined below do not
  // receive it.
  seq->Append(
      Tweens::Path(node, Bezier2Path(p0, p1, p2, pointCount), duration, engine::PathType::Linear, 10)->SetEase(ease));
  seq->Join(Tweens::Scale(node, scale, duration));
  // Joined tweens run beside the path and share its duration, so position, scale and turn end
  // together. With None the rotation is left untouched.
  if (turn == FlightTurn::Local)
    seq->Join(Tweens::RotateLocal(node, {0, 0, -144}, duration, engine::RotateMode::FastBeyond360));
  else if (turn == FlightTurn::World)
    seq->Join(Tweens::Rotate(node, {0, 0, -144}, duration, engine::RotateMode::FastBeyond360));
  // Attached to the sequence rather than to one of its parts, so the action runs once for the
  // whole flight.
  Finish(seq, std::move(Complete));
}

void SAUtil::doBezierMove(Node* node, Vec3 p0, Vec3 p1, Vec3 p2, float duration, int pointCount, Ease ease,
                          Action Complete, float scaleAmount) {
  Flight("SAUtil::doBezierMove", node, p0, p1, p2, duration, pointCount, ease, std::move(Complete), scaleAmount,
         FlightTurn::Local);
}

void SAUtil::doBezierMoveFlyStar(Node* node, Vec3 p0, Vec3 p1, Vec3 p2, float duration, int pointCount, Ease ease,
                                 Action Complete) {
  Flight("SAUtil::doBezierMoveFlyStar", node, p0, p1, p2, duration, pointCount, ease, std::move(Complete), 0.7f,
         FlightTurn::World);
}

void SAUtil::doBezierMove2(Node* node, Vec3 p0, Vec3 p1, Vec3 p2, float duration, int pointCount, Ease ease,
                           Action Complete, float scale) {
  Flight("SAUtil::doBezierMove2", node, p0, p1, p2, duration, pointCount, ease, std::move(Complete), scale,
         FlightTurn::None);
}

// ---- Time and text ------------------------------------------------------------

std::string SAUtil::FormatTime(float totalSeconds) {
  // Truncation as the game always wrote it; the clamp only keeps the conversions defined.
  double t = std::isnan(totalSeconds) ? 0.0 : totalSeconds;
  // A quarter of the range leaves room for the products below; infinite input is brought to this
  // bound as well.
  constexpr double kLimit = static_cast<double>(LLONG_MAX) / 4;
  if (t > kLimit) t = kLimit;
  if (t < -kLimit) t = -kLimit;
  // Each part is cut, not rounded: 4325.9 gives h = 1, leaving 725.9, so m = 12, leaving 5.9, so s
  // = 5, written "01:12:05".
  auto h = static_cast<long long>(t / 3600);
  auto m = static_cast<long long>((t - 3600.0 * h) / 60);
  auto s = static_cast<long long>(t - 3600.0 * h - 60.0 * m);
  auto two = [](long long v) {
    std::string text = std::to_string(v);
    if (v <= 9) text.insert(text.begin(), '0');
    return text;
  };
  return two(h) + ":" + two(m) + ":" + two(s);
}

std::string SAUtil::RemoveBom(std::string _data) {
  // Removes one mark at most. Text shorter than three bytes, empty text included, comes back
  // unchanged.
  if (_data.size() >= 3 && _data.compare(0, 3, "\xEF\xBB\xBF") == 0) return _data.substr(3);
  return _data;
}

int SAUtil::DaysToTargetDate(std::string targetDate) {
  int year = 0, month = 0, day = 0;
  char sep1 = 0, sep2 = 0;
  int used = 0;
  // The %n count is not part of sscanf's result, hence 5 for five fields. It leaves in used the
  // place where the date ended: 8 for "2024/3/7 10:00". Requiring equal separators rejects
  // "2024-03/07".
  bool ok = std::sscanf(targetDate.c_str(), "%4d%c%2d%c%2d%n", &year, &sep1, &month, &sep2, &day, &used) == 5 &&
            sep1 == sep2 && (sep1 == '-' || sep1 == '/') && HttpDate::ValidDate(year, month, day);
  // Whatever follows the date must be a time part, which does not count.
  if (ok && used < static_cast<int>(targetDate.size())) ok = targetDate[used] == ' ' || targetDate[used] == 'T';
  if (!ok) {
    engine::Log::Error("SAUtil::DaysToTargetDate: \"" + targetDate + "\" is not a date; 0 days");
    // Today's date gives 0 as well, so a caller cannot tell the two cases apart by the result.
    return 0;
  }
  std::tm now = engine::Device::LocalNow();
  // std::tm counts years from 1900 and months from 0, hence the two corrections.
  long long today = HttpDate::DaysFromCivil(now.tm_year + 1900, now.tm_mon + 1, now.tm_mday);
  // Positive for a date in the past: on 5 March, a target of 1 March gives 4 and one of 7 March
  // gives -2. Both sides are whole calendar days, so the hour plays no part.
  return static_cast<int>(today - HttpDate::DaysFromCivil(year, month, day));
}

// ---- Network clock ------------------------------------------------------------

namespace {
// The answer to one url. The two times are a pair taken at the same moment and mean something only
// once answered is true.
struct NetClock {
  std::string url;
  // The latest answer of that server and the device time it came at.
  bool answered = false;
  std::time_t serverTime = 0;
  std::time_t deviceTime = 0;
};

NetClock& Clock() {
  // Created on first use and shared by the setter, the reader and the fetch routine; nothing here
  // locks it.
  static NetClock clock;
  return clock;
}

// Header names compare without case.
bool SameLetters(std::string_view a, std::string_view lower) {
  // The second argument must already be in lower case, as only the first is converted.
  if (a.size() != lower.size()) return false;
  // The cast is needed because std::tolower is undefined for negative char values.
  for (size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != lower[i]) return false;
  return true;
}

// The time a finished clock request gives; the device clock on any failure.
std::time_t ReadAnswer(const engine::HttpResponse& response) {
  // A failed request and an unreadable Date both fall back to the device clock; a successful
  // answer without that header gives kMinDateTime. The first Date header found decides.
  if (!response.Ok()) {
    engine::Log::Info("SAUtil::GetNetDateTime: " + response.errorText + "; using the device clock");
    return engine::Device::Now();
  }
  for (const auto& [name, value] : response.headers) {
    if (!SameLetters(name, "date")) continue;
    if (auto when = HttpDate::Parse(value)) return *when;
    engine::Log::Info("SAUtil::GetNetDateTime: bad Date \"" + value + "\"; using the device clock");
    return engine::Device::Now();
  }
  return SAUtil::kMinDateTime;
}
}  // namespace

void SAUtil::SetNetClockUrl(std::string url) {
  // Replacing the whole record clears answered together with the times, so an old server's answer
  // cannot be read under the new url.
  Clock() = NetClock{std::move(url)};
}

const std::string& SAUtil::NetClockUrl() {
  return Clock().url;
}

std::time_t SAUtil::GetNetDateTime() {
  const NetClock& clock = Clock();
  if (clock.url.empty() || !clock.answered) return engine::Device::Now();
  // A server without a Date said "the smallest date-time"; that stays its answer.
  if (clock.serverTime == kMinDateTime) return kMinDateTime;
  // An answer of 1000 that came at device time 990 reads as 1030 once the device shows 1020.
  // Setting the device clock in between shifts the result by the same amount.
  return clock.serverTime + (engine::Device::Now() - clock.deviceTime);
}

engine::Task<std::time_t> SAUtil::FetchNetDateTime() {
  // Copied because the routine may be suspended while SetNetClockUrl replaces the record; the
  // comparison after the wait needs the url that was asked.
  std::string url = Clock().url;
  if (url.empty()) co_return engine::Device::Now();
  engine::HttpOptions options{kNetClockTimeoutMs, kNetClockTimeoutMs};
  auto request = engine::HttpClient::Shared().Get(url, options);
  if (!request->Done()) {
    // Named first: g++ 12 destroys a lambda written inside the co_await operand twice.
    auto answered = engine::Until([request] { return request->Done(); });
    co_await answered;
  }
  // May be the device clock after a failure; the caller gets it either way, while the test below
  // decides whether it is kept.
  std::time_t when = ReadAnswer(request->Response());
  NetClock& clock = Clock();
  // A failure keeps an earlier answer; a server changed meanwhile is not credited with it.
  if (clock.url == url && request->Response().Ok()) {
    clock.answered = true;
    clock.serverTime = when;
    clock.deviceTime = engine::Device::Now();
  }
  co_return when;
}

// ---- Shuffle and screen -------------------------------------------------------

namespace {
std::optional<std::mt19937>& FixedSortSource() {
  static std::optional<std::mt19937> source;
  return source;
}
}  // namespace

void SAUtil::SetRandomSortSeed(std::optional<std::uint32_t> seed) {
  // emplace builds a new generator, so setting the same seed again restarts the same series of
  // shuffles.
  if (seed)
    FixedSortSource().emplace(*seed);
  else
    FixedSortSource().reset();
}

std::uint32_t SAUtil::NextSortSeed() {
  // Each shuffle draws one number as its seed. With a fixed source, successive shuffles therefore
  // differ from each other, yet the whole series repeats from run to run.
  if (auto& fixed = FixedSortSource()) return static_cast<std::uint32_t>((*fixed)());
  // Two shuffles within one clock tick still differ.
  static std::uint32_t calls = 0;
  auto ticks = std::chrono::high_resolution_clock::now().time_since_epoch().count();
  // Multiplying by an odd constant gives different 32-bit values for different counts, so equal
  // ticks still yield different seeds. Unsigned overflow simply wraps.
  return static_cast<std::uint32_t>(ticks) ^ (0x9E3779B9u * ++calls);
}

bool SAUtil::isWidthSreen() {
  int w = engine::Device::ScreenWidth();
  int h = engine::Device::ScreenHeight();
  // The height test comes first to prevent a division by zero. 1536 x 2048 gives 0.75 and counts
  // as wide; 1080 x 1920 gives about 0.56 and does not.
  return h > 0 && static_cast<double>(w) / h >= 0.7;
}

bool SAUtil::IsIphoneXAbove() {
  return true;
}

// ---- Folders and downloads ----------------------------------------------------

namespace {

// A folder name may go down into folders but never up or out: no "..", not absolute.
bool SafeFolderName(std::string_view name) {
  // A std::string can carry a zero byte, but a C path call would stop reading there and see
  // another name than the one checked.
  if (name.find('\0') != std::string_view::npos) return false;
  if (!name.empty() && (name[0] == '/' || name[0] == '\\')) return false;
  // Catches drive prefixes such as "C:".
  if (name.size() >= 2 && name[1] == ':') return false;
  size_t start = 0;
  // Compares whole parts between either kind of slash: "a/../b" is refused at its second part,
  // while "a..b" passes. After the last part, start becomes size + 1, which ends the loop.
  while (start <= name.size()) {
    size_t end = name.find_first_of("/\\", start);
    if (end == std::string_view::npos) end = name.size();
    if (name.substr(start, end - start) == "..") return false;
    start = end + 1;
  }
  return true;
}

std::string FolderIn(const std::string& root, const std::string& name, const char* where) {
  if (!SafeFolderName(name)) {
    engine::Log::Error(std::string(where) + ": refused the unsafe folder name \"" + name +
                       "\" (absolute or leading out of the folder)");
    return {};
  }
  // An empty name stands for the root folder itself.
  std::string path = name.empty() ? root : engine::Files::Join(root, name);
  // An empty root is treated as a failure before EnsureDir runs; otherwise the path would be
  // relative to the working directory.
  if (root.empty() || !engine::Files::EnsureDir(path)) {
    engine::Log::Error(std::string(where) + ": cannot create the folder " + path);
    return {};
  }
  return path;
}

}  // namespace

std::string SAUtil::GetFolderInTemp(std::string folderName) {
  return FolderIn(engine::Paths::CachePath(), folderName, "SAUtil::GetFolderInTemp");
}

std::string SAUtil::GetFolderInPersist(std::string folderName) {
  return FolderIn(engine::Paths::PersistentDataPath(), folderName, "SAUtil::GetFolderInPersist");
}

engine::Task<> SAUtil::RequestTexture(std::string url, TextureTarget thumbnail, std::string cachedFolderName) {
  // This function is no coroutine itself, so the folder is resolved during the call, before the
  // returned task is awaited. The name check covers the joined text, so a ".." part in
  // cachedFolderName is refused too and folder is then empty.
  std::string folder = GetFolderInPersist("thumbnail/" + cachedFolderName);
  return ThumbnailLoader::Load(std::move(url), std::move(thumbnail), std::move(folder), nullptr);
}

engine::Task<> SAUtil::RequestSprit(std::string url, TextureTarget thumbnail, std::string cachedFolderName,
                                    Action complete) {
  std::string folder = GetFolderInPersist("thumbnail/" + cachedFolderName);
  // Uses the same cache folder as RequestTexture for equal names; the difference is the completion
  // action handed on.
  return ThumbnailLoader::Load(std::move(url), std::move(thumbnail), std::move(folder), std::move(complete));
}
