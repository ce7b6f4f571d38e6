#include <algorithm>
#include <cmath>
#include <ctime>

#include "platform/clock.h"

namespace engine {
namespace {

std::optional<std::int64_t> fixedTicks;
double offsetSeconds = 0;
// The local zone's offset from UTC and the wall-clock minute it was looked up for (per thread: the
// log stamps its lines from any thread).
thread_local std::optional<std::time_t> zoneMinute;
// The real clock as the running frame began; only the frame thread ever sets it.
thread_local std::optional<std::int64_t> frameTicks;
thread_local long zoneOffsetSeconds = 0;

// Days from 1970-01-01 to the given civil date (H. Hinnant's algorithm); exact for every year >= 1.
constexpr std::int64_t DaysFromCivil(std::int64_t y, int m, int d) {
  y -= m <= 2;
  const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
  const std::int64_t yoe = y - era * 400;
  const std::int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

struct CivilDate {
  std::int64_t year;
  int month;
  int day;
};

constexpr CivilDate CivilFromDays(std::int64_t z) {
  z += 719468;
  const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const std::int64_t doe = z - era * 146097;
  const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const std::int64_t mp = (5 * doy + 2) / 153;
  const int d = int(doy - (153 * mp + 2) / 5 + 1);
  const int m = int(mp < 10 ? mp + 3 : mp - 9);
  return {yoe + era * 400 + (m <= 2), m, d};
}

// Day 0 of the tick count, 0001-01-01, relative to the Unix epoch.
constexpr std::int64_t kFirstDay = DaysFromCivil(1, 1, 1);
static_assert(-kFirstDay * Clock::kTicksPerDay == Clock::kUnixEpochTicks);

std::int64_t Clamp(std::int64_t ticks) { return std::clamp<std::int64_t>(ticks, 0, Clock::kMaxTicks); }

std::int64_t RealLocalTicks() {
  using namespace std::chrono;
  const auto since = duration_cast<duration<std::int64_t, std::ratio<1, 10'000'000>>>(
      system_clock::now().time_since_epoch());
  const std::time_t seconds = std::time_t(since.count() / Clock::kTicksPerSecond);
  // The zone's offset at this instant (daylight saving included) turns UTC ticks into local ones.
  // Zones change their offset on a minute's boundary, so it is looked up (a slow call) once a minute.
  const std::time_t minute = seconds / 60;
  if (!zoneMinute || *zoneMinute != minute) {
    std::tm local{};
    localtime_r(&seconds, &local);
    zoneOffsetSeconds = local.tm_gmtoff;
    zoneMinute = minute;
  }
  return Clock::kUnixEpochTicks + since.count() + std::int64_t(zoneOffsetSeconds) * Clock::kTicksPerSecond;
}

}  // namespace

std::int64_t Clock::BaseTicks() {
  if (fixedTicks) return *fixedTicks;
  return frameTicks ? *frameTicks : RealLocalTicks();
}

void Clock::BeginFrame() { frameTicks = RealLocalTicks(); }

void Clock::EndFrame() { frameTicks.reset(); }

std::int64_t Clock::NowTicks() { return Clamp(BaseTicks() + std::llround(offsetSeconds * double(kTicksPerSecond))); }

void Clock::SetOffsetSeconds(double seconds) {
  // No offset can move a moment further than the whole tick range; a larger one would overflow the
  // tick count and wrap to year 1.
  constexpr double kRange = double(kMaxTicks / kTicksPerSecond);
  offsetSeconds = std::isfinite(seconds) ? std::clamp(seconds, -kRange, kRange) : 0;
}

double Clock::OffsetSeconds() { return offsetSeconds; }

void Clock::SetFixedTicks(std::optional<std::int64_t> ticks) { fixedTicks = ticks; }

std::optional<std::int64_t> Clock::FixedTicks() { return fixedTicks; }

void Clock::ResetForTests() {
  fixedTicks.reset();
  offsetSeconds = 0;
  zoneMinute.reset();
  frameTicks.reset();
}

LocalDateTime Clock::ToLocalDateTime(std::int64_t ticks) {
  ticks = Clamp(ticks);
  const std::int64_t days = ticks / kTicksPerDay;
  const std::int64_t inDay = ticks % kTicksPerDay;
  const CivilDate date = CivilFromDays(days + kFirstDay);
  LocalDateTime t;
  t.year = int(date.year);
  t.month = date.month;
  t.day = date.day;
  t.hour = int(inDay / kTicksPerHour);
  t.minute = int(inDay % kTicksPerHour / kTicksPerMinute);
  t.second = int(inDay % kTicksPerMinute / kTicksPerSecond);
  return t;
}

std::int64_t Clock::FromLocalDateTime(const LocalDateTime& t) {
  const std::int64_t days = DaysFromCivil(t.year, t.month, t.day) - kFirstDay;
  return days * kTicksPerDay + t.hour * kTicksPerHour + t.minute * kTicksPerMinute + t.second * kTicksPerSecond;
}

std::int64_t Clock::DateTicks(std::int64_t ticks) {
  ticks = Clamp(ticks);
  return ticks - ticks % kTicksPerDay;
}

}  // namespace engine
