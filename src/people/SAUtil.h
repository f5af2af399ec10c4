#pragma once
// The game's shared little operations, so that every window opens and closes
// the same way:
//   window and panel tweens (slides, pop-in and pop-out, scale, rotation),
//   colour fades, flights along a quadratic curve,
//   the time text, the network clock, byte-order marks, days to a date,
//   the list shuffle, screen checks, cache folders and cached picture downloads.
// Every tween operation except DoScale and DoRotate first stops the running
// tweens of its target; a completion action (may be none) runs once at the
// end, and never when the target is destroyed first.
#include <cstdint>
#include <ctime>
#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "platform/core/Handle.h"
#include "platform/core/Math.h"
#include "platform/core/Routine.h"
#include "platform/tween/Ease.h"
#include "platform/tween/Tweens.h"

namespace engine {
class Node;
class RectTransform;
class Image;
class Text;
class Texture;
}  // namespace engine

/// Static shared operations: tweens, time, text, folders and downloads.
class SAUtil {
 public:
  /// A completion action; may be empty.
  using Action = std::function<void()>;
  /// Where a downloaded picture is shown (a raw image, an image's sprite); may be empty.
  using TextureTarget = std::function<void(std::shared_ptr<engine::Texture>)>;
  /// The smallest date-time, 0001-01-01 00:00:00 UTC: the network clock's answer from a server sending no "Date".
  static constexpr std::time_t kMinDateTime = -62135596800;

  /// Anchored x jumps to startPos and moves to endPosX, linear.
  static void MoveX(engine::RectTransform* rectangle, float startPos, float endPosX, float moveTime,
                    Action Complete = nullptr);
  /// Anchored y jumps to startPosY and moves to _endYPos, linear.
  static void MoveY(engine::RectTransform* rectangle, float startPosY, float _endYPos, float moveTime,
                    Action moveComplete = nullptr);
  /// Anchored y moves from where it is to startYOffset, InBack.
  static void HideWindowMoveY(engine::RectTransform* rectangle, float startYOffset, float moveTime,
                              Action moveComplete = nullptr);
  /// Anchored position jumps to startPos and moves to endPos, OutBack.
  static void MovePos(engine::RectTransform* rectangle, engine::Vec2 startPos, engine::Vec2 endPos, float moveTime,
                      Action Complete = nullptr);
  /// Pop-in: local scale set to 0, then to 1 over scaleTimer, OutQuart.
  static void WindowScaleShow(engine::Node* node, float scaleTimer, Action complete = nullptr);
  /// Pop-out: local scale from where it is to 0, InBack.
  static void HideWindowScale(engine::Node* node, float scaleTimer, Action scaleComplete = nullptr);
  /// Local scale to target with the facility's default ease (running tweens are left alone).
  static void DoScale(engine::Node* node, engine::Vec3 target, float duration, Action complete = nullptr);
  /// The same with a chosen ease.
  static void DoScale(engine::Node* node, engine::Vec3 target, float duration, Action complete, engine::Ease ease);
  /// Local rotation to (0, 0, rotateTarget), the full angle (beyond 360), default ease; running tweens stay.
  static void DoRotate(engine::Node* node, float rotateTarget, float duration);

  /// Image colour set to clear, then faded to color.
  static void ColorFill(engine::Image* image, float scalTimer, engine::Color color);
  /// Image colour faded to clear.
  static void ColorCLear(engine::Image* image, float scalTimer);
  /// Image colour faded to color.
  static void ColorCLearAlpha(engine::Image* image, engine::Color color, float scalTimer);
  /// Text colour faded to clear.
  static void TextColorCLear(engine::Text* text, float scalTimer);
  /// A shared material's colour (any engine::Object with a Color `color`) faded to color.
  template <class M>
  static void MaterialColor(const std::shared_ptr<M>& material, engine::Color color, float scalTimer);

  /// Flight from p0 along the curve, scaling to scaleAmount and turning locally to -144 degrees.
  static void doBezierMove(engine::Node* node, engine::Vec3 p0, engine::Vec3 p1, engine::Vec3 p2, float duration,
                           int pointCount, engine::Ease ease, Action Complete, float scaleAmount);
  /// Flight from p0 along the curve, scaling to 0.7 and turning (world) to -144 degrees.
  static void doBezierMoveFlyStar(engine::Node* node, engine::Vec3 p0, engine::Vec3 p1, engine::Vec3 p2, float duration,
                                  int pointCount, engine::Ease ease, Action Complete);
  /// Flight from p0 along the curve, scaling to scale.
  static void doBezierMove2(engine::Node* node, engine::Vec3 p0, engine::Vec3 p1, engine::Vec3 p2, float duration,
                            int pointCount, engine::Ease ease, Action Complete, float scale);
  /// pointCount points of the quadratic curve at t = i / pointCount, i = 1..pointCount (the start left out).
  static std::vector<engine::Vec3> Bezier2Path(engine::Vec3 startPos, engine::Vec3 controlPos, engine::Vec3 endPos,
                                               int pointCount);

