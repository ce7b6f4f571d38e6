/*
 * Breaks a span of ticks into calendar-like fields and writes them through TextFormat. The
 * tick-based texts all start from Split, while LargestUnit works on seconds directly and leaves
 * spans under a minute to its caller.
 */
#include "core/text/TimeSpanText.h"

#include <cmath>

#include "core/text/TextFormat.h"

TimeSpanText::Parts TimeSpanText::Split(std::int64_t ticks) {
  // The magnitude of INT64_MIN does not fit; one tick less changes nothing that is shown.
  std::int64_t t = ticks < 0 ? (ticks == INT64_MIN ? INT64_MAX : -ticks) : ticks;
  Parts p;
  p.days = t / kTicksPerDay;
  // Each field is the total count of its unit modulo the next larger one: 25 hours give 25 % 24 =
  // 1, with the day counted above.
  p.hours = static_cast<int>(t / kTicksPerHour % 24);
  p.minutes = static_cast<int>(t / kTicksPerMinute % 60);
  p.seconds = static_cast<int>(t / kTicksPerSecond % 60);
  p.milliseconds = static_cast<int>(t / 10'000 % 1000);
  return p;
}

std::string TimeSpanText::HhMmSs(std::int64_t ticks) {
  Parts p = Split(ticks);
  return TextFormat::Format("{0:D2}:{1:D2}:{2:D2}", p.hours, p.minutes, p.seconds);
}

std::string TimeSpanText::MinutesSeconds(std::int64_t ticks) {
  Parts p = Split(ticks);
  return TextFormat::Format("{0}m{1}s", p.minutes, p.seconds);
}

std::string TimeSpanText::DaysHoursMinutesSeconds(std::int64_t ticks) {
  Parts p = Split(ticks);
  return TextFormat::Format("{0}d{1:D2}h{2:D2}m{3:D2}s", p.days, p.hours, p.minutes, p.seconds);
}

std::optional<std::string> TimeSpanText::LargestUnit(double seconds) {
  double s = std::fabs(seconds);
  // NaN and infinity leave here, before the cast to an integer, which is undefined for them.
  if (!std::isfinite(s)) return std::nullopt;
  auto whole = [](double v) { return static_cast<std::int64_t>(std::floor(v)); };
  // Only the largest unit is kept and the rest dropped: 5400 s is "1h".
  if (s >= 86400) return TextFormat::Format("{0}d", whole(s / 86400));
  if (s >= 3600) return TextFormat::Format("{0}h", whole(s / 3600));
  if (s >= 60) return TextFormat::Format("{0}m", whole(s / 60));
  return std::nullopt;
}
