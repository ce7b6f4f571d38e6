#pragma once
// Clock facility: the local wall clock in ticks, calendar conversion, and a monotonic stopwatch.
//
// Ticks are 100 ns units since 0001-01-01 00:00:00 of the LOCAL clock (the tick count of a local
// date-time in common game runtimes). Buffs, tool rentals, daily resets and the last-seen moment are
// saved in this encoding, so it must never change. Ticks name a local calendar moment: converting them
// to a date and back involves no time zone; only NowTicks() reads the zone.
//
// Tests never wait for time to pass: SetFixedTicks() pins "now", SetOffsetSeconds() moves it (the
// command line's --clock-offset sets the same offset). Frame thread only.
//
// Implemented in platform/clock/Clock.cpp and platform/clock/Stopwatch.cpp.
#include <chrono>
#include <cstdint>
#include <optional>

namespace engine {

// A local calendar moment, to the second. Months and days count from 1.
struct LocalDateTime {
  int year = 1;
  int month = 1;
  int day = 1;
  int hour = 0;
  int minute = 0;
  int second = 0;
  bool operator==(const LocalDateTime&) const = default;
};

class Clock {
 public:
  static constexpr std::int64_t kTicksPerMillisecond = 10'000;
  static constexpr std::int64_t kTicksPerSecond = 10'000'000;
  static constexpr std::int64_t kTicksPerMinute = 60 * kTicksPerSecond;
  static constexpr std::int64_t kTicksPerHour = 60 * kTicksPerMinute;
  static constexpr std::int64_t kTicksPerDay = 24 * kTicksPerHour;
  // 1970-01-01 00:00:00 as ticks.
  static constexpr std::int64_t kUnixEpochTicks = 621'355'968'000'000'000;
  // 9999-12-31 23:59:59.9999999, the last moment the encoding represents.
  static constexpr std::int64_t kMaxTicks = 3'155'378'975'999'999'999;

  // Local wall-clock now (or the fixed time, when set) plus the offset.
  static std::int64_t NowTicks();

  // Shifts NowTicks() by this many seconds (may be negative or fractional). Default 0. Held to the
  // span of the tick range (about +-3.16e11 s); not finite: 0.
  static void SetOffsetSeconds(double seconds);
  static double OffsetSeconds();

  // Pins the un-offset "now" to these ticks; an empty optional returns to the real clock.
  static void SetFixedTicks(std::optional<std::int64_t> ticks);
  static std::optional<std::int64_t> FixedTicks();
  // The un-offset "now": the fixed moment when one is set, else the real local clock (as read at the
  // start of the frame, while one runs).
  static std::int64_t BaseTicks();

  // The frame loop reads the real clock once as a frame begins, and every NowTicks() of that frame on
  // the frame thread gets that moment: all that asks the time in a frame agrees on it, and a frame pays
  // for one read. Outside a frame, and on other threads, each call reads the clock.
  static void BeginFrame();
  static void EndFrame();

  // Back to the real clock with no offset.
  static void ResetForTests();

  // Calendar conversion (proleptic Gregorian). Ticks outside [0, kMaxTicks] are clamped, so a damaged
  // saved value gives a date at the edge of the range instead of garbage. Sub-second ticks are dropped.
  static LocalDateTime ToLocalDateTime(std::int64_t ticks);
  // The fields must form a valid date and time (month 1-12, day within the month, hour 0-23, ...).
  static std::int64_t FromLocalDateTime(const LocalDateTime& t);

  // Midnight at the start of the calendar day that holds `ticks` (clamped like ToLocalDateTime).
  static std::int64_t DateTicks(std::int64_t ticks);
  static bool SameDate(std::int64_t a, std::int64_t b) { return DateTicks(a) == DateTicks(b); }
};

// Measures elapsed real time on the monotonic clock, unaffected by the offset, the fixed time or changes
// to the wall clock. Starts stopped at zero.
class Stopwatch {
 public:
  void Start();    // resumes counting; keeps what was measured so far
  void Stop();     // pauses; Elapsed() stays where it is
  void Reset();    // stops and sets the measured time to zero
  void Restart();  // zero, then start
  bool IsRunning() const { return running_; }
  double Elapsed() const;  // seconds

  static Stopwatch StartNew();

 private:
  using SteadyClock = std::chrono::steady_clock;
  SteadyClock::duration accumulated_{};
  SteadyClock::time_point startedAt_{};
  bool running_ = false;
};

}  // namespace engine