  /// "h:mm:ss" with two digits at least for each part ("00:12:05", "100:00:00").
  static std::string FormatTime(float totalSeconds);
  /// Never waits: the clock server's latest answer moved on by the device clock since it came, or the
  /// device clock before the first answer, without a server and after a failure.
  static std::time_t GetNetDateTime();
  /// Routine: asks the clock server (3 s at most, on the download loop) and answers with its "Date";
  /// the device clock when no server is set or on any failure, at once when no server is set.
  static engine::Task<std::time_t> FetchNetDateTime();
  /// How long the clock server may take to answer.
  static constexpr int kNetClockTimeoutMs = 3000;
  /// Sets the clock server (a setting; empty, the default, means the device clock and no request);
  /// forgets the previous server's answer.
  static void SetNetClockUrl(std::string url);
  /// The clock server in use.
  static const std::string& NetClockUrl();
  /// The text without a leading UTF-8 byte-order mark.
  static std::string RemoveBom(std::string _data);
  /// Today's local date minus the date of targetDate ("yyyy-MM-dd" or "yyyy/MM/dd", a time may follow), in
  /// days; 0, logged, when it does not parse.
  static int DaysToTargetDate(std::string targetDate);
  /// A shuffled copy: each element inserted at a random place among those before it (the first ends last).
  template <class T>
  static std::vector<T> RandomSort(const std::vector<T>& list);
  /// Fixes the shuffle's randomness (tests, automation); nullopt goes back to seeding from the clock.
  static void SetRandomSortSeed(std::optional<std::uint32_t> seed);
  /// Whether the screen is at least 0.7 times as wide as it is high.
  static bool isWidthSreen();
  /// Always true.
  static bool IsIphoneXAbove();
  /// The folder inside the cache folder, created; "" (logged) on failure or an unsafe name.
  static std::string GetFolderInTemp(std::string folderName);
  /// The folder inside the persistent-data folder, created; "" (logged) on failure or an unsafe name.
  static std::string GetFolderInPersist(std::string folderName);
  /// Routine: the picture at url from the "thumbnail/<cachedFolderName>" cache, else downloaded and cached.
  static engine::Task<> RequestTexture(std::string url, TextureTarget thumbnail, std::string cachedFolderName);
  /// The same, running complete at the end in every case (also after a failed download).
  static engine::Task<> RequestSprit(std::string url, TextureTarget thumbnail, std::string cachedFolderName,
                                     Action complete);

 private:
  // The turn a flight makes besides moving and scaling.
  enum class FlightTurn { None, Local, World };
  static std::uint32_t NextSortSeed();
  static void LogMissing(const char* where);
  static void Flight(const char* where, engine::Node* node, engine::Vec3 p0, engine::Vec3 p1, engine::Vec3 p2,
                     float duration, int pointCount, engine::Ease ease, Action Complete, float scale, FlightTurn turn);
};

template <class M>
void SAUtil::MaterialColor(const std::shared_ptr<M>& material, engine::Color color, float scalTimer) {
  if (!material) {
    LogMissing("SAUtil::MaterialColor");
    return;
  }
  engine::Tweens::Kill(material.get());
  engine::Handle<M> h(material);
  engine::Tweens::ColorProperty(
      engine::Handle<engine::Object>(h),
      [h] {
        M* m = h.Get();
        return m ? m->color : engine::Color{};
      },
      [h](engine::Color c) {
        if (M* m = h.Get()) m->color = c;
      },
      color, scalTimer);
}

template <class T>
std::vector<T> SAUtil::RandomSort(const std::vector<T>& list) {
  std::mt19937 rng(NextSortSeed());
  std::vector<T> result;
  result.reserve(list.size());
  for (const T& item : list) {
    // Never after the last element: the input's first element always ends last.
    size_t upper = result.empty() ? 0 : result.size() - 1;
    std::uniform_int_distribution<size_t> place(0, upper);
    result.insert(result.begin() + static_cast<std::ptrdiff_t>(place(rng)), item);
  }
  return result;
}
